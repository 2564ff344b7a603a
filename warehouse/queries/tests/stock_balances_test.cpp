// What the stock consultation, the stock export and the negative balances window read from the stock
// balances, and how an article's balance is split over its units, on either store.

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/unidades.h"
#include "dictionary/tests/dbase_test_support.h"
#include "dictionary/tests/support/source_folder.h"
#include "masters/stock_split.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/stock_balances.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vlm::test {
namespace {

using warehouse::BalanceRange;
using Counts = std::vector<std::optional<double>>;

// Opens its own file for one record and closes it on return, so nothing stays open between the
// setup and the code under test. The clear comes before the fill, so a field the lambda leaves out
// does not depend on earlier contents. A failed ASSERT leaves this helper, not the test that
// called it.
template <class R, class Fill> void add(Fill fill)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    file.clear();
    fill(file.rec);
    ASSERT_TRUE(file.add());
}

// TOTVAL is stored as given and not worked out from stock and cost, so a test can pair a stock of
// 0 with a value of 0.5.
void addBalance(Long warehouse, const char* line, Long article, Real stock, Real cost = 0, Real value = 0)
{
    add<KrdexRes>([&](KrdexRes& k) {
        k.ALMCOD = warehouse;
        k.LINCOD = line;
        k.ARTCOD = article;
        k.SALACT = stock;
        k.COSPRO = cost;
        k.TOTVAL = value;
    });
}

void addArticle(Long code, const char* name, Long unit)
{
    add<Articulo>([&](Articulo& a) {
        a.ARTCOD = code;
        a.ARTNOM = name;
        a.UNDCOD = unit;
    });
}

// Two lines, two units and three articles, one of them without its unit record.
class StockBalances : public vlm::testing::ScratchFolder {
protected:
    // The base class goes first because the store and the records below are created inside the
    // folder it sets up.
    void SetUp() override
    {
        ScratchFolder::SetUp();
        store_ = std::make_unique<StockTestStore>();
        add<Linea>([](Linea& l) {
            l.LINCOD = "ABA";
            l.LINNOM = "ABARROTES Y CONSERVAS";
        });
        add<Linea>([](Linea& l) {
            // Stored in lower case on purpose: tests below ask for "BEB" and expect these
            // balances, and expect "beb" to sort between "ABA" and "ZZZ".
            l.LINCOD = "beb";
            l.LINNOM = "BEBIDAS";
        });
        add<Unidades>([](Unidades& u) {
            u.UNDCOD = 1;
            u.UNDABR = "UNIDAD";
        });
        add<Unidades>([](Unidades& u) {
            u.UNDCOD = 2;
            u.UNDABR = "KILO";
        });
        addArticle(7, "AZÚCAR RUBIA", 2);
        addArticle(12, "ÑOQUIS DE PAPA", 1);
        // Unit 9 has no Unidades record, so readers must keep the article and leave the unit's
        // name blank.
        addArticle(305, "GASEOSA 3L", 9);
    }
    // Reverse of SetUp: the store is let go before the base class finishes with the folder.
    void TearDown() override
    {
        store_.reset();
        ScratchFolder::TearDown();
    }

    std::unique_ptr<StockTestStore> store_;
};

// Units entered in another order than their factors, each with a count an earlier split left.
void addUnits(Long article, const std::vector<double>& factors)
{
    // Units are numbered in the order of the factors: { 1, 12 } makes unit 1 the piece and unit 2
    // the dozen.
    Long unit = 1;
    for (double factor : factors)
        add<Equivale>([&](Equivale& e) {
            e.ARTCOD = article;
            e.UNDCOD = unit++;
            e.EQUIVALENCIA = factor;
            // 77 is no expected count in these tests, so a row the split failed to write stands
            // out.
            e.STOCK = 77;
        });
}

// Reads the counts back through a separate File, so the comparison is with what was stored. The
// key gives the largest factor first, the order the expected lists use. EXPECT is used on the open
// because ASSERT cannot stand in a function that returns a value.
std::vector<double> storedCounts(Long article)
{
    std::vector<double> out;
    File<Equivale> reader;
    EXPECT_TRUE(reader.open());
    reader.rec.ARTCOD = article;
    // Placed before the first row of the article, so the first next() lands on that row. The key
    // runs on into other articles, hence the second test in the loop.
    reader.setAtPrefix("KeyArtCod_Equivalencia", 1, PrefixEdge::BeforeFirst);
    while (reader.next() && reader.rec.ARTCOD == article)
        out.push_back(reader.rec.STOCK);
    return out;
}

TEST_F(StockBalances, BothWindowsSplitABalanceOverTheArticlesUnitsByTheirOwnRule)
{
    // A count is what the remainder holds of a factor, largest first. 25.5 over { 12, 1 } gives 2
    // dozens, leaving 1.5, then 1 piece, leaving 0.5 that no unit takes.
    const struct Case {
        const char* why;
        double stock;
        std::vector<double> factors; // as entered
        std::vector<double> plain; // largest factor first
        std::vector<double> valued;
    } cases[] = {
        { "a dozen and pieces", 30, { 1, 12 }, { 2, 6 }, { 2, 6 } },
        { "the half piece left over shows nowhere", 25.5, { 1, 12 }, { 2, 1 }, { 2, 1 } },
        { "below zero: nothing plain, negative counts valued", -30, { 1, 12 }, { 0, 0 }, { -2, -6 } },
        { "no stock", 0, { 1, 12 }, { 0, 0 }, { 0, 0 } },
        { "no units: nothing written", 30, {}, {}, {} },
        { "a factor of 0 holds nothing and divides nothing", 30, { 0, 12 }, { 2, 0 }, { 2, 0 } },
    };
    Long article = 100;
    for (const Case& c : cases) {
        // Both rules run on the same case, each with a new article number, so the second run
        // starts from fresh rows holding 77 and not from the counts the first one wrote.
        for (const bool valued : { false, true }) {
            addUnits(article, c.factors);
            File<Equivale> equivalences;
            ASSERT_TRUE(equivalences.open());
            std::vector<StockSplit::UnitCount> split;
            // Both rules have the same signature, so write() takes either one as a function
            // pointer and the rest of the test stays common.
            const StockSplit::Rule rule = valued ? &warehouse::valuedSplitCounts : &StockSplit::counts;
            ASSERT_TRUE(StockSplit::write(equivalences, article, c.stock, rule, &split)) << c.why;
            const std::vector<double>& expected = valued ? c.valued : c.plain;
            // The result is checked twice: in the stored rows here and in the list handed back
            // through the last argument below. The size check must come before the loop, which
            // indexes both lists together.
            EXPECT_EQ(storedCounts(article), expected) << c.why << (valued ? " (valued)" : " (plain)");
            ASSERT_EQ(split.size(), expected.size()) << c.why;
            for (std::size_t i = 0; i < split.size(); ++i)
                EXPECT_EQ(split[i].count, expected[i]) << c.why << ", unit " << split[i].unit;
            ++article;
        }
    }
}

TEST(ValuedSplitCounts, TruncatesWithoutRoundingAndTakesWhatItCountsToTheCent)
{
    const std::vector<double> factors { 10000, 0.1, 0.05 };
    // 0.3 / 0.1 is 2.9999999999999996 in binary: the valued count truncates it to 2, and the 0.1 left
    // over is 1.999... halves, truncated to 1; a unit above 9999 is never visited.
    EXPECT_EQ(warehouse::valuedSplitCounts(0.3, factors), (Counts { std::nullopt, 2, 1 }));
    // Rounded first, 0.3 / 0.1 is 3, which uses up the whole amount and leaves 0 for the 0.05
    // unit.
    EXPECT_EQ(StockSplit::counts(0.3, factors), (Counts { std::nullopt, 3, 0 })) << "the plain split rounds first";
    // -1e308 / 1e-300 is beyond the range of a double and would become minus infinity; the
    // expected count is the lowest finite double instead.
    EXPECT_EQ(
        warehouse::valuedSplitCounts(-1e308, std::vector<double> { 1e-300 }), (Counts { -1.7976931348623157e308 }))
        << "a count stays finite";
}

// A station that read a unit row before a split that leaves the row's count as it was can still write
// it: only a count that changed is written.
TEST_F(StockBalances, ASplitRewritesOnlyTheCountsThatChanged)
{
    addUnits(40, { 1, 12 });
    File<Equivale> equivalences;
    ASSERT_TRUE(equivalences.open());
    // With no rule given, 30 splits into 2 dozens and 6 pieces, replacing the 77 in both rows.
    ASSERT_TRUE(StockSplit::write(equivalences, 40, 30));

    File<Equivale> elsewhere;
    ASSERT_TRUE(elsewhere.open());
    // The second station reads the pieces row after the first split and holds it across the next
    // one. 42 is 3 dozens and 6 pieces, so that row's count is still 6 when the station writes its
    // price.
    elsewhere.rec.ARTCOD = 40;
    elsewhere.rec.UNDCOD = 1;
    ASSERT_TRUE(elsewhere.get("KeyControl"));
    ASSERT_TRUE(StockSplit::write(equivalences, 40, 30 + 12)); // the dozens change, the pieces do not
    elsewhere.rec.PRECIO = 18.5;
    EXPECT_TRUE(elsewhere.put()) << "the pieces row was rewritten under the station that read it";
    // The station's late write leaves the new count of dozens in place and puts back the same 6
    // pieces.
    EXPECT_EQ(storedCounts(40), (std::vector<double> { 3, 6 }));
}

TEST_F(StockBalances, TheReportFeedHoldsOneWarehouseAboveItsThresholdWithNames)
{
    // The balances are added out of line order, so the expected lists also check the sorting.
    // Their stocks of 4, 0.005, -3 and 2 fall on different sides of the two thresholds tried
    // below.
    addBalance(1, "beb", 305, 4, 9.5, 38);
    addBalance(1, "ABA", 12, 0.005, 2, 0.01);
    addBalance(1, "ABA", 7, -3, 2, -6);
    addBalance(1, "ZZZ", 999, 2, 1, 2); // line and article gone
    addBalance(2, "ABA", 7, 50, 2, 100);

    // The plain threshold drops the 0.005 of article 12 and the valued one keeps it; -3 is below
    // both. Article 305 comes before 999 because line order ignores case: compared byte by byte,
    // "beb" would follow "ZZZ".
    for (const auto& [above, articles] : { std::pair { warehouse::PlainPrintAbove, std::vector<Long> { 305, 999 } },
             std::pair { warehouse::ValuedPrintAbove, std::vector<Long> { 12, 305, 999 } } }) {
        std::vector<Kardex> rows;
        ASSERT_TRUE(warehouse::stockReportRows(1, above, rows));
        std::vector<Long> printed;
        for (const Kardex& row : rows)
            printed.push_back(row.ARTCOD);
        EXPECT_EQ(printed, articles) << "above " << above;
    }
    std::vector<Kardex> rows;
    // Above 0 the rows are 12, 305 and 999, so index 1 is the soda and index 2 the balance whose
    // line and article have no record. That one is still listed, with blank names.
    ASSERT_TRUE(warehouse::stockReportRows(1, 0, rows));
    const Kardex& soda = rows[1];
    EXPECT_EQ(soda.LINCOD.str(), "beb");
    EXPECT_EQ(soda.LINEA.str(), "BEBIDAS");
    EXPECT_EQ(soda.ARTICULO.str(), "GASEOSA 3L");
    // The unit code comes through although no unit record carries it.
    EXPECT_EQ(soda.UNDCOD, 9);
    EXPECT_EQ(soda.SALDO, 4);
    EXPECT_EQ(soda.COSPRO, 9.5);
    EXPECT_EQ(soda.TOTVAL, 38);
    EXPECT_EQ(rows[2].LINEA.str(), "");
    EXPECT_EQ(rows[2].ARTICULO.str(), "");
}

TEST_F(StockBalances, TheTotalOfARangeCountsEveryBalanceInIt)
{
    addBalance(1, "ABA", 7, 10, 2, 20.10);
    addBalance(1, "ABA", 12, -1, 2, -2.05);
    // A stock of 0 that still has a value: skipping empty balances would lose this 0.5 from the
    // totals.
    addBalance(1, "beb", 305, 0, 3, 0.5);
    addBalance(2, "BEB", 305, 1, 3, 3);
    addBalance(3, "ABA", 7, 1, 1000000, 1000000);

    // A range is a key, how many of its leading fields must match, and a record holding those
    // values. With 0 fields the record is not needed and the whole file is added up.
    KrdexRes lineBeb {};
    lineBeb.LINCOD = "BEB";
    KrdexRes warehouseOne {};
    warehouseOne.ALMCOD = 1;
    // The key used with this record compares two fields, so it needs the warehouse as well as the
    // line.
    KrdexRes warehouseOneAba = warehouseOne;
    warehouseOneAba.LINCOD = "ABA";
    const struct Case {
        const char* why;
        BalanceRange range;
        double total;
    } cases[] = {
        { "every balance", { "KeyAlmacen_Linea_Articulo", 0, {} }, 1000021.55 },
        { "one warehouse, negative and zero included", { "KrdexR02", 1, warehouseOne }, 18.55 },
        { "one warehouse's line", { "KeyAlmacen_Linea_Articulo", 2, warehouseOneAba }, 18.05 },
        { "a line in any case", { "KrdexR04", 1, lineBeb }, 3.5 },
        { "a warehouse with nothing", { "KrdexR02", 1, KrdexRes { .ALMCOD = 9 } }, 0 },
    };
    for (const Case& c : cases) {
        // Starts at -1 so that the warehouse without balances proves the call sets 0 and does not
        // merely leave the variable alone.
        double total = -1;
        ASSERT_TRUE(warehouse::stockValueTotal(c.range, total)) << c.why;
        // Sums of cents are not exact in binary, so they are compared with a tolerance far below a
        // cent.
        EXPECT_NEAR(total, c.total, 1e-9) << c.why;
    }
}

TEST_F(StockBalances, NegativeBalancesComeInTheFilesOwnOrderWithArticleAndUnit)
{
    // Warehouse 2 is added first and must be found first; an order by warehouse would put it last.
    addBalance(2, "ABA", 12, -1.5);
    addBalance(1, "ABA", 7, 4);
    // A thousandth below zero is already negative: no threshold applies here as it does in the
    // reports.
    addBalance(1, "ABA", 305, -0.001);
    addBalance(1, "ZZZ", 999, -2);
    std::vector<warehouse::NegativeBalance> found;
    ASSERT_TRUE(warehouse::negativeBalances(found));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].ARTNOM.str(), "ÑOQUIS DE PAPA");
    EXPECT_EQ(found[0].UNDABR.str(), "UNIDAD");
    EXPECT_EQ(found[0].SALACT, -1.5);
    EXPECT_EQ(found[1].ARTNOM.str(), "GASEOSA 3L");
    EXPECT_EQ(found[1].UNDABR.str(), "") << "its unit is gone";
    EXPECT_EQ(found[2].ARTNOM.str(), "");

    // The file is opened exclusively to be emptied and closed again before addBalance opens it
    // through its own File.
    File<KrdexRes> balances;
    ASSERT_TRUE(balances.open(OpenMode::Exclusive));
    ASSERT_TRUE(balances.empty());
    balances.close();
    // A balance of exactly 0 is not negative, so the list must stay empty.
    addBalance(1, "ABA", 7, 0);
    found.clear();
    ASSERT_TRUE(warehouse::negativeBalances(found));
    EXPECT_TRUE(found.empty());
}

// Inherits the lines, units and articles above, and adds the path of the exported table inside the
// scratch folder.
class StockExport : public StockBalances {
protected:
    std::filesystem::path table() const { return file("EXCEL") / "AlmStock.dbf"; }
};

// The golden table: warehouse 1's one-digit code and a two-digit article zero-filled; a balance of
// 0.011 in and 0.01 out; warehouse 0 out; a third decimal and a value past a million kept whole; a
// line and an article that are gone exported blank.
TEST_F(StockExport, EveryBalanceAboveAHundredthFromWarehouseOneOnIsWritten)
{
    addBalance(0, "ABA", 7, 50, 2, 100);
    addBalance(1, "beb", 305, 12.345, 81041.3, 1000454.85);
    addBalance(1, "ABA", 12, 0.011, 2, 0.02);
    addBalance(1, "ABA", 7, 0.01, 2, 0.02);
    addBalance(2, "ABA", 7, -4, 2, -8);
    addBalance(12, "ZZZ", 999, 3, 1.5, 4.5);

    // A dBASE header holds the date of its last update, so the day is noted before the export and
    // handed to the byte comparison.
    const std::string before = vlm::testing::todayStamp();
    // Filled beforehand to show that an export with nothing to remark on blanks the note.
    std::string note = "stale";
    ASSERT_EQ(warehouse::exportStock(table(), &note), "");
    EXPECT_EQ(note, "");
    const auto golden = vlm::testing::sourceFolder(VELMOR_GOLDEN) / "AlmStock.dbf";
    // With this variable set, the table just written replaces the golden one, so the comparison
    // below then passes against its own copy.
    if (std::getenv("VELMOR_UPDATE_GOLDEN"))
        std::filesystem::copy_file(table(), golden, std::filesystem::copy_options::overwrite_existing);
    vlm::testing::expectFileBytes(bytesOf(table()), bytesOf(golden), before);

    const auto read = DbfFile<ALMSTOCK>::readAll(table(), ALMSTOCK_file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[0].CODALM.str(), "01");
    EXPECT_EQ((*read)[0].CODART.str(), "0012");
    EXPECT_EQ((*read)[0].ARTICULO.str(), "ÑOQUIS DE PAPA");
    EXPECT_EQ((*read)[1].SALDO, 12.345);
    EXPECT_EQ((*read)[1].TOTVAL, 1000454.85);
    EXPECT_EQ((*read)[1].UNIDAD.str(), "") << "the soda's unit is gone";
    EXPECT_EQ((*read)[2].CODALM.str(), "12");
    EXPECT_EQ((*read)[2].LINEA.str(), "");
}

TEST_F(StockExport, ACodeItsColumnCannotHoldRefusesTheExportAndKeepsTheTable)
{
    addBalance(1, "ABA", 7, 5);
    ASSERT_EQ(warehouse::exportStock(table()), "");
    const std::string previous = bytesOf(table());

    const struct Case {
        const char* why;
        Long warehouse;
        Long article;
        const char* named;
    } cases[] = {
        { "warehouse above 99", 123, 7, "EL ALMACEN 123 NO CABE EN LA COLUMNA CODALM" },
        { "article above 9999", 5, 10000, "EL ARTICULO 10000 NO CABE EN LA COLUMNA CODART" },
    };
    // A good table is already in place. Each refused export must name the code that does not fit
    // and leave that table the same byte for byte.
    for (const Case& c : cases) {
        addBalance(c.warehouse, "ABA", c.article, 1);
        const std::string refused = warehouse::exportStock(table());
        EXPECT_NE(refused.find(c.named), std::string::npos) << c.why << ": " << refused;
        EXPECT_EQ(bytesOf(table()), previous) << c.why;
        // The offending balance is removed again, or the next case could be refused because of
        // this one. remove() acts on the record that get() has just fetched.
        File<KrdexRes> balances;
        ASSERT_TRUE(balances.open());
        balances.rec.ALMCOD = c.warehouse;
        balances.rec.ARTCOD = c.article;
        ASSERT_TRUE(balances.get("KrdexR01"));
        ASSERT_TRUE(balances.remove());
    }
}

TEST_F(StockExport, NoPositiveBalanceWritesAnEmptyTableAndAnUnwritableFolderIsTold)
{
    addBalance(1, "ABA", 7, 5);
    ASSERT_EQ(warehouse::exportStock(table()), "");
    // Article 7 has been exported once. Once its balance is removed, just the -5 is left, so the
    // next export must replace a table of one row with an empty one.
    addBalance(1, "ABA", 12, -5);
    File<KrdexRes> balances;
    ASSERT_TRUE(balances.open());
    balances.rec.ALMCOD = 1;
    balances.rec.ARTCOD = 7;
    ASSERT_TRUE(balances.get("KrdexR01"));
    ASSERT_TRUE(balances.remove());

    ASSERT_EQ(warehouse::exportStock(table()), "");
    const auto read = DbfFile<ALMSTOCK>::readAll(table(), ALMSTOCK_file);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());

    // A plain file takes the name the export needs as a folder, so the table cannot be created
    // there and a message must come back.
    writeBytes(file("blocked"), "a file where a folder should be");
    EXPECT_NE(warehouse::exportStock(file("blocked") / "AlmStock.dbf"), "");
}

} // namespace
} // namespace vlm::test
