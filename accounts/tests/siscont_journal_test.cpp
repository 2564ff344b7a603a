#include "accounts/siscont_journal.h"
#include "dictionary/dbase/text_record_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/tests/support/source_folder.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using accounts::CollectionsJournal;
using accounts::MoneyJournal;
using accounts::PaymentsJournal;
using ::testing::HasSubstr;

constexpr StdDate March(unsigned day)
{
    return toStdDate(2024, 3, day);
}

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string golden(const std::string& folder, std::string_view file)
{
    return bytesOf(vlm::testing::sourceFolder(VELMOR_SISCONT_CASES) / folder / file);
}

MDH_TC siscontRate(StdDate day, double buying, double selling)
{
    return { .FECHA = Date { day }, .TC = buying, .TV = selling };
}

// The first days of March 2024: collections and payments in cash, by cheque and by note, in soles and
// dollars, with every way a payment may fall outside a journal. The expected journals are the files of
// siscont_cases/march, checked by hand line by line.
class MoneyJournals : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dcc.open() && ccc.open() && con.open() && dol.open());
        contact(57, "LA ÑUSTA E.I.R.L.", ""); // no RUC: its code in eleven digits
        contact(60, "COMERCIAL ANDINA DEL SUR S.A.C. (LIMA)", "20123456789");
        contact(61, "FERRETERÍA PEÑA S.R.L.", "10456789012");
        account(1, "VENTAS", 60, "FA", 1, 345);
        account(2, "VENTAS", 57, "BV", 2, 12);
        account(3, "COMPRAS", 61, "FA", 3, 777);
        account(4, "VENTAS", 99, "FA", 1, 400); // its contact is gone
        payment(1, March(1), "EF", "", "MN", 118.00, 123);
        payment(1, March(1), "NO", "N-4455", "MN", 50.50); // a note goes as a cheque
        payment(1, March(1), "RE", "R-1", "MN", 3.00); // a retention is not booked here
        payment(1, March(1), "F", "", "MN", 7.00, 11); // nor a one-letter code
        payment(5, March(1), "EF", "", "MN", 40.00, 12); // its account was deleted
        payment(3, March(1), "EF", "", "MN", 200.00, 124);
        payment(2, March(2), "CH", "00012345", "ME", 20.00); // dollars, on a day only Dolar knows
        payment(2, March(2), "EF", "", "ME", 10.00, 7);
        payment(3, March(2), "CH", "CHQ-99", "ME", 30.00);
        payment(2, March(4), "EF", "", "MN", 0.00, 8); // a zero payment, on a day without a rate
        payment(4, March(4), "EF", "", "MN", 15.00, 9);
        payment(1, March(4), "EF", "", "MN", -5.00, 10); // a settlement's negative cash line
        payment(1, toStdDate(2024, 2, 29), "EF", "", "MN", 99.00, 5); // before the range
        payment(1, March(5), "EF", "", "MN", 98.00, 6); // after it
        payment(3, March(4), "NO", "LETRA 1", "MN", 75.25);
        rate(March(1), 3.50, 3.49); // SISCONT's rate replaces it
        rate(March(2), 3.70, 3.69);
    }

    void contact(Long code, const char* name, const char* ruc)
    {
        con.clear();
        con.rec.CONCOD = code, con.rec.CONRAZ = name, con.rec.CONRUC = ruc;
        ASSERT_TRUE(con.add());
    }
    void account(Long nromov, const char* kind, Long contact, const char* doc, Long series, Long number)
    {
        ccc.clear();
        ccc.rec.TIPO = kind, ccc.rec.NROMOV = nromov, ccc.rec.CONCOD = contact, ccc.rec.DOCCOD = doc;
        ccc.rec.SERIE = series, ccc.rec.NUMERO = number, ccc.rec.MONCOD = "MN", ccc.rec.DEUDA = 1000;
        ASSERT_TRUE(ccc.add());
    }
    void payment(Long nromov, StdDate day, const char* code, const char* number, const char* currency, double paid,
        Long cashVoucher = 0)
    {
        dcc.clear();
        dcc.rec.NROMOV = nromov, dcc.rec.FECHA = day, dcc.rec.DOCCOD = code, dcc.rec.NUMERO = number;
        dcc.rec.MONCOD = currency, dcc.rec.PAGO = paid, dcc.rec.AMORTIZA = paid * 3, dcc.rec.NROCJA = cashVoucher;
        ASSERT_TRUE(dcc.add());
    }
    void rate(StdDate day, double selling, double buying)
    {
        dol.clear();
        dol.rec.FECHA = day, dol.rec.VENTA = selling, dol.rec.COMPRA = buying;
        ASSERT_TRUE(dol.add());
    }

    std::string exportJournal(const MoneyJournal& journal, StdDate from, StdDate to)
    {
        return accounts::exportMoneyJournal(journal, { con, dol }, siscontRates, from, to, path(journal));
    }
    static std::filesystem::path path(const MoneyJournal& journal) { return hostPath(journal.fileName); }

    StockTestStore store;
    File<DCtaCte> dcc;
    File<CCtaCte> ccc;
    File<Contacto> con;
    File<Dolar> dol;
    std::vector<MDH_TC> siscontRates { siscontRate(March(1), 3.60, 3.61), siscontRate(0, 3.1, 3.2),
        siscontRate(March(1), 3.72, 3.725), siscontRate(March(10), 3.8, 3.81) };
};

TEST_F(MoneyJournals, EachJournalIsWrittenAsCheckedByHandAndASecondRunGivesTheSameFile)
{
    for (const auto& [journal, file] :
        { std::pair { &CollectionsJournal, "Cobran.txt" }, std::pair { &PaymentsJournal, "Pagos.txt" } }) {
        for (int run = 1; run <= 2; ++run) {
            ASSERT_EQ(exportJournal(*journal, March(1), March(4)), "") << file;
            const std::string written = bytesOf(path(*journal));
            EXPECT_EQ(written, golden("march", file)) << file << ", run " << run;
            EXPECT_EQ(written.size() % 241, 0u) << file;
        }
        EXPECT_EQ(path(*journal).filename(), file);
        EXPECT_EQ(path(*journal).parent_path().filename(), "SisCont");
    }
}

// The copy runs whatever the range: an empty range still brings SISCONT's rates over, and leaves an
// empty journal where the last one was.
TEST_F(MoneyJournals, AnEmptyRangeCopiesTheRatesAndEmptiesTheJournal)
{
    ASSERT_EQ(exportJournal(CollectionsJournal, March(1), March(4)), "");
    ASSERT_EQ(exportJournal(CollectionsJournal, March(5), March(4)), "");
    EXPECT_TRUE(std::filesystem::exists(path(CollectionsJournal)));
    EXPECT_EQ(bytesOf(path(CollectionsJournal)), "");
    dol.clear();
    dol.rec.FECHA = March(10);
    ASSERT_TRUE(dol.get("KeyFecha"));
    EXPECT_DOUBLE_EQ(dol.rec.VENTA, 3.81);
    EXPECT_DOUBLE_EQ(dol.rec.COMPRA, 3.8);
}

// A payment the journal cannot hold is named, and the previous journal stays whole.
TEST_F(MoneyJournals, APaymentTooLargeForItsSlotLeavesThePreviousJournal)
{
    ASSERT_EQ(exportJournal(CollectionsJournal, March(1), March(4)), "");
    payment(2, March(4), "EF", "", "MN", 1e9, 30);
    const std::string failure = exportJournal(CollectionsJournal, March(1), March(4));
    EXPECT_THAT(failure, HasSubstr("EL PAGO EF"));
    EXPECT_THAT(failure, HasSubstr("04/03/2024 DE LA CUENTA 2"));
    EXPECT_THAT(failure, HasSubstr("1000000000.00"));
    EXPECT_EQ(bytesOf(path(CollectionsJournal)), golden("march", "Cobran.txt"));
}

// A name of accented letters fills the gloss up to its 30th character, each letter whole: the gloss is
// cut by characters, not by the bytes they take.
TEST_F(MoneyJournals, AnAccentedNameFillsTheGlossLetterByLetter)
{
    contact(70, "ÑAÑÚ ÁÉÍÓÚ ÑÓÑÉZ ÜÇÁÉ PEÑA Y CÍA S.A.C.", "20999888777");
    account(6, "VENTAS", 70, "FA", 1, 888);
    account(7, "COMPRAS", 70, "FA", 1, 889);
    payment(6, March(6), "EF", "", "MN", 10.00, 40);
    payment(7, March(6), "EF", "", "MN", 20.00, 41);
    struct Case {
        const MoneyJournal* journal;
        const char* gloss;
    };
    const Case cases[] = {
        { &CollectionsJournal, "FA 001-0000888 ÑAÑÚ ÁÉÍÓÚ ÑÓÑÉ" },
        { &PaymentsJournal, "FA 001-0000889 ÑAÑÚ ÁÉÍÓÚ ÑÓÑÉ" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journal->fileName);
        ASSERT_EQ(exportJournal(*c.journal, March(6), March(6)), "");
        const auto lines = TextRecordFile<MSISCONT>::readAll(path(*c.journal), MSISCONT_file);
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->size(), 2u);
        for (const MSISCONT& line : *lines) {
            const auto slots = siscont::lineSlots(line);
            EXPECT_EQ(slots[24], "ÑAÑÚ ÁÉÍÓÚ ÑÓÑÉZ ÜÇÁÉ PEÑA Y C");
            EXPECT_EQ(slots[25], c.gloss);
        }
    }
}

// Stopped at the second day's payments, the run leaves the previous journal and Dolar's own rates (March
// 1st at 3.50, not the accounting system's 3.725) as they were; the same run let through replaces both.
TEST_F(MoneyJournals, ARunStoppedMidwayCopiesNoRateAndLeavesThePreviousJournal)
{
    std::filesystem::create_directories(path(CollectionsJournal).parent_path());
    std::ofstream(path(CollectionsJournal)) << "el diario anterior";
    int told = 0;
    PassProgress stopsOnTheSecondDay([&](std::string_view what, int, int) {
        ++told;
        return what.find("02/03/2024") == std::string_view::npos;
    });
    EXPECT_EQ(accounts::exportMoneyJournal(CollectionsJournal, { con, dol }, siscontRates, March(1), March(4),
                  path(CollectionsJournal), nullptr, &stopsOnTheSecondDay),
        accounts::MoneyJournalStopped);
    EXPECT_GT(told, 1);
    EXPECT_EQ(bytesOf(path(CollectionsJournal)), "el diario anterior");
    dol.clear();
    dol.rec.FECHA = March(1);
    ASSERT_TRUE(dol.get("KeyFecha"));
    EXPECT_DOUBLE_EQ(dol.rec.VENTA, 3.50);
    dol.clear();
    dol.rec.FECHA = March(10);
    EXPECT_FALSE(dol.get("KeyFecha"));

    PassProgress goesOn([](std::string_view, int, int) { return true; });
    ASSERT_EQ(accounts::exportMoneyJournal(CollectionsJournal, { con, dol }, siscontRates, March(1), March(4),
                  path(CollectionsJournal), nullptr, &goesOn),
        "");
    EXPECT_EQ(bytesOf(path(CollectionsJournal)), golden("march", "Cobran.txt"));
}

} // namespace
} // namespace vlm::test
