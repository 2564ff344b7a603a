/*
 * Checks the price rule for a single line and then the list of purchases, down to the printed
 * page. The rule is fed headers and lines in memory; the list is read from stored documents,
 * turned into work rows and printed by the report. The two steps order the lines differently:
 * purchasePrices gives them by date here, and the report prints them by article name. The work
 * rows are written, and their run ended, before the report starts.
 */
#include "dictionary/records/articulo.h"
#include "dictionary/records/kardex.h"
#include "dictionary/work_file_run.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/report_test_support.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/line_prices.h"
#include "warehouse/queries/purchase_prices.h"
#include "warehouse/queries/reports/repprecios_compra.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

constexpr StdDate March1 = toStdDate(2024, 3, 1);

// The price rule of the movement and purchase price reports: IGV added to a taxed line whose prices
// exclude it, rounded to the cent; then the rate, rounded again, for a document not in soles.
TEST(LinePrices, TaxThenRateEachRoundedToTheCent)
{
    struct Case {
        const char* why;
        double price;
        const char* incluye;
        const char* exonerado;
        const char* moncod;
        double rate;
        double withTax;
        double inSoles;
    };
    // Rounding comes with the tax or with the rate, not by itself: an exempt 10.005 stays as it is
    // in soles, but 10.005 x 3.25 = 32.51625 becomes 32.52. With both, 10.00 x 1.18 = 11.80 and
    // 11.80 x 3.25 = 38.35.
    const Case cases[] = {
        { "5.00 without IGV at 18 %", 5.00, "NO", "NO", "MN", 0, 5.90, 5.90 },
        { "10.00 without IGV", 10.00, "NO", "NO", "MN", 0, 11.80, 11.80 },
        { "10.00 without IGV, in dollars at 3.25", 10.00, "NO", "NO", "ME", 3.25, 11.80, 38.35 },
        { "10.00 with IGV", 10.00, "SI", "NO", "MN", 0, 10.00, 10.00 },
        { "10.00 with IGV, in dollars at 3.25", 10.00, "SI", "NO", "ME", 3.25, 10.00, 32.50 },
        { "$1.234 with IGV at 3.3", 1.234, "SI", "NO", "ME", 3.3, 1.234, 4.07 },
        { "an exempt 10.005 in soles stays unrounded", 10.005, "NO", "SI", "MN", 0, 10.005, 10.005 },
        { "an exempt 10.005 in dollars is rounded after the rate", 10.005, "NO", "SI", "ME", 3.25, 10.005, 32.52 },
        { "a blank exemption mark is exempt", 10.00, "NO", "", "MN", 0, 10.00, 10.00 },
        { "a blank inclusion mark excludes the tax", 10.00, "", "NO", "MN", 0, 11.80, 11.80 },
    };
    for (const Case& c : cases) {
        CabMov h;
        h.INCLUYE = c.incluye;
        h.PIGV = 18;
        h.MONCOD = c.moncod;
        h.DOLVEN = c.rate;
        DetMov l;
        l.PRECIO = c.price;
        l.EXONERADO = c.exonerado;
        // priceWithTax stays in the document's currency; the rate in DOLVEN shows up only in
        // priceInSoles.
        EXPECT_DOUBLE_EQ(warehouse::priceWithTax(h, l), c.withTax) << c.why;
        EXPECT_DOUBLE_EQ(warehouse::priceInSoles(h, l), c.inSoles) << c.why;
    }
}

class PurchasePricesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.addWarehouses();
        ASSERT_TRUE(files.open());
        // Two articles share one name, so the date has to order their lines. Article 999 is bought
        // below but not entered here, which leaves its line without a name.
        for (const auto& [code, name] :
            { std::pair { 100, "ACEITE AÑEJO" }, std::pair { 200, "ACEITE AÑEJO" }, std::pair { 300, "ÑAME" } }) {
            File<Articulo> art;
            ASSERT_TRUE(art.open());
            art.rec.ARTCOD = code;
            art.rec.ARTNOM = name;
            ASSERT_TRUE(art.add());
        }
    }

    // Stores a document of one line, 2 units of the article at a price without IGV, so a price of
    // 10 is listed as 11.80.
    void purchase(Long nromov, StdDate date, Long tracod, Long almacen, Long article, double price,
        const char* tipmov = "INGRESO", const char* flganu = "NO")
    {
        CabMov h = header(nromov, date, tipmov, tracod, almacen, "FA", nromov);
        h.FLGANU = flganu;
        h.INCLUYE = "NO";
        h.PIGV = 18;
        addHeader(files, h);
        DetMov l = line(storedHeader(nromov), article, 2, price);
        l.NROMOV = nromov;
        files.det.rec = l;
        ASSERT_TRUE(files.det.add());
    }

    StockTestStore store;
    warehouse::StockFiles files;
};

// Purchases are the configured purchase transaction (2 here) or 15, whatever their direction or type;
// annulled ones, other transactions, other warehouses and dates out of the range are not listed.
TEST_F(PurchasePricesTest, ListsThePurchaseLinesOfTheRangeByArticleNameThenDate)
{
    purchase(1, March1 + 5, codes::Compra, warehouses::Costing, 200, 10);
    purchase(2, March1 + 1, 15, warehouses::NotCosting, 100, 10);
    // No direction at all, yet it is listed: the transaction decides.
    purchase(3, March1 + 2, codes::Compra, warehouses::Costing, 300, 5, "");
    // From here to movement 6 each document fails on one point: annulled, another transaction,
    // dated 10 April.
    purchase(4, March1 + 3, codes::Compra, warehouses::Costing, 100, 7, "INGRESO", "SI");
    purchase(5, March1 + 3, codes::Inventario, warehouses::Costing, 100, 7);
    purchase(6, March1 + 40, codes::Compra, warehouses::Costing, 100, 7);
    purchase(7, March1 + 4, codes::Compra, warehouses::Costing, 999, 1);

    std::vector<warehouse::PurchasePrice> all;
    // The zeros leave warehouse and article open, which lets in movement 2 from the other
    // warehouse.
    ASSERT_TRUE(warehouse::purchasePrices({ 0, 0, March1, March1 + 30, codes::Compra }, all));
    std::vector<Long> movements;
    for (const auto& p : all)
        movements.push_back(p.movement);
    // In date order: 2, 3, 5 and 6 March.
    EXPECT_EQ(movements, (std::vector<Long> { 2, 3, 7, 1 }));
    EXPECT_EQ(all[0].price, 11.80);
    EXPECT_EQ(all[2].articleName.str(), std::string());

    std::vector<warehouse::PurchasePrice> one;
    // The one listed purchase of article 100 is movement 2, and that was in the other warehouse,
    // so nothing is left.
    ASSERT_TRUE(warehouse::purchasePrices({ warehouses::Costing, 100, March1, March1 + 30, codes::Compra }, one));
    EXPECT_TRUE(one.empty());

    File<Kardex> work;
    {
        // The run ends with this block and lets go of the work file before the report is run.
        WorkFileRun run({ &work });
        ASSERT_TRUE(writeWorkRows(run, work, warehouse::purchasePriceRows(all)));
    }
    warehouse::REPPRECIOS_COMPRA report({ toStdDate(2024, 4, 2), March1, March1 + 30 });
    RecordingFrame frame;
    ScriptedKit kit;
    runReport(report, frame, kit);
    ASSERT_EQ(kit.displayed.size(), std::size_t(1));
    const auto rows = kit.displayed.front().pages.at(0).rows();
    // Three heading rows and the four lines.
    ASSERT_EQ(rows.size(), std::size_t(7));
    EXPECT_EQ(rows[0], (std::vector<std::string> { "REPORTE DE PRECIOS DE COMPRA AL : 02/04/2024", "PAGINA :     1" }));
    EXPECT_EQ(rows[1], (std::vector<std::string> { "DESDE : 01/03/2024  HASTA : 31/03/2024" }));
    // The gone article's line first, then the two articles of one name by date, then ÑAME.
    EXPECT_EQ(rows[3].at(1), "0000007");
    EXPECT_EQ(rows[4].at(1), "0000002");
    EXPECT_EQ(rows[5].at(1), "0000001");
    EXPECT_EQ(rows[6].at(1), "0000003");
}

} // namespace
} // namespace vlm::test
