// Only a number that is the document's own leaves the program: PROFIT, the SISCONT sales journal and the
// sales register over boletas printed and drafts mixed, before and after the drafts' prints.

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/regvta.h"
#include "sale_fixture.h"
#include "sales/admin/own_numbers.h"
#include "sales/admin/profit_export.h"
#include "sales/admin/sales_journal.h"
#include "sales/admin/sales_register.h"
#include "sales/documents/first_print.h"
#include "sales/tests/support/sale_print_data.h"
#include "shell/app/tools/document_tools.h"

#include <filesystem>
#include <map>

namespace vlm::test {
namespace {

const std::string MarchFile = ".\\PROFIT\\RV43503.DBF";
constexpr StdDate March31 = toStdDate(2024, 3, 31);

// Each document's series and number as the outside file writes them, with how many rows carry it.
using Numbers = std::map<std::string, int>;

// What one run of each outside file took: the numbers and how many drafts it left out, in its words.
struct Runs {
    Numbers profit;
    std::size_t profitUnprinted = 0;
    Numbers journal;
    std::size_t journalUnprinted = 0;
    std::string journalNote;
    Numbers registerRows;
    std::string registerNote;
};

// Boletas of series 1, whose counter stands at 150, over the stocked boleta warehouse.
class DraftExportTest : public SaleFixture {
protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        addNumbering("BV", 1, 150);
        for (Long article : sale::Articles)
            storeRecord<Articulo>([article](Articulo& r) {
                r.ARTCOD = article;
                r.ARTNOM = "ARTÍCULO ÑANDÚ " + std::to_string(article);
            });
        std::filesystem::remove_all(hostPath(".\\PROFIT"));
    }

    // A boleta of one line dated the `day`th of March, showing the number its form peeked.
    Long draft(int day)
    {
        const Long nromov = newBoleta(day);
        EXPECT_TRUE(add(nromov, 2, 1, 5.90).done());
        return nromov;
    }
    void print(Long nromov) { ASSERT_TRUE(sales::FirstPrint(files.stock, nromov, sales::BoletaPrint, {}).printable()); }
    std::string numberOf(Long nromov)
    {
        const CabMov h = headerOf(nromov);
        return "001-" + std::to_string(h.NUMERO);
    }

    // The three outside files of March as a run at `time` writes them. PROFIT's rows are counted over
    // every file of its folder: the month's and the ones kept beside it.
    Runs runAll(StdTime time)
    {
        Runs runs;
        const sales::ProfitExport sent
            = sales::exportToProfit(MarchFile, { toStdDate(2024, 3, 1), March31, 1, March31, time, nullptr, nullptr });
        EXPECT_EQ(sent.failure, "");
        runs.profitUnprinted = sent.unprinted;
        for (const auto& entry : std::filesystem::directory_iterator(hostPath(".\\PROFIT"))) {
            auto rows = DbfFile<RV435MM>::readAll(entry.path(), RV435MM_file);
            EXPECT_TRUE(rows) << rows.message();
            for (const RV435MM& row : rows ? *rows : std::vector<RV435MM> {})
                ++runs.profit["001-" + std::to_string(std::stol(row.DOCUMENTO.str()))];
        }

        std::vector<CabMov> booked;
        std::size_t unprinted = 0;
        EXPECT_TRUE(sales::journalHeaders(
            sales::SalesOnlyJournal, toStdDate(2024, 3, 1), March31, booked, nullptr, &unprinted));
        for (const CabMov& h : booked)
            ++runs.journal["001-" + std::to_string(h.NUMERO)];
        runs.journalUnprinted = unprinted;
        const std::filesystem::path journalPath = hostPath(sales::SalesOnlyJournal.fileName);
        EXPECT_EQ(sales::exportSalesJournal(
                      sales::SalesOnlyJournal, {}, toStdDate(2024, 3, 1), March31, journalPath, &runs.journalNote),
            "");

        const std::filesystem::path registerPath = hostPath(".\\EXCEL\\REGVTA.DBF");
        EXPECT_EQ(sales::exportSalesRegister(
                      registerPath, toStdDate(2024, 3, 1), March31, sales::RegisterForPrintProgram, &runs.registerNote),
            "");
        auto rows = DbfFile<REGVTA>::readAll(registerPath, REGVTA_file);
        EXPECT_TRUE(rows) << rows.message();
        for (const REGVTA& row : rows ? *rows : std::vector<REGVTA> {})
            ++runs.registerRows["001-" + std::to_string(std::stol(row.NUMERO.str()))];
        return runs;
    }
};

// Two drafts show the number they peeked, a third was closed by "Cerrar Documentos": none leaves the
// program, none is marked, and each run says how many stayed. Printed, they go in the next run under
// the numbers their paper carries: every number of the month once in PROFIT's files, the journal and the
// register.
TEST_F(DraftExportTest, DraftsWaitForTheirPrintAndEveryNumberLeavesOnceAsItsPaperCarriesIt)
{
    const Long printed = draft(2);
    print(printed);
    ASSERT_EQ(numberOf(printed), "001-150");
    const Long first = draft(3);
    const Long second = draft(3);
    const Long closed = draft(9);
    for (Long n : { first, second, closed })
        ASSERT_EQ(numberOf(n), "001-151");
    ASSERT_TRUE(tools::closeDocuments(files.stock.cab, toStdDate(2024, 3, 9), toStdDate(2024, 3, 9)).complete());
    ASSERT_EQ(headerOf(closed).IMPRESO, "SI");

    const Runs before = runAll(toStdTime(10, 0, 0));
    const Numbers onlyThePrinted { { "001-150", 1 } };
    EXPECT_EQ(before.profit, onlyThePrinted);
    EXPECT_EQ(before.profitUnprinted, 3u);
    EXPECT_EQ(before.journal, onlyThePrinted);
    EXPECT_EQ(before.journalUnprinted, 3u);
    EXPECT_EQ(before.journalNote, "3 documentos sin imprimir no se exportaron");
    EXPECT_EQ(before.registerRows, onlyThePrinted);
    EXPECT_EQ(before.registerNote, "3 documentos sin imprimir no se exportaron");
    for (Long n : { first, second, closed })
        EXPECT_NE(headerOf(n).SISCONT_TRANSFERIDO, "SI") << n;

    print(second);
    print(first);
    const Long mine[] = { closed };
    ASSERT_EQ(tools::reopenDocuments(files.stock.cab, mine).written, 1);
    print(closed);
    EXPECT_EQ(numberOf(second), "001-151");
    EXPECT_EQ(numberOf(first), "001-152");
    EXPECT_EQ(numberOf(closed), "001-153");

    const Runs after = runAll(toStdTime(11, 0, 0));
    const Numbers everyNumberOnce { { "001-150", 1 }, { "001-151", 1 }, { "001-152", 1 }, { "001-153", 1 } };
    EXPECT_EQ(after.profit, everyNumberOnce);
    EXPECT_EQ(after.profitUnprinted, 0u);
    EXPECT_EQ(after.journal, everyNumberOnce);
    EXPECT_EQ(after.journalUnprinted, 0u);
    EXPECT_EQ(after.journalNote, "");
    EXPECT_EQ(after.registerRows, everyNumberOnce);
    EXPECT_EQ(after.registerNote, "");
    for (Long n : { printed, first, second, closed })
        EXPECT_EQ(headerOf(n).SISCONT_TRANSFERIDO, "SI") << n;
}

// The closing message counts the drafts in the clerk's words; none, nothing is said.
TEST(UnprintedLeftOut, TheClosingSentenceCountsTheDrafts)
{
    EXPECT_EQ(sales::unprintedLeftOut(0), "");
    EXPECT_EQ(sales::unprintedLeftOut(2), "2 documentos sin imprimir no se exportaron");
    EXPECT_EQ(sales::withUnprintedLeftOut(2, "NOTA"), "2 documentos sin imprimir no se exportaron|NOTA");
    EXPECT_EQ(sales::withUnprintedLeftOut(0, "NOTA"), "NOTA");
}

} // namespace
} // namespace vlm::test
