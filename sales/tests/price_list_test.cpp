// The price list's spreadsheet table and its printed list in two columns.

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/moneda.h"
#include "dictionary/tests/dbase_test_support.h"
#include "dictionary/tests/support/case_tables.h"
#include "dictionary/tests/support/source_folder.h"
#include "dictionary/work_file_run.h"
#include "sales/admin/price_list_columns.h"
#include "sales/admin/price_list_export.h"
#include "sales/admin/reports/replista_precios.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/report_test_support.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <tuple>

namespace vlm::test {
namespace {

using sales::PricedRow;
using sales::PrintedPair;
using sales::PrintedPrice;

std::filesystem::path casesFolder()
{
    return vlm::testing::sourceFolder(VELMOR_GOLDEN) / "listprec";
}

// Builds the joined row that the fold and the stored files both start from. Names are derived from
// the codes so the expected text can be worked out: line "FER" is named "LINEA FER" and unit 3 is
// shortened to "U3". The currency is fixed at "MN".
PricedRow priced(const char* line, const char* secondName, Long article, const char* name, Long unit, Real price,
    const char* prints = "SI", const char* mark = "NO")
{
    PricedRow row;
    row.price.LINCOD = line;
    row.price.ARTCOD = article;
    row.price.ARTNOM = name;
    row.price.UNDCOD = unit;
    row.price.MONCOD = "MN";
    row.price.PRECIO = price;
    row.price.IMPRIME = prints;
    row.price.MARCA = mark;
    row.line.LINCOD = line;
    row.line.LINNOM = std::string("LINEA ") + line;
    row.line.LINNOM2 = secondName;
    row.article.ARTCOD = article;
    row.article.ARTNOM = name;
    row.unit.UNDCOD = unit;
    row.unit.UNDABR = "U" + std::to_string(unit);
    return row;
}

// ---------------------------------------------------------------------------------------------------
// The fold into two columns

// The model reads the rows as the printed list presents them: the prices marked for it, cut into runs
// of one line code, each run cut into pairs.
std::vector<PrintedPair> modelPairs(const std::vector<PricedRow>& rows)
{
    // The runs hold pointers into `rows`, so nothing is copied until a pair is made; `rows`
    // outlives them because the caller owns it.
    std::vector<std::vector<const PricedRow*>> runs;
    for (const PricedRow& row : rows) {
        // Unprinted rows are dropped before the runs are cut, so they neither take up half a pair
        // nor split their line in two.
        if (row.price.IMPRIME.str() != "SI")
            continue;
        // The cut is on the line code and not on the second name: two neighbouring lines both
        // named HERRAMIENTAS still start separate runs and never share a pair.
        if (runs.empty() || runs.back().front()->price.LINCOD.str() != row.price.LINCOD.str())
            runs.emplace_back();
        runs.back().push_back(&row);
    }
    // The star needs exactly "SI"; "si", "X", "NO" and a blank mark all give an empty text.
    const auto entry = [](const PricedRow* row) {
        return PrintedPrice { row->price.MARCA.str() == "SI" ? "*" : "", row->price.ARTCOD, row->article.ARTNOM.str(),
            row->unit.UNDABR.str(), row->price.PRECIO };
    };
    std::vector<PrintedPair> pairs;
    // A run of five gives (0,1), (2,3) and (4, nothing). The next run starts again on the left,
    // even when the previous one ended with an empty right half.
    for (const auto& run : runs)
        for (std::size_t i = 0; i < run.size(); i += 2) {
            PrintedPair pair { run[i]->line.LINNOM2.str(), run[i]->line.LINNOM.str(), entry(run[i]), std::nullopt };
            if (i + 1 < run.size())
                pair.right = entry(run[i + 1]);
            pairs.push_back(pair);
        }
    return pairs;
}

// Checks the fold against the model over 200 small lists, which reach combinations the
// hand-written cases do not: no rows at all, lines whose prices are all unprinted, and odd runs
// next to lines of the same second name.
TEST(PriceListColumns, RandomListsPairAsTheModelDoes)
{
    // The seed is fixed, so a failing round comes back with the same rows when the same program is
    // run again.
    std::mt19937 random(20261215);
    // HERRAMIENTAS stands twice so that neighbouring lines often share a second name: 6 chances in
    // 16 that two lines get the same one.
    const char* secondNames[] = { "", "HERRAMIENTAS", "HERRAMIENTAS", "ABARROTES" };
    const char* printFlags[] = { "SI", "SI", "SI", "NO", "" };
    const char* marks[] = { "SI", "NO", "si", "", "X" };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<PricedRow> rows;
        // Zero to four lines, so some rounds fold an empty list, which must give no pairs.
        const int lineCount = static_cast<int>(random() % 5);
        for (int line = 0; line < lineCount; ++line) {
            // A blank code sorts first, as in the price key.
            const std::string code = line == 0 && random() % 3 == 0 ? "" : std::string(1, char('A' + line));
            const char* secondName = secondNames[random() % std::size(secondNames)];
            // A line may get no price at all and then leaves no trace in the rows.
            const int prices = static_cast<int>(random() % 6);
            for (int p = 0; p < prices; ++p)
                rows.push_back(priced(code.c_str(), secondName, 100 * line + p,
                    ("ARTICULO " + std::to_string(p)).c_str(), 1 + p % 2, 0.5 * p,
                    printFlags[random() % std::size(printFlags)], marks[random() % std::size(marks)]));
        }
        EXPECT_EQ(sales::foldInTwoColumns(rows), modelPairs(rows));
    }
}

// Follows one odd run through both steps, the fold into pairs and the turning of each pair into a
// row of the work file.
TEST(PriceListColumns, ThreePricesOfOneLineMakeTwoRowsTheLastWithAnEmptyRightHalf)
{
    const std::vector<PricedRow> rows = { priced("FER", "HERRAMIENTAS", 10, "ALICATE", 1, 12.5, "SI", "SI"),
        priced("FER", "HERRAMIENTAS", 11, "BROCA", 1, 3),
        priced("FER", "HERRAMIENTAS", 12, "CLAVO", 3, 1234.5, "SI", "SI") };
    // Three printable prices give (10, 11) and (12, nothing).
    const std::vector<PrintedPair> pairs = sales::foldInTwoColumns(rows);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_TRUE(pairs[0].right.has_value());
    EXPECT_FALSE(pairs[1].right.has_value());

    // The work row borrows the fields of a Kardex record, so their names do not tell what they
    // hold: the left price goes to DIALUN, ARTCOD, ARTICULO, UNIDAD1 and PRECIO1, the right one to
    // DIAMAR, ARTCOD2, ARTNOM, UNIDAD2 and PRECIO2.
    const Kardex first = sales::workRow(pairs[0]);
    EXPECT_EQ(first.LINEA.str(), "HERRAMIENTAS");
    EXPECT_EQ(first.LINEA2.str(), "LINEA FER");
    EXPECT_EQ(std::tie(first.DIALUN.str(), first.ARTCOD, first.ARTICULO.str(), first.UNIDAD1.str()),
        std::make_tuple(std::string("*"), Long { 10 }, std::string("ALICATE"), std::string("U1")));
    // BROCA was built with the default mark "NO", so its star field is empty although its
    // neighbour on the left has one.
    EXPECT_EQ(std::tie(first.DIAMAR.str(), first.ARTCOD2, first.ARTNOM.str(), first.UNIDAD2.str()),
        std::make_tuple(std::string(""), Long { 11 }, std::string("BROCA"), std::string("U1")));
    EXPECT_DOUBLE_EQ(first.PRECIO1, 12.5);
    EXPECT_DOUBLE_EQ(first.PRECIO2, 3);

    const Kardex last = sales::workRow(pairs[1]);
    EXPECT_EQ(last.DIALUN.str(), "*");
    EXPECT_DOUBLE_EQ(last.PRECIO1, 1234.5);
    // A missing right half must leave blanks and zeros, not a repeat of the left price or
    // leftovers of the pair before.
    EXPECT_EQ(last.ARTCOD2, 0);
    EXPECT_TRUE(last.ARTNOM.blank());
    EXPECT_TRUE(last.UNIDAD2.blank());
    EXPECT_DOUBLE_EQ(last.PRECIO2, 0);
}

// ---------------------------------------------------------------------------------------------------
// The stored list

void loadCase(const std::filesystem::path& folder)
{
    loadCaseTable<Linea>(folder);
    loadCaseTable<Articulo>(folder);
    loadCaseTable<Unidades>(folder);
    loadCaseTable<Moneda>(folder);
    loadCaseTable<Precios>(folder);
}

// Gives a test a scratch folder for its output and a stock store for its records. An ASSERT inside
// the static helpers leaves only the helper: the failure is recorded, but the test itself goes on.
class PriceListStore : public vlm::testing::ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        store_ = std::make_unique<StockTestStore>();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the store goes while the scratch folder still
        // stands.
        store_.reset();
        ScratchFolder::TearDown();
    }

    static void addPrice(const PricedRow& row)
    {
        File<Precios> pre;
        ASSERT_TRUE(pre.open());
        pre.rec = row.price;
        ASSERT_TRUE(pre.add());
    }
    template <class R> static void add(const R& record)
    {
        File<R> file;
        ASSERT_TRUE(file.open());
        file.rec = record;
        ASSERT_TRUE(file.add());
    }
    // The line, article and unit of `row` as their files hold them, once each.
    static void addNames(const PricedRow& row)
    {
        File<Linea> lin;
        ASSERT_TRUE(lin.open());
        // The key field has to be filled before `get`, which looks the record up by it. A second
        // price of the same line then finds the line and adds nothing.
        lin.rec.LINCOD = row.line.LINCOD;
        if (!lin.get("Linea01"))
            add(row.line);
        File<Articulo> art;
        ASSERT_TRUE(art.open());
        art.rec.ARTCOD = row.article.ARTCOD;
        if (!art.get("Articu06"))
            add(row.article);
        File<Unidades> uni;
        ASSERT_TRUE(uni.open());
        uni.rec.UNDCOD = row.unit.UNDCOD;
        if (!uni.get("KeyUndCod"))
            add(row.unit);
    }

private:
    std::unique_ptr<StockTestStore> store_;
};

// Has no store of its own, unlike PriceListStore, because its test makes a new one for each case
// folder.
class PriceListCases : public vlm::testing::ScratchFolder { };

TEST_F(PriceListCases, EachCaseFolderWritesItsTableByteForByte)
{
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(casesFolder()))
        folders.push_back(entry.path());
    // A directory iterator promises no order; sorting makes the cases run alike on any machine.
    std::sort(folders.begin(), folders.end());
    // Without this count an empty folder would let the test pass with nothing compared.
    ASSERT_EQ(folders.size(), 2u);
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.filename().string());
        StockTestStore store; // each case in a store of its own
        loadCase(folder);
        // A dBASE header carries the date of its last update, so the day is read before the export
        // and handed to the comparison along with the bytes.
        const std::string before = vlm::testing::todayStamp();
        const auto table = file(folder.filename().string()) / "EXCEL" / "ListPrec.dbf";
        std::string note;
        // An empty text means the table was written; otherwise the text is the reason it was
        // refused. The note comes back separately and must be empty too.
        ASSERT_EQ(sales::exportPriceList(table, &note), "");
        EXPECT_EQ(note, "");
        vlm::testing::expectFileBytes(bytesOf(table), bytesOf(folder / "ListPrec.dbf"), before);

        // scripts/check-dbase-libreoffice opens this very table with LibreOffice and compares its values.
        if (const char* sampleDir = std::getenv("VELMOR_DBASE_SAMPLE_DIR");
            sampleDir && folder.filename() == "soles-and-dollars") {
            // Happens only when the variable is set, and for this one case. Overwriting lets the
            // sample be made again in the same folder.
            std::filesystem::copy_file(table, std::filesystem::path(sampleDir) / "LISTPREC.DBF",
                std::filesystem::copy_options::overwrite_existing);
            // The expected values are the five prices followed by the two closing notices, which
            // are rows of the table with a price of 0. In CSV a quote inside a text is doubled, so
            // "TORNILLO 1/2""" stands for TORNILLO 1/2". Binary mode keeps the line ends as
            // written here.
            std::ofstream(std::filesystem::path(sampleDir) / "listprec-expected.csv", std::ios::binary)
                << "M,LINEA,ARTICULO,UNIDAD,MONEDA,PRECIO\n"
                   ",\"ABARROTES\",\"AZÚCAR RUBIA\",\"KG\",\"S/\",3.2\n"
                   ",\"ABARROTES\",\"ACEITE VEGETAL\",\"UND\",\"S/\",-0.5\n"
                   "\"*\",\"ABARROTES\",,\"UND\",\"XX\",7\n"
                   ",\"FERRETERÍA Y AÑADIDOS\",\"TORNILLO 1/2\"\"\",\"CTO\",\"S/\",1234567.891\n"
                   "\"*\",\"FERRETERÍA Y AÑADIDOS\",\"ALAMBRE Nº 16 PEÑA\",\"UND\",\"US$\",12.5\n"
                   ",,\"* SUJETO A VARIACION DE PRECIO\",,,0\n"
                   ",,\"LOS PRECIOS INCLUYEN EL IGV\",,,0\n";
        }
    }
}

// The export is all or nothing: one price too large for its column refuses the whole table, even
// though the other price fits.
TEST_F(PriceListStore, APriceTheColumnCannotHoldRefusesTheExportNamingItsArticle)
{
    const auto table = file("EXCEL") / "ListPrec.dbf";
    const PricedRow fits = priced("FER", "", 10, "ALICATE", 1, 12.5);
    addNames(fits);
    addPrice(fits);
    ASSERT_EQ(sales::exportPriceList(table), "");
    // Kept after a good export, so the refused one has an earlier table it could damage.
    const std::string previous = bytesOf(table);

    const PricedRow tooDear = priced("FER", "", 20, "GRUPO ELECTRÓGENO", 1, 1e13);
    addNames(tooDear);
    addPrice(tooDear);
    const std::string refused = sales::exportPriceList(table);
    // The message must let the user find the row: the article's code and name, then the column.
    EXPECT_NE(refused.find("20 GRUPO ELECTRÓGENO"), std::string::npos) << refused;
    EXPECT_NE(refused.find("PRECIO"), std::string::npos) << refused;
    EXPECT_EQ(bytesOf(table), previous);
}

// ---------------------------------------------------------------------------------------------------
// The printed list

// Each line of text of a page, its pieces left to right without the blanks their pictures pad them with.
std::vector<std::string> textLines(const Page& page)
{
    // The map sorts the lines by height, and pieces belong to one line only when their heights are
    // exactly equal.
    std::map<Mils, std::vector<const PlacedItem*>> byHeight;
    // Texts of blanks alone are left out, so an empty right half adds no piece to its line.
    for (const PlacedItem& item : page.items)
        if (item.kind == PlacedKind::Text && item.text.find_first_not_of(' ') != std::string::npos)
            byHeight[item.y].push_back(&item);
    std::vector<std::string> lines;
    for (auto& [y, items] : byHeight) {
        std::sort(items.begin(), items.end(), [](const PlacedItem* a, const PlacedItem* b) { return a->x < b->x; });
        std::string line;
        for (const PlacedItem* item : items) {
            // Only leading blanks are cut. Trailing ones stay, which is why the expected texts
            // read "PAGINA :  | 1" with two blanks before the bar.
            const std::size_t first = item->text.find_first_not_of(' ');
            line += (line.empty() ? "" : " | ") + item->text.substr(first == std::string::npos ? 0 : first);
        }
        lines.push_back(line);
    }
    return lines;
}

// The helpers are meant to run in order: addRows stores the prices, fill folds them into the work
// file, and print runs the report and hands back the pages it displayed.
class PriceListPrint : public PriceListStore {
protected:
    static void addRows(const std::vector<PricedRow>& rows)
    {
        for (const PricedRow& row : rows) {
            addNames(row);
            addPrice(row);
        }
    }
    // The run is declared after the file and so ends before it. Both are gone when the function
    // returns, which leaves the work file free for the report.
    static Status fill()
    {
        File<Kardex> work;
        WorkFileRun run({ &work });
        return sales::fillPriceListWorkFile(run, work);
    }
    // What the report showed: nothing, or its pages.
    static std::vector<PageDocument> print()
    {
        sales::REPLISTA_PRECIOS report;
        RecordingFrame frame;
        ScriptedKit kit;
        runReport(report, frame, kit);
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns nothing.
        EXPECT_TRUE(frame.warnings.empty());
        return kit.displayed;
    }
};

TEST_F(PriceListPrint, LinesSharingASecondNamePrintUnderOneHeadingAndEachPairsItsOwnPrices)
{
    // The rows are stored as FER, CLA, ABA but expected as ABA, CLA, FER, so the printed order
    // cannot come from the order of entry. DADO is not marked for printing, which leaves CLAVO
    // alone in its row.
    addRows({ priced("FER", "FERRETERIA", 10, "ALICATE", 1, 12.5, "SI", "SI"),
        priced("FER", "FERRETERIA", 11, "BROCA", 1, 3), priced("FER", "FERRETERIA", 12, "CLAVO", 3, 1234.5),
        priced("FER", "FERRETERIA", 13, "DADO", 1, 9, "NO"), priced("CLA", "FERRETERIA", 20, "PERNO", 1, 2),
        priced("CLA", "FERRETERIA", 21, "TUERCA", 1, 1, "SI", "SI"), priced("ABA", "", 30, "AZÚCAR", 1, 3.2) });
    ASSERT_TRUE(fill());
    const std::vector<PageDocument> shown = print();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown.front().pageCount(), 1);
    std::vector<std::string> lines = textLines(shown.front().pages.front());
    // Guards the slices below: the first three lines are the page heading, and at least one line
    // of body must follow.
    ASSERT_GE(lines.size(), 4u);
    const std::vector<std::string> header(lines.begin(), lines.begin() + 3);
    EXPECT_EQ(header[0], "LISTA DE PRECIOS | PAGINA :  | 1");
    EXPECT_EQ(header[2], "ARTICULO | UND | PRECIO | ARTICULO | UND | PRECIO");
    // A line without a second name comes first; the two lines named FERRETERIA print under the name of
    // the first of them, each pairing its own prices.
    const std::vector<std::string> body(lines.begin() + 3, lines.end());
    EXPECT_EQ(body,
        (std::vector<std::string> {
            "LINEA :  | LINEA ABA | LINEA :  | LINEA ABA",
            "0030 | AZÚCAR | U1 | 3.20",
            "LINEA :  | LINEA CLA | LINEA :  | LINEA CLA",
            "0020 | PERNO | U1 | 2.00 | * | 0021 | TUERCA | U1 | 1.00",
            "* | 0010 | ALICATE | U1 | 12.50 | 0011 | BROCA | U1 | 3.00",
            "0012 | CLAVO | U3 | 1,234.50",
            "LOS PRECIOS INCLUYEN EL IGV | *  SUJETO A VARIACION DE PRECIO",
        }));
}

// The star mark does not make a price print. The fill still succeeds with no rows to fold; it is
// the report that shows nothing.
TEST_F(PriceListPrint, AListWithNothingMarkedForPrintingShowsNothing)
{
    addRows({ priced("FER", "FERRETERIA", 10, "ALICATE", 1, 12.5, "NO", "SI") });
    ASSERT_TRUE(fill());
    EXPECT_TRUE(print().empty());
}

// The first fill leaves a row for ALICATE. The other run then replaces it with its own row, and a
// second fill must be refused without touching that one.
TEST_F(PriceListPrint, AWorkFileAnotherWindowHoldsIsLeftAsItWas)
{
    addRows({ priced("FER", "FERRETERIA", 10, "ALICATE", 1, 12.5) });
    ASSERT_TRUE(fill());
    File<Kardex> other;
    WorkFileRun otherRun({ &other });
    ASSERT_TRUE(otherRun.start());
    other.rec.LINEA = "OTRA VENTANA";
    ASSERT_TRUE(other.add());
    // Flushed so that the row can be read through a different File below, while the other run is
    // still open.
    ASSERT_TRUE(otherRun.flush());

    addRows({ priced("FER", "FERRETERIA", 11, "BROCA", 1, 3) });
    const Status refused = fill();
    EXPECT_EQ(refused.code, ErrorCode::AccessDenied) << refused.message;
    File<Kardex> work;
    ASSERT_TRUE(work.open());
    work.set();
    std::vector<std::string> names;
    while (work.next())
        names.push_back(work.rec.LINEA.str());
    // Neither ALICATE nor BROCA may be here: the first was cleared when the other run started, the
    // second was never written.
    EXPECT_EQ(names, std::vector<std::string> { "OTRA VENTANA" });
}

} // namespace
} // namespace vlm::test
