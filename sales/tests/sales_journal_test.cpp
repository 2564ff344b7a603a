// The sales journals for the accounting system: boletas, facturas and credit notes as vouchers.

#include "dictionary/dbase/text_record_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/fixed_string.h"
#include "dictionary/rounding.h"
#include "dictionary/tests/support/case_tables.h"
#include "dictionary/tests/support/source_folder.h"
#include "sales/admin/sales_journal.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>

namespace vlm::test {
namespace {

using sales::CreditNotesJournal;
using sales::SalesAndNotesJournal;
using sales::SalesJournal;
using sales::SalesOnlyJournal;
using ::testing::HasSubstr;

// All dates of these tests lie in March 2024, so a case needs to give only the day.
constexpr StdDate March(unsigned day)
{
    return toStdDate(2024, 3, day);
}

// Read in binary so that the CR LF line ends stay visible and the golden files are compared byte
// for byte.
std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::filesystem::path Cases = vlm::testing::sourceFolder(VELMOR_SALES_JOURNAL_CASES);

// The accounting system's table gives the 7th a selling rate of its own, and has a row without a date:
// the run books the 7th at the copied rate.
const std::vector<MDH_TC> SisContRates { { .FECHA = Date { March(7) }, .TC = 3.30, .TV = 3.312 },
    { .FECHA = Date { 0 }, .TC = 9, .TV = 9 } };

// The first two write to the same file, so each journal's output must be compared before the next
// one runs.
const SalesJournal* const Journals[] = { &SalesAndNotesJournal, &SalesOnlyJournal, &CreditNotesJournal };

// GoogleTest builds a new fixture object for each test, and with it a new store_, so records
// changed by one test do not reach another.
class SalesJournalTest : public ::testing::Test {
protected:
    // Loads the headers and the tables the journal is checked against: clients, daily rates,
    // documents and sales conditions.
    static void loadCase(const std::filesystem::path& folder)
    {
        loadCaseTable<CabMov>(folder);
        loadCaseTable<Contacto>(folder);
        loadCaseTable<Dolar>(folder);
        loadCaseTable<Document>(folder);
        loadCaseTable<TipoVtas>(folder);
    }
    static std::filesystem::path path(const SalesJournal& journal) { return hostPath(journal.fileName); }
    // Returns an empty string when the file was written, otherwise the refusal text. The default
    // range ends on the 7th so that the rate given in SisContRates is used.
    static std::string exportRun(const SalesJournal& journal, StdDate from = March(1), StdDate to = March(7))
    {
        return sales::exportSalesJournal(journal, SisContRates, from, to, path(journal));
    }
    // The slots of every line of the journal's file.
    static std::vector<std::array<std::string, 26>> writtenSlots(const SalesJournal& journal)
    {
        // An unreadable file is reported here and gives an empty list, so callers assert the
        // number of lines before they index into it.
        const auto lines = TextRecordFile<MSISCONT>::readAll(path(journal), MSISCONT_file);
        EXPECT_TRUE(lines);
        std::vector<std::array<std::string, 26>> slots;
        for (const MSISCONT& line : lines ? *lines : std::vector<MSISCONT> {})
            slots.push_back(siscont::lineSlots(line));
        return slots;
    }
    // Reads the movement by its number, lets the case edit it and writes it back; fields the case
    // leaves alone keep their loaded values. R needs a NROMOV field and the key CabMov01. A failed
    // ASSERT leaves only this helper, not the calling test.
    template <class R> static void change(Long nromov, const std::function<void(R&)>& edit)
    {
        File<R> file;
        ASSERT_TRUE(file.open());
        file.rec.NROMOV = nromov;
        ASSERT_TRUE(file.get("CabMov01"));
        edit(file.rec);
        ASSERT_TRUE(file.put());
    }

    std::unique_ptr<StockTestStore> store_ = std::make_unique<StockTestStore>();
};

// Each window writes its documents of the march case as checked by hand, into its own file in SisCont;
// a second run replaces the file with the same bytes, never adds to it.
TEST_F(SalesJournalTest, eachWindowWritesTheMarchCaseByteForByteAndASecondRunTheSameFile)
{
    loadCase(Cases / "march");
    for (const SalesJournal* journal : Journals) {
        SCOPED_TRACE(journal->procedure);
        std::filesystem::remove_all(path(*journal).parent_path()); // the folder is made when missing
        // The golden files are kept in a folder per procedure, because two of the journals share
        // one file name and would otherwise collide.
        const std::filesystem::path golden
            = Cases / "march" / std::string(journal->procedure) / path(*journal).filename();
        ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
        for (int run = 1; run <= 2; ++run) {
            ASSERT_EQ(exportRun(*journal), "");
            EXPECT_EQ(bytesOf(path(*journal)), bytesOf(golden)) << "run " << run;
        }
        EXPECT_EQ(path(*journal).parent_path().filename(), "SisCont");
    }
    EXPECT_EQ(path(CreditNotesJournal).filename(), "Credito.txt");
    EXPECT_EQ(path(SalesAndNotesJournal), path(SalesOnlyJournal));
}

// The documents' own cases, slot by slot, in the file of the window on the menu: the boleta of 118.00
// under 30 days at 3.25 as the first voucher, the annulled factura, the day without a rate, the client
// without RUC, the dollar factura, the credit note's gloss, the client that is gone.
TEST_F(SalesJournalTest, eachDocumentFillsItsSlotsAsTheFirmBooksIt)
{
    loadCase(Cases / "march");
    ASSERT_EQ(exportRun(SalesAndNotesJournal), "");
    const auto lines = writtenSlots(SalesAndNotesJournal);
    // The cases below index lines up to 13, so the count has to be right before they run.
    ASSERT_EQ(lines.size(), 16u);
    // An amount slot left empty is twelve spaces, which differs from a zero amount, written
    // 000000000.00 in the same width.
    const std::string blank12(12, ' ');
    // Line and slot count from 0 here; the failure message adds 1 to both.
    struct Case {
        std::size_t line;
        std::size_t slot;
        std::string expected;
        const char* why;
    };
    const Case cases[] = {
        { 0, 0, "20", "origin of sales" },
        { 0, 1, "0001", "the boleta is the first voucher" },
        { 0, 3, "1211      ", "receivable account" },
        { 0, 4, "000000118.00", "receivable takes the total" },
        { 0, 5, "D", "a sale debits the client" },
        { 0, 6, "S", "soles" },
        { 0, 7, "03.2500000", "the day's selling rate" },
        { 0, 8, "03", "the boleta's tax code" },
        { 0, 9, "001-0000501", "series and number" },
        { 0, 10, "03/04/24", "due 30 days after 04/03/24" },
        { 0, 16, "04/03/24", "receivable carries the register date" },
        { 0, 17, blank12, "but no register amounts" },
        { 0, 23, "2", "indicator" },
        { 1, 3, "40111     ", "tax account" },
        { 1, 4, "000000018.00", "tax takes the IGV" },
        { 1, 5, "H", "tax is credited" },
        { 1, 15, "V", "sales register mark" },
        { 1, 17, "000000100.00", "taxed base" },
        { 1, 18, blank12, "" },
        { 1, 19, "000000000.00", "exempt base" },
        { 1, 20, blank12, "" },
        { 1, 21, "000000018.00", "IGV" },
        { 2, 3, "701       ", "income account" },
        { 2, 4, "000000100.00", "income takes the base" },
        { 2, 16, "        ", "income has no register date" },
        { 3, 1, "0002", "an annulled document is a voucher of its own" },
        { 3, 3, "40111     ", "annulled: one tax line" },
        { 3, 4, "000000000.00", "of zero" },
        { 3, 5, "H", "" },
        { 3, 15, "V", "" },
        { 3, 17, "000000000.00", "zero register amounts" },
        { 3, 19, "000000000.00", "" },
        { 3, 21, "000000000.00", "" },
        { 3, 11, "00000000057", "client without RUC: its code in eleven digits" },
        { 3, 22, "00000000057", "in the RUC slot too" },
        { 3, 24, "LA ÑUSTA E.I.R.L.             ", "Ñ kept" },
        { 3, 25, "ANULADA                       ", "annulled gloss" },
        { 4, 6, "D", "a dollar factura is marked as dollars (D41)" },
        { 4, 4, "000000069.00", "with its own amounts" },
        { 4, 7, "03.2610000", "" },
        { 4, 10, "05/03/24", "a condition that is gone: due on its date" },
        { 7, 1, "0004", "" },
        { 7, 7, "01.0000000", "a day without a rate books at 1" },
        { 7, 8, "07", "the note's tax code" },
        { 7, 5, "H", "a note credits the client" },
        { 8, 5, "D", "and debits the tax" },
        { 9, 5, "D", "and the income" },
        { 7, 10, "06/03/24", "a note falls due on its own day" },
        { 7, 25, "FA 001-0000123 DISTRIBUIDORA D", "the credited document, then 15 letters of the name" },
        { 13, 7, "03.3120000", "the accounting system's rate, copied first" },
        { 13, 11, std::string(11, ' '), "a client that is gone: no code" },
        { 13, 24, std::string(30, ' '), "nor name" },
        { 13, 25, std::string(30, ' '), "nor gloss" },
    };
    // EXPECT rather than ASSERT, so one wrong slot does not hide the others.
    for (const Case& c : cases)
        EXPECT_EQ(lines[c.line][c.slot], c.expected)
            << "line " << c.line + 1 << ", slot " << c.slot + 1 << ": " << c.why;
}

// A negative amount of a debit or credit line goes as its absolute value on the other side, so the
// voucher still balances.
TEST_F(SalesJournalTest, aNegativeAmountIsWrittenOnTheOtherSide)
{
    loadCase(Cases / "march");
    // BIOG is set to 0 because a negative register amount has no other side to go to and would be
    // refused, as the next test shows.
    change<CabMov>(1, [](CabMov& h) {
        h.TOTAL = -100;
        h.SUBTOT = -100;
        h.IGV = 0;
        h.BIOG = 0;
    });
    ASSERT_EQ(exportRun(SalesOnlyJournal, March(4), March(4)), "");
    const auto lines = writtenSlots(SalesOnlyJournal);
    ASSERT_EQ(lines.size(), 4u);
    // The receivable of -100, normally a debit, becomes 100.00 H; the zero tax stays on H; the
    // income of -100, normally a credit, becomes 100.00 D. Both sides come to 100.00.
    const std::pair<std::string, std::string> expected[]
        = { { "000000100.00", "H" }, { "000000000.00", "H" }, { "000000100.00", "D" } };
    // Only the first three lines belong to the changed boleta; the fourth is another document of
    // that day.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::pair(lines[i][4], lines[i][5]), expected[i]) << "line " << i + 1;
}

// A run that meets a value no slot can hold writes nothing, names the document, and leaves the file of
// the run before.
TEST_F(SalesJournalTest, aValueThatDoesNotFitStopsTheRunAndKeepsThePreviousFile)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* named;
    };
    // Each value is just past what its slot can show. Amounts have nine digits before the point,
    // so 1000000000.00 needs one too many; rates have two, so 100 does not fit; vouchers have
    // four, so 10000 does not. The register amount fails on its sign, not its size.
    const Case cases[] = {
        { "total of a thousand million", [] { change<CabMov>(6, [](CabMov& h) { h.TOTAL = 1e9; }); },
            "EL DOCUMENTO FA 002-0000125 (MOVIMIENTO 6) TIENE EL IMPORTE 1000000000.00" },
        { "rate of 100",
            [] {
                // The march case has no rate for the 6th, the day its credit note is booked at 1,
                // so a row is added here and not changed.
                File<Dolar> rates;
                ASSERT_TRUE(rates.open());
                rates.rec.FECHA = March(6);
                rates.rec.VENTA = 100;
                ASSERT_TRUE(rates.add());
            },
            "EL DOCUMENTO NC 001-0000031 (MOVIMIENTO 5) TIENE EL TIPO DE CAMBIO 100" },
        { "negative register amount", [] { change<CabMov>(4, [](CabMov& h) { h.BIOG = -50; }); },
            "EL DOCUMENTO BV 001-0000502 (MOVIMIENTO 4) TIENE EL IMPORTE DE REGISTRO 1 -50.00" },
        { "voucher past 9999",
            [] {
                File<CabMov> cab;
                ASSERT_TRUE(cab.open());
                ASSERT_TRUE(cab.stream());
                // These 9995 boletas, together with the documents of the march case, bring the
                // voucher count past 9999. Their numbers start at 100 to stay clear of the
                // movements already loaded.
                for (Long n = 100; n < 100 + 9995; ++n) {
                    // A new record each time, so that nothing carries over from the boleta before.
                    cab.rec = CabMov {};
                    cab.rec.NROMOV = n;
                    cab.rec.FECHA = March(2);
                    cab.rec.TRACOD = codes::Venta;
                    cab.rec.DOCCOD = "BV";
                    cab.rec.SERIE = 3;
                    cab.rec.NUMERO = n;
                    ASSERT_TRUE(cab.add());
                }
                ASSERT_TRUE(cab.flush());
            },
            "TIENE EL COMPROBANTE 10000" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old store is destroyed before the next is built; a plain assignment would construct
        // the new one while the old one still existed.
        store_.reset(); // a store of its own for each case
        store_ = std::make_unique<StockTestStore>();
        loadCase(Cases / "march");
        // A good run comes first, so that there is a file for the refused run to leave alone.
        ASSERT_EQ(exportRun(SalesAndNotesJournal), "");
        const std::string previous = bytesOf(path(SalesAndNotesJournal));
        c.make();
        const std::string refusal = exportRun(SalesAndNotesJournal);
        EXPECT_THAT(refusal, HasSubstr(c.named));
        EXPECT_EQ(bytesOf(path(SalesAndNotesJournal)), previous);
    }
}

// Random documents, of every size below the limits and long accented names: every line is 239
// characters ended by CR LF and reads back into the slots it was written with, and in every voucher of
// a document whose total is its base plus its IGV the debits equal the credits.
TEST_F(SalesJournalTest, anyDocumentsGiveLinesThatReadBackAndBalancedVouchers)
{
    // The fixed seed repeats the same documents on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20241215);
    // Strings and not characters, because an accented letter can take more than one byte and must
    // be added whole.
    const std::vector<std::string> letters { "A", "b", "Ñ", "É", "á", "ü", "Ç", " ", ".", "&", "º", "-" };
    std::uniform_int_distribution<int> letter(0, static_cast<int>(letters.size()) - 1);
    std::uniform_int_distribution<int> nameLength(0, 70);
    // Up to 400,000,000.00 in cents. The divisions below cap base, exempt and tax at 200, 100 and
    // 80 million, so a total reaches at most 380,000,000.00 and fits the nine digits of an amount
    // slot.
    std::uniform_int_distribution<long long> cents(0, 40'000'000'000LL);
    const char* const codesTaken[] = { "BV", "FA", "NC" };
    const int count = 60;
    File<Contacto> con;
    File<CabMov> cab;
    ASSERT_TRUE(con.open() && cab.open());
    // The remainders of n mix the kinds: 3 picks the document type and leaves every third client
    // without RUC, 4 picks dollars, 7 annuls. Document 21, for one, is an annulled boleta of a
    // client without RUC.
    for (Long n = 1; n <= count; ++n) {
        con.clear();
        con.rec.CONCOD = n;
        con.rec.CONRAZ = std::to_string(n); // names are a unique key
        for (int i = nameLength(random); i > 0; --i)
            con.rec.CONRAZ = con.rec.CONRAZ.str() + letters[static_cast<std::size_t>(letter(random))];
        // Gives eleven digits, such as 20100000001 for client 1.
        con.rec.CONRUC = n % 3 == 0 ? "" : "20" + std::to_string(100000000 + n);
        ASSERT_TRUE(con.add());
        const long long base = cents(random) / 2;
        const long long exempt = cents(random) / 4;
        const long long tax = cents(random) / 5;
        cab.clear();
        cab.rec.NROMOV = n;
        // The days run from the 1st to the 5th, all within the exported range, so no document is
        // left out of the voucher count.
        cab.rec.FECHA = March(1 + static_cast<unsigned>(n % 5));
        cab.rec.TRACOD = codes::Venta;
        cab.rec.DOCCOD = codesTaken[n % 3];
        cab.rec.SERIE = 1;
        cab.rec.NUMERO = n;
        cab.rec.CONCOD = n;
        cab.rec.MONCOD = n % 4 == 0 ? "ME" : "MN";
        cab.rec.FLGANU = n % 7 == 0 ? "SI" : "NO";
        cab.rec.IMPRESO = "SI";
        cab.rec.REFCOD = "FA";
        cab.rec.REFNUM = n + 1000;
        // The parts are added as whole cents and divided only once, so the stored total matches
        // its parts to the cent; summing doubles could drift.
        cab.rec.BIOG = static_cast<double>(base) / 100;
        cab.rec.BIOE = static_cast<double>(exempt) / 100;
        cab.rec.SUBTOT = static_cast<double>(base + exempt) / 100;
        cab.rec.IGV = static_cast<double>(tax) / 100;
        cab.rec.TOTAL = static_cast<double>(base + exempt + tax) / 100;
        ASSERT_TRUE(cab.add());
    }
    ASSERT_EQ(exportRun(SalesAndNotesJournal, March(1), March(5)), "");

    const std::string bytes = bytesOf(path(SalesAndNotesJournal));
    // A line is 239 characters plus CR LF, 241 bytes in all, so the line ends lie at 239, 480, 721
    // and so on.
    for (std::size_t at = 239; at < bytes.size(); at += 241)
        ASSERT_EQ(bytes.substr(at, 2), "\r\n") << "line " << at / 241 + 1;
    sales::SalesJournalFiles files;
    ASSERT_TRUE(files.open());
    // The same journal is built again in memory over the same records and days, to have the lines
    // as they were before being written and read back.
    const sales::SalesJournalRun run = sales::salesJournal(SalesAndNotesJournal, files, March(1), March(5));
    ASSERT_TRUE(run.status);
    ASSERT_FALSE(run.run.refused()) << run.run.refusal();
    const auto lines = writtenSlots(SalesAndNotesJournal);
    // Together with the check of the line ends, this rules out a partial line or stray bytes at
    // the end.
    ASSERT_EQ(bytes.size(), lines.size() * 241);
    // Equal counts make the shared index of the loop valid for both lists.
    ASSERT_EQ(lines.size(), run.run.lines().size());
    std::map<std::string, std::pair<long long, long long>> debitsAndCredits;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], siscont::lineSlots(run.run.lines()[i])) << "line " << i + 1;
        // Back to whole cents, so that sums compare exactly: 000000118.00 becomes 11800. Rounding
        // is needed because the product can land just beside the whole number.
        const long long amount = std::llround(std::stod(lines[i][4]) * 100);
        // Slot 1 is the voucher number; a voucher met for the first time starts with both sums at
        // zero.
        auto& sums = debitsAndCredits[lines[i][1]];
        (lines[i][5] == "D" ? sums.first : sums.second) += amount;
    }
    // One voucher per document, the eight annulled ones included.
    EXPECT_EQ(debitsAndCredits.size(), static_cast<std::size_t>(count));
    for (const auto& [voucher, sums] : debitsAndCredits) {
        if (sums.first != 0) { // an annulled document books nothing
            EXPECT_EQ(sums.first, sums.second) << "voucher " << voucher;
        }
    }
}

} // namespace
} // namespace vlm::test
