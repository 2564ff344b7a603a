#include "dictionary/engine/write_faults.h"
#include "dictionary/rounding.h"
#include "sales/documents/sale_line_rules.h"
#include "sales/tests/sale_fixture.h"

namespace vlm::test {
namespace {

using Boleta = SaleFixture;

struct TotalsCase {
    const char* name;
    const char* incluye;
    const char* exonerado;
    Real discount;
    Real price; // of one line of one unit; 0: no line left
    Real bi, biog, bioe, descuento, subtot, igv, total;
};

// The totals a boleta's lines come to, kept line by line as they are added and removed.
TEST_F(Boleta, TotalsFollowItsLines)
{
    const TotalsCase cases[] = {
        { "IGV included", "SI", "NO", 0, 118, 100, 100, 0, 0, 100, 18, 118 },
        { "IGV on top", "NO", "NO", 0, 118, 118, 118, 0, 0, 118, 21.24, 139.24 },
        { "exempt with discount", "SI", "SI", 10, 50, 50, 0, 45, 5, 45, 0, 45 },
        { "no lines", "SI", "NO", 0, 0, 0, 0, 0, 0, 0, 0, 0 },
        { "a blank mark is exempt", "SI", "", 0, 50, 50, 0, 50, 0, 50, 0, 50 },
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Long doc = newBoleta();
        editHeader(doc, [&](CabMov& h) {
            h.INCLUYE = c.incluye;
            h.P_DSCTO = c.discount;
        });
        const warehouse::ActionResult added = add(doc, 1, 1, c.price ? c.price : 30, Article, c.exonerado);
        ASSERT_TRUE(added.done()) << added.status.message << added.refusal;
        if (c.price == 0) {
            ASSERT_TRUE(remove(added.lineRecord).done());
        }
        const CabMov h = headerOf(doc);
        const Real got[] = { h.BI, h.BIOG, h.BIOE, h.DESCUENTO, h.SUBTOT, h.IGV, h.TOTAL };
        const Real want[] = { c.bi, c.biog, c.bioe, c.descuento, c.subtot, c.igv, c.total };
        for (std::size_t i = 0; i < std::size(want); ++i)
            EXPECT_TRUE(sameAmount(got[i], want[i])) << "amount " << i << ": " << got[i] << " != " << want[i];
    }
}

// A line's total is its quantity times its price, unrounded; in another currency its total in soles
// is taken at the boleta's rate, to the cent.
TEST_F(Boleta, LinesKeepTheirTotalInSoles)
{
    const struct {
        const char* moneda;
        Real quantity, price, rate, total, totsol;
    } cases[] = {
        { "US", 1, 10.00, 3.4567, 10.00, 34.57 },
        { "MN", 1, 10.00, 3.4567, 10.00, 10.00 },
        { "MN", 3, 3.333, 1, 9.999, 9.999 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moneda);
        const Long doc = newBoleta();
        editHeader(doc, [&](CabMov& h) {
            h.MONCOD = c.moneda;
            h.DOLVEN = c.rate;
        });
        const warehouse::ActionResult r = add(doc, c.quantity, 1, c.price);
        ASSERT_TRUE(r.done());
        EXPECT_DOUBLE_EQ(r.line.TOTAL, c.total);
        EXPECT_DOUBLE_EQ(r.line.TOTSOL, c.totsol);
    }
}

// Each line written records the last sale of its unit with the boleta's date and the line's price, in
// the line's own transaction; a deletion leaves it, and a unit that is not the article's has none.
TEST_F(Boleta, TheLastSaleOfAUnitFollowsTheLinesWritten)
{
    const Long doc = newBoleta(5);
    const warehouse::ActionResult first = add(doc, 1, 2, 30.5);
    ASSERT_TRUE(first.done());
    EXPECT_EQ(lastSale(Article, 2).FECHA, Day1 + 4);
    EXPECT_DOUBLE_EQ(lastSale(Article, 2).PRECIO, 30.5);

    ASSERT_TRUE(change(first.lineRecord, 2, 1, 3.25, sale::Articles[1]).done());
    EXPECT_DOUBLE_EQ(lastSale(sale::Articles[1], 1).PRECIO, 3.25);
    EXPECT_DOUBLE_EQ(lastSale(Article, 2).PRECIO, 30.5) << "the old unit keeps its last sale";

    ASSERT_TRUE(remove(first.lineRecord).done());
    EXPECT_DOUBLE_EQ(lastSale(sale::Articles[1], 1).PRECIO, 3.25);

    const warehouse::ActionResult unknown = add(doc, 1, sale::UnknownUnit, 9);
    EXPECT_TRUE(unknown.done());
    files.equ.clear();
    files.equ.rec.ARTCOD = Article;
    files.equ.rec.UNDCOD = sale::UnknownUnit;
    EXPECT_FALSE(files.equ.get("KeyControl"));
}

// Changing a line returns the old quantity and takes out the new one; deleting returns it; annulling
// returns every line and keeps the lines.
TEST_F(Boleta, StockFollowsChangesDeletionsAndTheAnnulment)
{
    const Long doc = newBoleta();
    const std::int64_t five = add(doc, 5, 1, 2).lineRecord;
    const std::int64_t box = add(doc, 1, 2, 20).lineRecord;
    EXPECT_DOUBLE_EQ(balance().SALACT, Stocked - 17);
    ASSERT_TRUE(change(five, 3, 1, 2).done());
    EXPECT_DOUBLE_EQ(balance().SALACT, Stocked - 15);
    ASSERT_TRUE(change(box, 1, 3, 20).done()); // half a unit
    EXPECT_DOUBLE_EQ(balance().SALACT, Stocked - 3.5);
    EXPECT_DOUBLE_EQ(balance().TOTSAL, 3.5) << "issued quantities keep their fractions";
    ASSERT_TRUE(remove(five).done());
    EXPECT_DOUBLE_EQ(balance().SALACT, Stocked - 0.5);

    const warehouse::ActionResult annulled = sales::annulSale(files, doc, Day1 + 9);
    ASSERT_TRUE(annulled.done());
    EXPECT_DOUBLE_EQ(balance().SALACT, Stocked);
    const CabMov h = headerOf(doc);
    EXPECT_EQ(h.FLGANU, "SI");
    EXPECT_EQ(h.FCHANU, Day1 + 9);
    EXPECT_EQ(warehouse::linesOf(files.stock.det, doc).size(), 1u);
}

// A boleta whose header moves to another warehouse takes its stock along.
TEST_F(Boleta, AWarehouseChangeMovesTheBoletasStock)
{
    const Long doc = newBoleta();
    ASSERT_TRUE(add(doc, 4, 1, 2).done());
    ASSERT_TRUE(add(doc, 1, 2, 20).done());
    const warehouse::ActionResult moved = changeHeader(doc, [](CabMov& h) { h.ALMCOD = warehouses::NotCosting; });
    ASSERT_TRUE(moved.done()) << moved.status.message << moved.refusal;
    EXPECT_DOUBLE_EQ(balance().SALACT, Stocked);
    EXPECT_DOUBLE_EQ(balanceOf(files.stock, warehouses::NotCosting, Article).SALACT, -16);
    EXPECT_DOUBLE_EQ(headerOf(doc).TOTAL, 28);
}

// What a printed or annulled boleta still takes, in the sales texts: its lines are locked either way;
// its header changes after an annulment but not after a print; a printed one may still be annulled.
TEST_F(Boleta, PrintedAndAnnulledBoletasRefuseTheirLines)
{
    const Long printed = newBoleta();
    const std::int64_t printedLine = add(printed, 1, 1, 5).lineRecord;
    editHeader(printed, [](CabMov& h) { h.IMPRESO = "SI"; });
    const Long annulled = newBoleta();
    const std::int64_t annulledLine = add(annulled, 1, 1, 5).lineRecord;
    ASSERT_TRUE(sales::annulSale(files, annulled, Day1).done());
    const KrdexRes before = balance();

    const struct {
        Long doc;
        std::int64_t line;
        const char* message;
    } cases[] = { { printed, printedLine, sales::PrintedSaleMessage },
        { annulled, annulledLine, warehouse::AnnulledMessage } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(add(c.doc, 1, 1, 5).refusal, c.message);
        EXPECT_EQ(change(c.line, 2, 1, 5).refusal, c.message);
        EXPECT_EQ(remove(c.line).refusal, c.message);
        EXPECT_EQ(warehouse::linesOf(files.stock.det, c.doc).size(), 1u);
    }
    EXPECT_TRUE(warehouse::sameBalance(balance(), before));

    EXPECT_EQ(changeHeader(printed, [](CabMov& h) { h.VENCOD = 3; }).refusal, sales::PrintedSaleMessage);
    const warehouse::ActionResult renamed = changeHeader(annulled, [](CabMov& h) { h.VENCOD = 3; });
    EXPECT_TRUE(renamed.done()) << renamed.refusal;
    EXPECT_EQ(headerOf(annulled).VENCOD, 3);

    EXPECT_TRUE(sales::annulSale(files, printed, Day1).done());
    EXPECT_EQ(sales::annulSale(files, annulled, Day1).refusal, warehouse::AnnulledMessage);
    EXPECT_DOUBLE_EQ(balance().SALACT, Stocked);
}

// A factura's lines change only in price; a credit note by items holds nine lines.
TEST_F(Boleta, EachDocumentTypeTakesItsOwnLineChanges)
{
    const Long factura = newBoleta();
    const std::int64_t line = add(factura, 2, 1, 5).lineRecord;
    editHeader(factura, [](CabMov& h) { h.DOCCOD = "FA"; });
    EXPECT_EQ(add(factura, 1, 1, 5).refusal, sales::LineNotTaken);
    EXPECT_EQ(remove(line).refusal, sales::LineNotTaken);
    EXPECT_EQ(change(line, 3, 1, 5).refusal, sales::LineNotTaken);
    const warehouse::ActionResult repriced = change(line, 2, 1, 6);
    ASSERT_TRUE(repriced.done()) << repriced.refusal;
    EXPECT_DOUBLE_EQ(headerOf(factura).TOTAL, 12);

    const Long note = newBoleta();
    editHeader(note, [](CabMov& h) { h.DOCCOD = "NC"; });
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(add(note, 1, 1, 1).done());
    EXPECT_EQ(add(note, 1, 1, 1).refusal, sales::lineLimitMessage(9));
    EXPECT_EQ(warehouse::linesOf(files.stock.det, note).size(), 9u);
}

// Everything a test can see of the store.
struct StoreImage {
    std::vector<CabMov> headers;
    std::vector<DetMov> lines;
    std::vector<KrdexRes> balances;
    std::vector<Equivale> units;
    bool operator==(const StoreImage&) const = default;
};

template <class R> std::vector<R> allOf(File<R>& file)
{
    std::vector<R> all;
    file.set();
    while (file.next())
        all.push_back(file.rec);
    return all;
}

StoreImage imageOf(sales::SaleFiles& files)
{
    return { allOf(files.stock.walk), allOf(files.stock.det), allOf(files.stock.kre), allOf(files.equ) };
}

// Every write of every boleta action fails in turn: the action reports the failure and the store is
// as it was; with no failure the action goes through.
TEST_F(Boleta, AFailingWriteAtAnyStepLeavesNothingOfTheAction)
{
    const Long doc = newBoleta();
    const std::int64_t stored = add(doc, 2, 1, 5, sale::Articles[1]).lineRecord;
    ASSERT_TRUE(add(doc, 1, 2, 40).done());
    const Long later = newBoleta(8); // a later sale of the same article makes a change replay the pair
    ASSERT_TRUE(add(later, 1, 1, 5).done());

    const std::pair<const char*, std::function<warehouse::ActionResult()>> actions[] = {
        { "add", [&] { return add(doc, 3, 2, 41, sale::Articles[2]); } },
        { "change with another article", [&] { return change(stored, 4, 3, 7, Article); } },
        { "delete", [&] { return remove(stored); } },
        { "header", [&] { return changeHeader(doc, [](CabMov& h) { h.FECHA += 10; }); } },
        { "annul", [&] { return sales::annulSale(files, doc, Day1 + 20); } },
    };
    for (const auto& [name, action] : actions) {
        SCOPED_TRACE(name);
        int failing = 1;
        for (;; ++failing) {
            const StoreImage before = imageOf(files);
            failingWriteCountdown() = failing;
            const warehouse::ActionResult r = action();
            const bool reached = failingWriteCountdown() == 0;
            failingWriteCountdown() = 0;
            if (!reached) {
                EXPECT_TRUE(r.done()) << r.status.message << r.refusal;
                break;
            }
            EXPECT_FALSE(r.done()) << "write " << failing;
            EXPECT_FALSE(r.status.message.empty()) << "write " << failing;
            EXPECT_TRUE(imageOf(files) == before) << "write " << failing;
            if (r.done())
                break;
        }
        EXPECT_GT(failing, 2) << "the action writes more than one record";
    }
}

} // namespace
} // namespace vlm::test
