/*
 * Gives each test a fresh stock store and short calls that write purchases through the purchase
 * actions and read back what they left. A test takes a number from purchase, hands it to add, and
 * uses the line record in the result for change, remove and storedLine. The helpers share one set
 * of open files, so a read overwrites the buffer filled by the read before it on the same file.
 * The readers return copies, which stay valid across later calls.
 */
#include "purchases/tests/purchase_fixture.h"

namespace vlm::test {

namespace {

// Seeded articles, purchase lines and price keys all take their product line from here, so price
// finds a row only while the three agree.
const char* lineOfArticle(Long article)
{
    return article == PurchaseFixture::AtFullMargin ? "B99" : "A20";
}

} // namespace

void PurchaseFixture::SetUp()
{
    // The store comes before the files are opened, and TearDown closes the files before it drops
    // the store.
    store_ = std::make_unique<StockTestStore>();
    store_->addWarehouses();
    files.stock.codes = testCodes();
    ASSERT_TRUE(files.open());
    // A margin is a share of the sale price: at 20 a net cost of 10.00 gives 10.00 / 0.80 = 12.50,
    // while 100 leaves nothing to divide by.
    const std::tuple<const char*, const char*, Real> lines[] = { { "A20", "X20", 20 }, { "B99", "Y99", 100 } };
    for (const auto& [code, second, margin] : lines) {
        files.lin.clear();
        files.lin.rec.LINCOD = code;
        files.lin.rec.LINCOD2 = second;
        files.lin.rec.LINNOM = std::string("LINEA ") + code;
        files.lin.rec.PORUTI = margin;
        ASSERT_TRUE(files.lin.add());
    }
    for (Long article : { Taxed, Exempt, AtFullMargin, Other }) {
        files.art.clear();
        files.art.rec.ARTCOD = article;
        files.art.rec.ARTNOM = "ARTICULO " + std::to_string(article);
        files.art.rec.LINCOD = lineOfArticle(article);
        files.art.rec.EXONERADO = article == Exempt ? "SI" : "NO";
        ASSERT_TRUE(files.art.add());
    }
}

void PurchaseFixture::TearDown()
{
    files.close();
    store_.reset();
}

Long PurchaseFixture::purchase(Long warehouse, int day, Long tracod)
{
    // GoogleTest makes a new fixture object for each test, so numbering starts again at 1.
    const Long nromov = ++last_;
    // Days count from 1: day 1 is Day1 itself and day 2 is 2 March 2024.
    CabMov h = header(nromov, Day1 + day - 1, "INGRESO", tracod, warehouse, "FA");
    h.CONCOD = Supplier + 0.9; // a real code: its whole part names the supplier
    h.DOLVEN = 3.45;
    addHeader(files.stock, h);
    return nromov;
}

CabMov PurchaseFixture::headerOf(Long nromov)
{
    files.stock.cab.clear();
    files.stock.cab.rec.NROMOV = nromov;
    EXPECT_TRUE(files.stock.cab.get("CabMov01"));
    return files.stock.cab.rec;
}

DetMov PurchaseFixture::lineOf(Long nromov, Long article, Real quantity, Real price, Real factor)
{
    // TOTAL and TOTSOL are not filled in here; tests read them after the action has valued the
    // line.
    DetMov d;
    d.NROMOV = nromov;
    d.ARTCOD = article;
    d.LINCOD = lineOfArticle(article);
    d.EXONERADO = article == Exempt ? "SI" : "NO";
    d.CANTID = quantity;
    d.UNDCOD = 1;
    d.PRECIO = price;
    d.EQUIVALENCIA = factor;
    return d;
}

purchases::PurchaseLineResult PurchaseFixture::add(Long nromov, Long article, Real quantity, Real price, Real factor)
{
    purchases::PurchaseLineResult r
        = purchases::addPurchaseLine(files, lineOf(nromov, article, quantity, price, factor));
    // Success is expected here, so a test of a refused line calls addPurchaseLine itself.
    EXPECT_TRUE(r.done()) << r.action.status.message << r.action.refusal;
    return r;
}

purchases::PurchaseLineResult PurchaseFixture::change(std::int64_t record, Long article, Real quantity, Real price)
{
    return onLineAt(
        record,
        [&](DetMov& d) {
            // The line is built anew, and only its movement number and factor carry over from the
            // stored one.
            const Long nromov = d.NROMOV;
            d = lineOf(nromov, article, quantity, price, d.EQUIVALENCIA);
        },
        [&](File<DetMov>& target) { return purchases::changePurchaseLine(files, target); });
}

warehouse::ActionResult PurchaseFixture::remove(std::int64_t record)
{
    return onLineAt(
        record, [](DetMov&) {}, [&](File<DetMov>& target) { return purchases::deletePurchaseLine(files, target); });
}

DetMov PurchaseFixture::storedLine(std::int64_t record)
{
    EXPECT_TRUE(warehouse::reread(files.stock.det, record));
    return files.stock.det.rec;
}

KrdexRes PurchaseFixture::balance(Long article, Long warehouse)
{
    return balanceOf(files.stock, warehouse, article);
}

std::optional<Catalogo> PurchaseFixture::catalogue(Long article, Long supplier)
{
    files.cat.clear();
    files.cat.rec.PROCOD = supplier;
    files.cat.rec.ARTCOD = article;
    files.cat.rec.UNDCOD = 1;
    // A missing row is an answer, not a failure: tests use the empty result to show that an action
    // added nothing.
    if (!files.cat.get("Catalo01"))
        return std::nullopt;
    return files.cat.rec;
}

std::optional<Precios> PurchaseFixture::price(Long article)
{
    files.pre.clear();
    files.pre.rec.LINCOD = lineOfArticle(article);
    files.pre.rec.ARTCOD = article;
    files.pre.rec.UNDCOD = 1;
    if (!files.pre.get("KeyControl"))
        return std::nullopt;
    return files.pre.rec;
}

void PurchaseFixture::setPrice(Long article, Real value)
{
    files.pre.clear();
    files.pre.rec.LINCOD = lineOfArticle(article);
    files.pre.rec.ARTCOD = article;
    files.pre.rec.UNDCOD = 1;
    files.pre.rec.MONCOD = "MN";
    files.pre.rec.PRECIO = value;
    ASSERT_TRUE(files.pre.add());
}

} // namespace vlm::test
