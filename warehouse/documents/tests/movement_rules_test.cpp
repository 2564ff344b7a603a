/*
 * Checks the arithmetic and the classification rules of warehouse documents on records built in
 * memory, with no store opened. Small builders make the headers and lines, and tables of cases
 * pair them with the figures expected. The totals tests send each case through a full
 * recomputation and through a running one, line by line, and hold the two to agree. A running
 * header first goes through recomputeTotals with no lines, which gives it its starting totals. The
 * other tests take line values, locks and stock classification one rule at a time.
 */
#include "dictionary/rounding.h"
#include "warehouse/documents/movement_rules.h"

#include <gtest/gtest.h>
#include <vector>

namespace vlm::warehouse {
namespace {

// Otra is not among the Codes below, so it stands for any transaction that the stock rules do not
// single out.
constexpr Long Venta = 1, Compra = 2, Inventario = 3, Otra = 4;
const StockCodes Codes { Venta, Compra, Inventario };

// The percents are whole figures: 10 means 10 %, not 0.10. The default rate of 0 goes with the
// default currency, MN, whose amounts are not converted; a case in ME must pass its rate, since
// its amount in soles is multiplied by it.
CabMov header(
    const char* incluye, Real pigv, Real discount, const char* doccod = "NI", const char* moneda = "MN", Real rate = 0)
{
    CabMov h;
    h.INCLUYE = incluye;
    h.PIGV = pigv;
    h.P_DSCTO = discount;
    h.DOCCOD = doccod;
    h.MONCOD = moneda;
    h.DOLVEN = rate;
    return h;
}

// Sets only the total and the exempt mark. Quantity and price keep their defaults, so a line made
// here does not suit valueLine, which works the total out from those two.
DetMov line(Real total, const char* exonerado)
{
    DetMov d;
    d.TOTAL = total;
    d.EXONERADO = exonerado;
    return d;
}

// Rows fill this by position, so the order of the members matters. The base bi is before the
// discount, biog and bioe after it: bi = biog + bioe + descuento (150 = 90 + 45 + 15), subtot =
// biog + bioe, and total = subtot + igv.
struct Totals {
    Real bi, biog, bioe, descuento, subtot, igv, total;
};

// The header may carry fractions of a cent while the expected figures are in cents, so each is
// rounded first. With odd cents the exempt part is 3.333 less 7.5 %, or 3.083025, expected as
// 3.08.
void expectTotals(const CabMov& h, const Totals& t)
{
    EXPECT_DOUBLE_EQ(roundCents(h.BI), t.bi);
    EXPECT_DOUBLE_EQ(roundCents(h.BIOG), t.biog);
    EXPECT_DOUBLE_EQ(roundCents(h.BIOE), t.bioe);
    EXPECT_DOUBLE_EQ(roundCents(h.DESCUENTO), t.descuento);
    EXPECT_DOUBLE_EQ(roundCents(h.SUBTOT), t.subtot);
    EXPECT_DOUBLE_EQ(roundCents(h.IGV), t.igv);
    EXPECT_DOUBLE_EQ(roundCents(h.TOTAL), t.total);
}

struct TotalsCase {
    const char* name;
    CabMov header;
    std::vector<DetMov> lines;
    Totals expected;
};

// In the first row 118 / 1.18 gives a taxed base of 100, and the exempt 50 makes 150. The 10 %
// takes 10 and 5, leaving 90 and 45; the IGV is 18 % of the 90 alone, 16.20, so the total is 135 +
// 16.20 = 151.20. In the second row the 118 is itself the base and 21.24 is added to it.
const TotalsCase totalsCases[] = {
    { "taxed and exempt, IGV included, 10 % off", header("SI", 18, 10), { line(118, "NO"), line(50, "SI") },
        { 150, 90, 45, 15, 135, 16.20, 151.20 } },
    { "taxed, IGV not included: the document's percent still applies", header("NO", 18, 0), { line(118, "NO") },
        { 118, 118, 0, 0, 118, 21.24, 139.24 } },
    { "a blank mark is exempt", header("SI", 18, 0), { line(50, "") }, { 50, 0, 50, 0, 50, 0, 50 } },
    { "three lines with odd cents", header("SI", 18, 7.5), { line(10.01, "NO"), line(3.333, "SI"), line(99.99, "NO") },
        { 96.55, 86.23, 3.08, 7.24, 89.31, 15.52, 104.83 } },
};

TEST(HeaderTotals, FullRecomputationFromTheLines)
{
    for (const auto& c : totalsCases) {
        SCOPED_TRACE(c.name);
        CabMov h = c.header;
        recomputeTotals(h, c.lines);
        expectTotals(h, c.expected);
    }
}

TEST(HeaderTotals, LinesAddedOneByOneOrTakenOutAgreeWithTheFullRecomputation)
{
    for (const auto& c : totalsCases) {
        SCOPED_TRACE(c.name);
        CabMov running = c.header;
        recomputeTotals(running, {});
        for (const DetMov& l : c.lines)
            applyLineToTotals(running, l, +1);
        CabMov full = c.header;
        recomputeTotals(full, c.lines);
        EXPECT_TRUE(sameTotals(running, full));

        // Taking out the first line must leave what the remaining lines give by themselves. In the
        // cases with a single line nothing remains, and the running totals must come back to those
        // of an empty document.
        applyLineToTotals(running, c.lines.front(), -1);
        recomputeTotals(full, std::vector<DetMov>(c.lines.begin() + 1, c.lines.end()));
        EXPECT_TRUE(sameTotals(running, full));
    }
}

// An exempt base is kept unrounded: a line of 0.001 x 5 leaves half a cent, and a large line added and
// taken out again leaves binary residue that rounds the running figure to the other cent.
TEST(HeaderTotals, AHalfCentLeftByALineTakenOutStillAgreesWithTheFullRecomputation)
{
    const CabMov h = header("SI", 18, 0);
    const DetMov small = line(0.001 * 5, "SI");
    const DetMov large = line(118, "SI");
    CabMov running = h;
    recomputeTotals(running, {});
    applyLineToTotals(running, small, +1);
    applyLineToTotals(running, large, +1);
    applyLineToTotals(running, large, -1);
    CabMov full = h;
    recomputeTotals(full, std::vector<DetMov> { small });
    // Guards the premise of the test: if the two totals agreed as plain amounts, the sameTotals
    // check below would pass without having met any residue.
    ASSERT_FALSE(sameAmount(running.TOTAL, full.TOTAL)) << "the residue no longer crosses the rounding";
    EXPECT_TRUE(sameTotals(running, full));

    // The other side of the tolerance: one whole cent in a single figure is a real difference and
    // must be told apart.
    CabMov apart = full;
    apart.BI += 0.01;
    EXPECT_FALSE(sameTotals(apart, full));
}

// The residue a large line leaves when taken out again must not move the discount across a cent: 2.95
// at 10 % off is 0.295, a discount of 0.30, however the base of 2.95 was reached.
TEST(HeaderTotals, ADiscountIsTheSameWhateverLinesCameAndWentBefore)
{
    const CabMov h = header("SI", 18, 10);
    const DetMov kept = line(0.25 * 11.80, "SI");
    // Each size leaves its own binary residue once added and taken out, so one size that happened
    // to cancel exactly would not hide a discount that depends on the history.
    for (const Real large : { 3 * 118.0, 35 * 118.0, 1.75 * 118.0, 10 * 118.0 }) {
        SCOPED_TRACE(large);
        CabMov running = h;
        recomputeTotals(running, {});
        applyLineToTotals(running, line(large, "SI"), +1);
        applyLineToTotals(running, kept, +1);
        applyLineToTotals(running, line(large, "SI"), -1);
        CabMov full = h;
        recomputeTotals(full, std::vector<DetMov> { kept });
        // Compared exactly, without rounding first: the header must hold the discount already at
        // the cent. The total is then 2.95 - 0.30 = 2.65.
        EXPECT_EQ(running.DESCUENTO, 0.30);
        EXPECT_EQ(full.DESCUENTO, 0.30);
        EXPECT_TRUE(sameTotals(running, full));
        EXPECT_TRUE(sameAmount(running.TOTAL, 2.65));
    }
}

TEST(LineValues, AmountsInTheDocumentsCurrencyAndInSoles)
{
    struct Case {
        const char* moneda;
        Real rate;
        Real total, totsol;
    };
    // 3 x 10.25 = 30.75 in either currency. In ME the soles are 30.75 x 3.333 = 102.48975, kept as
    // 102.49; in MN the rate is ignored even though the header carries one.
    const Case cases[] = { { "ME", 3.333, 30.75, 102.49 }, { "MN", 3.333, 30.75, 30.75 } };
    for (const auto& c : cases) {
        DetMov d;
        d.CANTID = 3;
        d.PRECIO = 10.25;
        valueLine(header("SI", 18, 0, "NI", c.moneda, c.rate), d);
        EXPECT_DOUBLE_EQ(d.TOTAL, c.total) << c.moneda;
        EXPECT_DOUBLE_EQ(d.TOTSOL, c.totsol) << c.moneda;
    }
}

TEST(LineValues, TheCountedValueIsInSolesAndNetOfTheIgvOfASuppliersInvoice)
{
    struct Case {
        const char* name;
        CabMov header;
        const char* exonerado;
        Real value;
    };
    // The IGV comes off only when the document is an FA, its prices include the tax and the line
    // is not exempt: 118 / 1.18 = 100. Conversion applies as well, so at 3.00 that line counts
    // 300, and 354 when the IGV was not included.
    const Case cases[] = {
        { "invoice with IGV included", header("SI", 18, 0, "FA"), "NO", 100.00 },
        { "any other document keeps its amount", header("SI", 18, 0, "NI"), "NO", 118.00 },
        { "an exempt line of an invoice", header("SI", 18, 0, "FA"), "SI", 118.00 },
        { "dollar invoice, IGV included", header("SI", 18, 0, "FA", "ME", 3.00), "NO", 300.00 },
        { "dollar invoice, IGV not included", header("NO", 18, 0, "FA", "ME", 3.00), "NO", 354.00 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(countedLineValue(c.header, line(118, c.exonerado)), c.value) << c.name;
}

TEST(LineValues, BaseQuantityIsTheQuantityTimesTheFactorToTheThousandth)
{
    struct Case {
        Real quantity, factor, base;
    };
    // Half a thousandth goes up: 0.001 x 0.5 = 0.0005 becomes 0.001, so a tiny movement does not
    // vanish. A factor of 0 gives 0, not the bare quantity.
    const Case cases[]
        = { { 3, 12, 36 }, { 3, 0, 0 }, { 0.001, 0.5, 0.001 }, { 2.999, 1, 2.999 }, { 1.0005, 1, 1.001 } };
    for (const auto& c : cases) {
        DetMov d;
        d.CANTID = c.quantity;
        d.EQUIVALENCIA = c.factor;
        EXPECT_DOUBLE_EQ(baseQuantity(d), c.base) << c.quantity << " x " << c.factor;
    }
}

TEST(Locks, PrintedAndAnnulledDocumentsRefuseChanges)
{
    struct Case {
        const char* impreso;
        const char* flganu;
        std::optional<std::string> message;
    };
    // When both marks are set the printed message wins. Blank marks lock nothing.
    const Case cases[] = { { "NO", "NO", std::nullopt }, { "SI", "NO", PrintedMessage },
        { "NO", "SI", AnnulledMessage }, { "SI", "SI", PrintedMessage }, { "", "", std::nullopt } };
    for (const auto& c : cases) {
        CabMov h;
        h.IMPRESO = c.impreso;
        h.FLGANU = c.flganu;
        EXPECT_EQ(lockMessage(h), c.message) << c.impreso << "/" << c.flganu;
    }
}

TEST(StockScan, WhichMovementsCountAndWhichWayTheyMove)
{
    struct Case {
        const char* name;
        Long tracod;
        const char* tipmov;
        const char* doccod;
        const char* flganu;
        bool passedOver, counts;
        int direction;
    };
    // The three answers are separate. A sale or purchase without direction is passed over, while
    // the same blank under Otra still counts with direction 0. An annulled document or an FA
    // carrying a stock-out is not passed over, yet does not count, and still reports its
    // direction.
    const Case cases[] = {
        { "credit note under sales, no direction", Venta, "", "NC", "NO", true, false, 0 },
        { "purchase kept as a document only", Compra, "", "FA", "NO", true, false, 0 },
        { "annulled stock-in", Otra, "INGRESO", "NI", "SI", false, false, 1 },
        { "invoice carrying a stock-out", Venta, "SALIDA", "FA", "NO", false, false, -1 },
        { "receipt with a stock-out", Venta, "SALIDA", "BV", "NO", false, true, -1 },
        { "stock-out under any other transaction", Otra, "SALIDA", "NS", "NO", false, true, -1 },
        { "supplier's invoice coming in", Compra, "INGRESO", "FA", "NO", false, true, 1 },
        { "a kind that is neither in nor out", Otra, "TRASLADO", "NI", "NO", false, true, 0 },
        { "no direction under another transaction", Otra, "", "NI", "NO", false, true, 0 },
    };
    for (const auto& c : cases) {
        CabMov h;
        h.TRACOD = c.tracod;
        h.TIPMOV = c.tipmov;
        h.DOCCOD = c.doccod;
        h.FLGANU = c.flganu;
        EXPECT_EQ(passedOverByScan(h, Codes), c.passedOver) << c.name;
        EXPECT_EQ(countsForStock(h, Codes), c.counts) << c.name;
        EXPECT_EQ(stockDirection(h), c.direction) << c.name;
    }
}

TEST(StockScan, OnlyPurchasesAndAdjustmentsIntoACostingWarehouseAreCosted)
{
    struct Case {
        Long tracod;
        bool costing, costed;
    };
    // Both conditions are needed: the transaction must be a purchase or an adjustment, and the
    // warehouse must be a costing one.
    const Case cases[] = { { Compra, true, true }, { Inventario, true, true }, { Otra, true, false },
        { Venta, true, false }, { Compra, false, false } };
    for (const auto& c : cases) {
        CabMov h;
        h.TRACOD = c.tracod;
        EXPECT_EQ(costedInflow(h, c.costing, Codes), c.costed) << c.tracod << "/" << c.costing;
    }
}

} // namespace
} // namespace vlm::warehouse
