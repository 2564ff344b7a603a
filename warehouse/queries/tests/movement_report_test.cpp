/*
 * Checks which stock movements a selection lists and how their lines are priced, first at the
 * documents' own prices and then at the last purchase price. The rule for one header is tried on
 * CabMov values in memory; the other tests store documents and read them back through
 * movementLines, whose result also feeds the summary and detail rows. The fixture adds the
 * warehouses before it opens the stock files, and a document's header is stored before its lines.
 */
#include "dictionary/records/catalogo.h"
#include "dictionary/records/kardex.h"
#include "dictionary/shared_lookups.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/queries/movement_report.h"

#include <gtest/gtest.h>
#include <tuple>

namespace vlm::test {
namespace {

constexpr StdDate March1 = toStdDate(2024, 3, 1);

// Holds just the fields the listing rule is tried on; the defaults, contact 0 and not annulled,
// leave a case to turn on its direction and document type.
CabMov headerOf(const char* tipmov, Long tracod, const char* doccod, double concod = 0, const char* flganu = "NO")
{
    CabMov h;
    h.FECHA = March1;
    h.TIPMOV = tipmov;
    h.TRACOD = tracod;
    h.DOCCOD = doccod;
    h.CONCOD = concod;
    h.FLGANU = flganu;
    h.ALMCOD = 1;
    return h;
}

TEST(MovementReport, TheChosenDirectionListsStockMovementsOnly)
{
    warehouse::MovementSelection out;
    out.direction = "SALIDA";
    warehouse::MovementSelection fiftySeven = out;
    fiftySeven.contact = 57;
    warehouse::MovementSelection in;
    in.direction = "INGRESO";
    struct Case {
        const char* why;
        CabMov header;
        // A reference, so the selections above must outlive the table; they are locals of the same
        // test.
        const warehouse::MovementSelection& selection;
        bool listed;
    };
    // FA is refused going out but listed coming in, so the document type is judged together with
    // the direction. CONCOD is a double: 57.5 must not be cut to 57 and match.
    const Case cases[] = {
        { "a boleta", headerOf("SALIDA", 1, "BV"), out, true },
        { "a guide", headerOf("SALIDA", 4, "GR"), out, true },
        { "a stock-out", headerOf("SALIDA", 4, "NS"), out, true },
        { "a factura never", headerOf("SALIDA", 1, "FA"), out, false },
        { "a credit note without direction", headerOf("", 1, "NC"), out, false },
        { "a debit note without direction", headerOf("", 1, "ND"), out, false },
        { "another sale without direction", headerOf("", 1, "TK"), out, false },
        { "a purchase is the other direction", headerOf("INGRESO", 2, "FA"), out, false },
        { "an annulled boleta", headerOf("SALIDA", 1, "BV", 0, "SI"), out, false },
        { "a purchase factura coming in", headerOf("INGRESO", 2, "FA"), in, true },
        { "contact 57 finds 57.0", headerOf("SALIDA", 1, "BV", 57.0), fiftySeven, true },
        { "contact 57 is not 57.5", headerOf("SALIDA", 1, "BV", 57.5), fiftySeven, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(warehouse::movementListed(c.header, c.selection), c.listed) << c.why;
}

class MovementReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.addWarehouses();
        ASSERT_TRUE(files.open());
    }

    // Stores one costing-warehouse document dated nromov days after 1 March: movement 1 falls on 2
    // March. Prices exclude IGV at 18 %. A failed ASSERT here leaves only this helper, so the
    // calling test goes on.
    void document(Long nromov, const char* tipmov, Long tracod, const char* moncod, double rate,
        std::vector<std::tuple<Long, double, double, Long>> lines)
    {
        CabMov h
            = header(nromov, March1 + static_cast<StdDate>(nromov), tipmov, tracod, warehouses::Costing, "NS", nromov);
        h.MONCOD = moncod;
        h.DOLVEN = rate;
        h.INCLUYE = "NO";
        h.PIGV = 18;
        addHeader(files, h);
        for (const auto& [article, quantity, price, unit] : lines) {
            // Built from the header as stored, which is why addHeader comes first.
            DetMov l = line(storedHeader(nromov), article, quantity, price);
            l.NROMOV = nromov;
            l.UNDCOD = unit;
            files.det.rec = l;
            ASSERT_TRUE(files.det.add());
        }
    }

    void catalogue(Long supplier, Long article, Long unit, StdDate date, double soles)
    {
        File<Catalogo> cat;
        ASSERT_TRUE(cat.open());
        cat.rec.PROCOD = supplier;
        cat.rec.ARTCOD = article;
        cat.rec.UNDCOD = unit;
        cat.rec.FECHA = date;
        cat.rec.PRESOL = soles;
        ASSERT_TRUE(cat.add());
    }

    StockTestStore store;
    warehouse::StockFiles files;
};

// 10 x 5.00 without IGV at 18 %: 5.90 and 59.00; $1.234 at 3.3 with the IGV added (1.46): price 4.82 in
// soles, amount ROUND(10 x 1.46 x 3.3) = 48.18; three lines of one movement make one summary row of their
// rounded amounts.
TEST_F(MovementReportTest, DocumentPricesDetailedAndSummedPerMovement)
{
    document(1, "SALIDA", codes::Otra, "MN", 0, { { 100, 10, 5.00, 1 }, { 100, 1, 0.333, 1 }, { 200, 3, 0.333, 2 } });
    document(2, "SALIDA", codes::Otra, "ME", 3.3, { { 100, 10, 1.234, 1 } });
    warehouse::MovementSelection selection;
    selection.direction = "SALIDA";
    selection.from = March1;
    selection.to = March1 + 30;
    std::vector<warehouse::MovementLine> lines;
    ASSERT_TRUE(warehouse::movementLines(selection, warehouse::MovementPricing::DocumentPrice, lines));
    ASSERT_EQ(lines.size(), std::size_t(4));
    EXPECT_EQ(lines[0].price, 5.90);
    EXPECT_EQ(lines[0].amount, 59.00);
    EXPECT_EQ(lines[1].amount, 0.39);
    // The price is rounded before it is multiplied: 0.333 x 1.18 gives 0.39 and 3 x 0.39 = 1.17,
    // where the unrounded price would give 1.18.
    EXPECT_EQ(lines[2].amount, 1.17);
    EXPECT_EQ(lines[3].price, 4.82);
    // Not 10 x 4.82 = 48.20: the amount starts from the 1.46 before the rate and is rounded after
    // the multiplication.
    EXPECT_EQ(lines[3].amount, 48.18);

    const std::vector<Kardex> summary = warehouse::summaryMovementRows(lines);
    ASSERT_EQ(summary.size(), std::size_t(2));
    // 59.00 + 0.39 + 1.17, added as doubles, hence the comparison with a tolerance.
    EXPECT_DOUBLE_EQ(summary[0].TOTAL, 60.56);
    EXPECT_EQ(summary[0].NROMOV, 1);
    EXPECT_EQ(summary[0].ARTCOD, 0);
    EXPECT_EQ(warehouse::detailedMovementRows(lines).size(), std::size_t(4));

    // Of the four lines just the one of article 200 is in unit 2.
    selection.unit = 2;
    lines.clear();
    ASSERT_TRUE(warehouse::movementLines(selection, warehouse::MovementPricing::DocumentPrice, lines));
    ASSERT_EQ(lines.size(), std::size_t(1));
    EXPECT_EQ(lines[0].article, 200);
}

// At the last purchase price of the line's article and unit, in soles as bought, whatever the document's
// price or currency; a unit never bought is worth 0; a later entry of supplier 233 does not count.
TEST_F(MovementReportTest, LastPurchasePricesValueEachLineInItsOwnUnit)
{
    catalogue(601, 100, 4, March1 - 30, 11.00);
    catalogue(602, 100, 4, March1 - 10, 12.40);
    // Five days later than the 12.40 entry, so 99.00 would win if this supplier were not left out.
    catalogue(ExcludedPurchaseProvider, 100, 4, March1 - 5, 99.00);
    // The rate of 3.5 and the price of 20.00 must leave no trace: the first line is worth 3 x
    // 12.40 = 37.20. The second is in unit 1, which has no catalogue entry, so it comes to 0.
    document(1, "SALIDA", codes::Otra, "ME", 3.5, { { 100, 3, 20.00, 4 }, { 100, 3, 2.00, 1 } });
    document(2, "INGRESO", codes::Otra, "MN", 0, { { 100, 2, 13.00, 4 } });
    warehouse::MovementSelection selection;
    selection.from = March1;
    selection.to = March1 + 30;
    for (const char* direction : { "SALIDA", "INGRESO" }) {
        selection.direction = direction;
        std::vector<warehouse::MovementLine> lines;
        ASSERT_TRUE(warehouse::movementLines(selection, warehouse::MovementPricing::LastPurchase, lines));
        if (selection.direction == "SALIDA") {
            ASSERT_EQ(lines.size(), std::size_t(2));
            EXPECT_EQ(lines[0].price, 12.40);
            EXPECT_EQ(lines[0].amount, 37.20);
            EXPECT_EQ(lines[1].price, 0);
            EXPECT_EQ(lines[1].amount, 0);
        } else {
            ASSERT_EQ(lines.size(), std::size_t(1));
            EXPECT_EQ(lines[0].amount, 24.80);
        }
    }
}

} // namespace
} // namespace vlm::test
