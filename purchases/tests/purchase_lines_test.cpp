/*
 * Follows purchase lines and headers through the purchase actions and checks what reaches the
 * stored line, the header totals, the stock balance, the supplier catalogue and the price list.
 * Two table tests first check the price and value formulas on headers held in memory. The rest
 * write through the fixture and read the records back, including after refusals and after writes
 * made to fail. Most figures come from one line of 10 units at 11.80, which is 118.00 with IGV and
 * 100.00 without.
 */
#include "dictionary/engine/write_faults.h"
#include "dictionary/rounding.h"
#include "purchases/tests/purchase_fixture.h"

#include <functional>
#include <utility>
#include <vector>

namespace vlm::test {
namespace {

using warehouses::Costing;
using warehouses::NotCosting;

CabMov purchaseHeader(const char* doccod, const char* incluye, const char* moncod = "MN", Real rate = 0)
{
    CabMov h = header(1, 0, "INGRESO", codes::Compra, Costing, doccod);
    h.INCLUYE = incluye;
    h.MONCOD = moncod;
    h.DOLVEN = rate;
    return h;
}

TEST(SuggestedSalePrice, MarksTheNetCostUpByTheMarginAndAddsTheTaxBack)
{
    // The first case goes 11.80 / 1.18 = 10.00 net, 10.00 / 0.80 = 12.50 with the margin, and
    // 12.50 x 1.18 = 14.75 with the tax. The second starts from 10.00, already net, and ends at
    // the same price. In dollars 4.00 x 3.5 = 14.00, and 14.00 / 0.80 = 17.50, as the tax taken
    // out and put back cancels.
    struct Case {
        const char* name;
        CabMov header;
        Real price;
        const char* exonerado;
        Real margin;
        std::optional<Real> expected;
    } const cases[] = {
        { "IGV included, taxed", purchaseHeader("FA", "SI"), 11.80, "NO", 20, 14.75 },
        { "IGV not included, taxed", purchaseHeader("FA", "NO"), 10.00, "NO", 20, 14.75 },
        { "exempt: no tax taken out or added", purchaseHeader("FA", "SI"), 10.00, "SI", 20, 12.50 },
        { "a blank flag is taxed for the price", purchaseHeader("FA", "SI"), 11.80, "", 20, 14.75 },
        { "a dollar cost is taken in soles at the rate", purchaseHeader("FA", "SI", "ME", 3.5), 4.00, "NO", 20, 17.50 },
        { "no margin", purchaseHeader("BV", "SI"), 11.80, "NO", 0, 11.80 },
        { "a margin of 100 % gives no price", purchaseHeader("FA", "SI"), 11.80, "NO", 100, std::nullopt },
        { "nor does one above, never a negative price", purchaseHeader("FA", "SI"), 11.80, "NO", 120, std::nullopt },
    };
    for (const Case& c : cases) {
        const auto price = purchases::suggestedSalePrice(c.header, c.price, c.exonerado, c.margin);
        // This ends the test when only one side has a price, so the values are compared only when
        // both exist.
        ASSERT_EQ(price.has_value(), c.expected.has_value()) << c.name;
        if (price) {
            EXPECT_DOUBLE_EQ(*price, *c.expected) << c.name;
        }
    }
}

TEST(PurchaseLineValue, TakesTheIncludedIgvOutOfATaxedFacturaLineOnly)
{
    // The line is worth 10 x 11.80 = 118.00, and 118.00 / 1.18 = 100.00 where the IGV comes out.
    // In dollars it is 118.00 x 3.45 = 407.10, and 407.10 / 1.18 = 345.00. A blank flag counts as
    // exempt here, although the suggested price treats it as taxed.
    struct Case {
        const char* name;
        CabMov header;
        const char* exonerado;
        Real totsol;
    } const cases[] = {
        { "factura with IGV included", purchaseHeader("FA", "SI"), "NO", 100.00 },
        { "boleta keeps the IGV its prices include", purchaseHeader("BV", "SI"), "NO", 118.00 },
        { "prices without IGV", purchaseHeader("FA", "NO"), "NO", 118.00 },
        { "exempt line", purchaseHeader("FA", "SI"), "SI", 118.00 },
        { "a blank flag is exempt for the value", purchaseHeader("FA", "SI"), "", 118.00 },
        { "dollars at the rate, then the IGV out", purchaseHeader("FA", "SI", "ME", 3.45), "NO", 345.00 },
    };
    for (const Case& c : cases) {
        DetMov d;
        d.CANTID = 10;
        d.PRECIO = 11.80;
        d.EXONERADO = c.exonerado;
        purchases::valuePurchaseLine(c.header, d);
        // TOTAL stays quantity times price in the document's currency; the rate and the removal of
        // the IGV show only in TOTSOL.
        EXPECT_DOUBLE_EQ(d.TOTAL, 10 * 11.80) << c.name;
        EXPECT_DOUBLE_EQ(d.TOTSOL, c.totsol) << c.name;
    }
}

using PurchaseLines = PurchaseFixture;

TEST_F(PurchaseLines, ANewLinePostsTotalsStockCatalogueAndAMissingPrice)
{
    const Long p = purchase();
    const auto r = add(p, Taxed, 10, 11.80);
    // The cost handed back includes the IGV, and so does the catalogue's PRESOL below, while the
    // stock is valued at the net 10.00.
    EXPECT_DOUBLE_EQ(r.pricing.cost, 11.80);
    EXPECT_EQ(r.pricing.salePrice, 14.75);
    EXPECT_EQ(r.pricing.articleName, "ARTICULO 10");
    EXPECT_DOUBLE_EQ(storedLine(r.action.lineRecord).TOTSOL, 100.00);

    const CabMov h = headerOf(p);
    EXPECT_DOUBLE_EQ(h.BI, 100.00);
    EXPECT_DOUBLE_EQ(h.BIOG, 100.00);
    EXPECT_DOUBLE_EQ(h.IGV, 18.00);
    EXPECT_DOUBLE_EQ(h.TOTAL, 118.00);

    const KrdexRes b = balance();
    EXPECT_DOUBLE_EQ(b.SALACT, 10);
    EXPECT_DOUBLE_EQ(b.COSPRO, 10.00);
    EXPECT_DOUBLE_EQ(b.TOTVAL, 100.00);

    const auto cat = catalogue();
    ASSERT_TRUE(cat);
    EXPECT_DOUBLE_EQ(cat->PRESOL, 11.80);
    EXPECT_EQ(cat->ARTNOM, "ARTICULO 10");
    const auto pre = price();
    ASSERT_TRUE(pre);
    EXPECT_DOUBLE_EQ(pre->PRECIO, 14.75);
    EXPECT_EQ(pre->MARCA, "NO");
    EXPECT_EQ(pre->IMPRIME, "NO");
    EXPECT_EQ(pre->MONCOD, "MN");
    EXPECT_EQ(pre->LINCOD2, "X20");
}

TEST_F(PurchaseLines, AnInflowAveragesInACostedWarehouseOnly)
{
    // 5 units at 9.00 and 10 at 10.00 are worth 145.00, and 145.00 / 15 rounds to 9.67. The
    // balance is then valued at the rounded average, 15 x 9.67 = 145.05, and not at the sum of the
    // two purchases.
    add(purchase(), Taxed, 5, 9.00 * 1.18);
    add(purchase(Costing, 2), Taxed, 10, 11.80);
    const KrdexRes costed = balance();
    EXPECT_DOUBLE_EQ(costed.SALACT, 15);
    EXPECT_DOUBLE_EQ(costed.COSPRO, 9.67);
    EXPECT_DOUBLE_EQ(costed.TOTVAL, 145.05);

    add(purchase(NotCosting), Taxed, 10, 11.80);
    const KrdexRes uncosted = balance(Taxed, NotCosting);
    EXPECT_DOUBLE_EQ(uncosted.SALACT, 10);
    EXPECT_DOUBLE_EQ(uncosted.COSPRO, 0);
    EXPECT_DOUBLE_EQ(uncosted.TOTVAL, 0);
}

TEST_F(PurchaseLines, AnExistingPriceIsKeptAndAFullMarginAddsNone)
{
    // The price must be in the list before the line is added, otherwise the action would put in
    // its own 14.75.
    setPrice(Taxed, 20.00);
    const Long p = purchase();
    add(p, Taxed, 10, 11.80);
    EXPECT_DOUBLE_EQ(price()->PRECIO, 20.00);

    const auto full = add(p, AtFullMargin, 1, 11.80);
    EXPECT_FALSE(full.pricing.salePrice);
    EXPECT_FALSE(price(AtFullMargin));
    EXPECT_TRUE(catalogue(AtFullMargin)) << "the cost is kept whatever the margin";
}

TEST_F(PurchaseLines, AnotherTransactionPostsStockButLeavesCatalogueAndPrices)
{
    const Long p = purchase(Costing, 1, codes::Inventario);
    add(p, Taxed, 10, 11.80);
    EXPECT_DOUBLE_EQ(balance().SALACT, 10);
    EXPECT_DOUBLE_EQ(headerOf(p).TOTAL, 118.00);
    EXPECT_FALSE(catalogue());
    EXPECT_FALSE(price());
}

TEST_F(PurchaseLines, AChangedLineMovesTotalsAndBalanceAndRepricesTheCatalogue)
{
    const Long p = purchase();
    const auto first = add(p, Taxed, 10, 11.80);
    // Without IGV the unit costs 16.6667, so 12 units make 200.00 in the header. The stock takes
    // the cost rounded to 16.67, which is why its value below is 12 x 16.67 = 200.04.
    const auto changed = change(first.action.lineRecord, Taxed, 12, 19.6666666666667);
    ASSERT_TRUE(changed.done()) << changed.action.status.message;

    const CabMov h = headerOf(p);
    EXPECT_NEAR(h.BI, 200.00, 0.005);
    EXPECT_NEAR(h.BIOG, 200.00, 0.005);
    // BIOG is only near 200.00, so the expected tax is worked out from the stored base and not
    // written as a fixed figure.
    EXPECT_DOUBLE_EQ(h.IGV, roundCents(h.BIOG * 0.18));
    EXPECT_DOUBLE_EQ(h.TOTAL, h.SUBTOT + h.IGV);
    const KrdexRes b = balance();
    EXPECT_DOUBLE_EQ(b.TOTING, 12);
    EXPECT_DOUBLE_EQ(b.SALACT, 12);
    EXPECT_DOUBLE_EQ(b.TOTVAL, 200.04); // 12 at 16.67
    EXPECT_DOUBLE_EQ(catalogue()->PRESOL, 19.67);
    EXPECT_DOUBLE_EQ(price()->PRECIO, 14.75) << "an existing price stays";
}

TEST_F(PurchaseLines, AChangeOfArticleReversesTheOldBalanceAndCreatesTheNew)
{
    const Long p = purchase();
    const auto first = add(p, Taxed, 10, 11.80);
    // One change has to do both halves: take the 10 units and their value off the old article, and
    // open a balance, a catalogue row and a price for the new one.
    ASSERT_TRUE(change(first.action.lineRecord, Other, 10, 11.80).done());
    EXPECT_DOUBLE_EQ(balance(Taxed).SALACT, 0);
    EXPECT_DOUBLE_EQ(balance(Taxed).TOTVAL, 0);
    EXPECT_DOUBLE_EQ(balance(Other).SALACT, 10);
    EXPECT_DOUBLE_EQ(balance(Other).TOTVAL, 100.00);
    EXPECT_TRUE(catalogue(Other));
    EXPECT_TRUE(price(Other));
}

TEST_F(PurchaseLines, ADeletedLineLeavesTheCatalogueAndPricesAsTheyWere)
{
    const Long p = purchase();
    add(p, Taxed, 5, 9.00 * 1.18);
    const auto second = add(p, Taxed, 10, 11.80);
    // The average returns to 9.00 because only the first line is left, and the total to 5 x 9.00 x
    // 1.18 = 53.10.
    ASSERT_TRUE(remove(second.action.lineRecord).done());
    EXPECT_DOUBLE_EQ(balance().SALACT, 5);
    EXPECT_DOUBLE_EQ(balance().COSPRO, 9.00);
    EXPECT_DOUBLE_EQ(headerOf(p).TOTAL, 53.10);
    EXPECT_DOUBLE_EQ(catalogue()->PRESOL, 11.80) << "the last line processed stays in the catalogue";
    EXPECT_TRUE(price());
}

TEST_F(PurchaseLines, AFactorZeroMovesTheValueButNoQuantity)
{
    add(purchase(), Taxed, 5, 9.00 * 1.18);
    // Quantity is multiplied by the factor, so 10 x 0 brings in no units, but the line's 100.00
    // still joins the 45.00 in stock.
    add(purchase(Costing, 2), Taxed, 10, 11.80, 0);
    const KrdexRes b = balance();
    EXPECT_DOUBLE_EQ(b.SALACT, 5);
    EXPECT_DOUBLE_EQ(b.COSPRO, 29.00); // (45 + 100) / 5
}

TEST_F(PurchaseLines, APrintedOrAnnulledPurchaseRefusesEveryAction)
{
    // Each mark is tried on a purchase of its own, written while the header is still open for
    // lines.
    for (const char* mark : { "IMPRESO", "FLGANU" }) {
        SCOPED_TRACE(mark);
        const Long p = purchase();
        const auto first = add(p, Taxed, 1, 11.80);
        const auto saved = catalogue();
        // The mark is written straight into the header record, not through a purchase action.
        File<CabMov> h;
        ASSERT_TRUE(h.open());
        h.rec.NROMOV = p;
        ASSERT_TRUE(h.get("CabMov01"));
        (std::string(mark) == "IMPRESO" ? h.rec.IMPRESO : h.rec.FLGANU) = "SI";
        ASSERT_TRUE(h.put());

        // The fixture's add would fail the test here, because it expects the line to be accepted.
        const auto added = purchases::addPurchaseLine(files, lineOf(p, Other, 1, 1));
        EXPECT_FALSE(added.done());
        EXPECT_FALSE(added.action.refusal.empty());
        EXPECT_FALSE(change(first.action.lineRecord, Taxed, 3, 50).done());
        EXPECT_FALSE(remove(first.action.lineRecord).done());
        EXPECT_FALSE(changeHeader(p, [](CabMov& c) { c.DOCCOD = "BV"; }).done());
        EXPECT_FALSE(catalogue(Other));
        // The refused change asked for a price of 50, so an unchanged cost shows that the
        // catalogue was not touched before the refusal.
        EXPECT_DOUBLE_EQ(catalogue()->PRESOL, saved->PRESOL);
        EXPECT_DOUBLE_EQ(storedLine(first.action.lineRecord).CANTID, 1);
    }
}

TEST_F(PurchaseLines, AWriteFailingAnywhereInAnActionLeavesNothingOfIt)
{
    const Long p = purchase();
    add(p, Taxed, 5, 9.00 * 1.18);
    const KrdexRes before = balance();
    const double totalBefore = headerOf(p).TOTAL;
    // Line, header, balance, catalogue, price row: each write in turn fails.
    for (int failing = 1; failing <= 5; ++failing) {
        SCOPED_TRACE(failing);
        // A countdown of n makes the n-th write fail. The article has no balance, catalogue or
        // price row yet, so the action has five records to write, and it is set back to 0 before
        // the checks.
        failingWriteCountdown() = failing;
        const auto r = purchases::addPurchaseLine(files, lineOf(p, Other, 10, 11.80));
        failingWriteCountdown() = 0;
        EXPECT_FALSE(r.done());
        EXPECT_DOUBLE_EQ(headerOf(p).TOTAL, totalBefore);
        // The balance of the article already in stock must also come through the failed action
        // unchanged.
        EXPECT_TRUE(warehouse::sameBalance(balance(), before));
        EXPECT_DOUBLE_EQ(balance(Other).SALACT, 0);
        EXPECT_FALSE(catalogue(Other));
        EXPECT_FALSE(price(Other));
    }
}

// Every record of the files a purchase action writes, where it stands.
struct PurchaseStoreImage {
    // Records are kept with their position, so a record put back in another place counts as a
    // difference, and so does one left over.
    template <class R> using Records = std::vector<std::pair<std::int64_t, R>>;
    Records<CabMov> headers;
    Records<DetMov> lines;
    Records<KrdexRes> balances;
    Records<Catalogo> catalogue;
    Records<Precios> prices;

    static PurchaseStoreImage taken()
    {
        PurchaseStoreImage image;
        image.read(image.headers);
        image.read(image.lines);
        image.read(image.balances);
        image.read(image.catalogue);
        image.read(image.prices);
        return image;
    }
    bool operator==(const PurchaseStoreImage&) const = default;

private:
    template <class R> void read(Records<R>& into)
    {
        // Reading through a file of its own leaves the record buffers of the fixture's files as
        // they are.
        File<R> f;
        ASSERT_TRUE(f.open());
        f.set();
        while (f.next())
            into.emplace_back(f.currentRecord(), f.rec);
    }
};

TEST_F(PurchaseLines, EveryActionMeetingAFailingWriteAtAnyPointLeavesEveryFileAsItWas)
{
    const Long p = purchase();
    const auto first = add(p, Taxed, 5, 11.80);
    add(p, Exempt, 2, 10.00);
    add(purchase(Costing, 2), Taxed, 3, 12.00); // a later movement: the first purchase's pairs are recomputed
    // The cases run one after another on the same store, and the last pass of each succeeds and
    // stays. The deleted line is therefore the one already changed to another article, and the
    // header moves with the lines that are left.
    struct Case {
        const char* name;
        std::function<bool()> action;
    } const cases[] = {
        { "a new line", [&] { return purchases::addPurchaseLine(files, lineOf(p, Other, 10, 11.80)).done(); } },
        { "a changed line", [&] { return change(first.action.lineRecord, Other, 4, 20.00).done(); } },
        { "a deleted line", [&] { return remove(first.action.lineRecord).done(); } },
        { "a header moved to another warehouse and currency",
            [&] {
                return changeHeader(p, [](CabMov& c) {
                    c.ALMCOD = NotCosting;
                    c.MONCOD = "ME";
                    c.DOLVEN = 3.5;
                }).done();
            } },
    };
    for (const Case& c : cases) {
        // Taken again for each case, because the case before it ended with a completed action.
        const PurchaseStoreImage before = PurchaseStoreImage::taken();
        // The n-th write fails, for every n until the action writes fewer than n times and is done.
        for (int failing = 1;; ++failing) {
            SCOPED_TRACE(std::string(c.name) + ", write " + std::to_string(failing) + " failing");
            failingWriteCountdown() = failing;
            const bool done = c.action();
            // The countdown reaches 0 only if the failing write was met, so it must be read before
            // the reset. A count left over means that the action needed fewer than n writes and
            // ran to its end.
            const bool failed = failingWriteCountdown() == 0;
            failingWriteCountdown() = 0;
            if (!failed) {
                EXPECT_TRUE(done);
                // Ending with n = 3 means two writes went through, the fewest accepted here; an
                // action that ended sooner would hardly have tested the undoing of earlier writes.
                EXPECT_GT(failing, 2) << "every action writes more than one record";
                break;
            }
            EXPECT_FALSE(done);
            EXPECT_TRUE(PurchaseStoreImage::taken() == before);
        }
    }
}

TEST_F(PurchaseLines, AChangedHeaderRewritesEveryLineAndTheStockFollows)
{
    const Long p = purchase();
    const auto taxed = add(p, Taxed, 10, 11.80);
    // A boleta keeps the IGV in its line value, so the line and the stock go from 100.00 to 118.00
    // while the header's base remains 100.00.
    ASSERT_TRUE(changeHeader(p, [](CabMov& c) { c.DOCCOD = "BV"; }).done());
    EXPECT_DOUBLE_EQ(storedLine(taxed.action.lineRecord).TOTSOL, 118.00);
    CabMov h = headerOf(p);
    EXPECT_DOUBLE_EQ(h.BI, 100.00) << "the totals do not depend on the document type";
    EXPECT_DOUBLE_EQ(h.TOTAL, 118.00);
    EXPECT_DOUBLE_EQ(balance().TOTVAL, 118.00) << "the stock takes the line's new value";

    ASSERT_TRUE(changeHeader(p, [](CabMov& c) {
        c.DOCCOD = "FA";
        c.MONCOD = "ME";
        c.DOLVEN = 3.5;
    }).done());
    // 118.00 dollars at 3.5 are 413.00 in soles, and 413.00 / 1.18 = 350.00, or 35.00 a unit. The
    // catalogue keeps the IGV: 11.80 in dollars and 11.80 x 3.5 = 41.30 in soles.
    EXPECT_DOUBLE_EQ(storedLine(taxed.action.lineRecord).TOTSOL, 350.00);
    EXPECT_DOUBLE_EQ(balance().COSPRO, 35.00) << "a rate change moves the stock value";
    EXPECT_DOUBLE_EQ(balance().TOTVAL, 350.00);
    EXPECT_DOUBLE_EQ(catalogue()->PREDOL, 11.80);
    EXPECT_DOUBLE_EQ(catalogue()->PRESOL, 41.30);

    // Only the quantity is checked in the new warehouse, since that one carries no cost.
    ASSERT_TRUE(changeHeader(p, [](CabMov& c) { c.ALMCOD = NotCosting; }).done());
    EXPECT_DOUBLE_EQ(balance().SALACT, 0);
    EXPECT_DOUBLE_EQ(balance(Taxed, NotCosting).SALACT, 10) << "a warehouse change takes the stock along";
}

TEST_F(PurchaseLines, AHeaderRewriteAddsMissingPricesUnmarkedAndRecostsTheCatalogue)
{
    const Long p = purchase();
    add(p, Taxed, 10, 11.80);
    add(p, Exempt, 2, 10.00);
    // This lookup also leaves the exempt article's row current in files.pre, and that is the row
    // the next line removes. Another read of files.pre between the two would make it remove a
    // different one.
    ASSERT_TRUE(price(Exempt));
    ASSERT_TRUE(files.pre.remove());
    ASSERT_TRUE(changeHeader(p, [](CabMov& c) { c.INCLUYE = "NO"; }).done());

    const auto added = price(Exempt);
    ASSERT_TRUE(added);
    // A price added by a header rewrite has a blank MARCA, whereas one added by a new line has NO.
    EXPECT_EQ(added->MARCA, "");
    // The exempt article has no tax in its price: 10.00 / 0.80 = 12.50.
    EXPECT_DOUBLE_EQ(added->PRECIO, 12.50);
    EXPECT_DOUBLE_EQ(price()->PRECIO, 14.75) << "an existing price stays";
    EXPECT_DOUBLE_EQ(catalogue()->PRESOL, 13.92) << "11.80 without IGV included costs 11.80 plus 18 %";
    const CabMov h = headerOf(p);
    // The taxed line now counts in full, 118.00, and the exempt one adds 20.00. The IGV comes from
    // the taxed part alone: 118.00 x 0.18 = 21.24.
    EXPECT_DOUBLE_EQ(h.BI, 138.00);
    EXPECT_DOUBLE_EQ(h.BIOG, 118.00);
    EXPECT_DOUBLE_EQ(h.BIOE, 20.00);
    EXPECT_DOUBLE_EQ(h.IGV, 21.24);
}

TEST_F(PurchaseLines, AHeaderWithoutLinesEndsWithTotalsZero)
{
    const Long p = purchase();
    const auto only = add(p, Taxed, 10, 11.80);
    ASSERT_TRUE(remove(only.action.lineRecord).done());
    // With no lines left to rewrite, the change must still succeed, and the discount must leave
    // the totals at zero.
    ASSERT_TRUE(changeHeader(p, [](CabMov& c) { c.P_DSCTO = 10; }).done());
    const CabMov h = headerOf(p);
    EXPECT_DOUBLE_EQ(h.BI, 0);
    EXPECT_DOUBLE_EQ(h.TOTAL, 0);
}

} // namespace
} // namespace vlm::test
