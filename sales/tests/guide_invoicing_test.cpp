/*
 * Exercises the invoicing of remission guides against a store of test files: pricing a line,
 * linking a factura to the guide its header names, billing several guides in one factura,
 * annulment and first printing. Tests seed clients, list prices and guides through the store, run
 * functions such as linkAndRebuild, invoiceGuides or annulFactura on its files, then read headers,
 * lines and link rows back. A guide's reference to its factura is the state most of them turn on:
 * empty while the guide is open, filled once it is billed. linkAndRebuild works from the stored
 * header, so a changed reference has to be saved before the call.
 */
#include "dictionary/fixed_string.h"
#include "sales/documents/first_print.h"
#include "sales/documents/sale_line_actions.h"
#include "sales/tests/support/guide_invoice_data.h"
#include "sales/tests/support/sale_print_data.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using namespace sales;
using guides::Client;
using guides::OtherClient;
using guides::Serie;
using guides::Today;

constexpr Long Article = sale::Articles[0];
constexpr Long Box = 2; // a unit of 12

// Reduces notices to their titles in the order they were raised, so the pricing cases do not
// depend on the rest of a notice.
std::vector<std::string> titlesOf(const std::vector<PricingNotice>& notices)
{
    std::vector<std::string> titles;
    for (const PricingNotice& notice : notices)
        titles.push_back(notice.title);
    return titles;
}

// Keeps the order of the lines, so comparing two results checks the sequence of articles as well
// as which ones are present.
std::vector<Long> articlesOf(const std::vector<DetMov>& lines)
{
    std::vector<Long> articles;
    for (const DetMov& line : lines)
        articles.push_back(line.ARTCOD);
    return articles;
}

// GoogleTest builds a new fixture for each test, so every TEST_F starts with its own store. The
// helpers work on the same open handles that are passed to the code under test, which means they
// also move those handles' current record.
class GuideInvoicing : public ::testing::Test {
protected:
    GuideInvoiceStore store;
    // Declared after store because members are initialised in declaration order and this reference
    // binds to a part of store.
    GuideInvoiceFiles& files = store.files;

    DocumentRef guideRef(Long numero) { return { GuideDocCode, Serie, numero }; }
    DocumentRef referenceOf(Long nromov) { return DocumentRef::referenceOf(store.headerOf(nromov)); }
    // Stands in for saving the header with another guide number: it changes REFNUM alone and
    // leaves lines and links untouched until linkAndRebuild runs. It has to return void because
    // ASSERT_TRUE expands to a plain return; a failure there leaves this helper but not the test
    // that called it.
    void setReference(Long factura, Long guideNumero)
    {
        File<CabMov>& cab = files.stock.cab;
        cab.clear();
        cab.rec.NROMOV = factura;
        ASSERT_TRUE(cab.get("CabMov01"));
        cab.rec.REFNUM = guideNumero;
        ASSERT_TRUE(cab.put());
    }
    // Builds a request that is valid apart from the guides the caller chooses. The number defaults
    // to 5, so two invoices made without naming one show the same number. No discount is set here;
    // a test that needs one sets it on the result.
    GuideInvoice invoiceOf(std::vector<Long> guides, Long numero = 5)
    {
        GuideInvoice invoice;
        invoice.fecha = Today;
        invoice.client = Client;
        invoice.codvta = 1;
        invoice.vencod = 3;
        invoice.serie = Serie;
        invoice.numero = numero;
        invoice.venta = codes::Venta;
        invoice.almacen = sale::Warehouse;
        invoice.igv = 18;
        invoice.ordcom = "OC-77";
        invoice.guides = std::move(guides);
        return invoice;
    }
};

// The client's last sale of the article in that unit sets the price; whatever is not such a sale is
// passed over, and then the price list prices the line and says why.
TEST(GuidePricing, PricesAtTheClientsLastSaleOrElseTheList)
{
    // One row of the pricing table. ultpre is the client's mark: with "SI" the last sale may set
    // the price, with "NO" or an empty mark the list does. listed says whether the article gets a
    // list price of 10, and price and notices are what the line must end up with.
    struct Case {
        const char* name;
        const char* ultpre;
        std::function<void(GuideInvoiceStore&)> sales;
        bool listed;
        Real price;
        std::vector<std::string> notices;
    };
    const StdDate day = toStdDate(2024, 5, 2);
    // Makes a setup step that records one sale of the article on the common day. The edit hook
    // alters the header before the case is priced, so each row can spoil exactly one condition and
    // leave the others met.
    auto sold = [day](const char* doccod, Real price, std::function<void(CabMov&)> edit = {}, Long client = Client,
                    Long unit = 1) {
        // Captures by value because the returned function runs later, in the loop, when the
        // parameters of this call no longer exist.
        return [=](GuideInvoiceStore& s) { s.addSale(client, day, doccod, { { Article, 1, unit, price } }, edit); };
    };
    const std::vector<std::string> first { FirstSaleTitle };
    // The rejected sales cost 50 and the list price is 10, so a result of 10 proves the sale was
    // passed over and 50 proves it was used. In the first row the later sale, at 6, is stored
    // before the earlier one at 8, so the date has to decide and not the order of entry. The two
    // rows around FirstPricedSale fix the boundary: the day itself counts, the day before does
    // not.
    const std::vector<Case> cases {
        { "the later of two sales, under the list price", "SI",
            [&](GuideInvoiceStore& s) {
                s.addSale(Client, day + 1, "BV", { { Article, 1, 1, 6 } });
                s.addSale(Client, day, "FA", { { Article, 1, 1, 8 } });
            },
            true, 6, {} },
        { "an annulled sale", "SI", sold("FA", 50, [](CabMov& h) { h.FLGANU = "SI"; }), true, 10, first },
        { "another kind of movement", "SI", sold("FA", 50, [](CabMov& h) { h.TIPMOV = "INGRESO"; }), true, 10, first },
        { "another transaction", "SI", sold("FA", 50, [](CabMov& h) { h.TRACOD = codes::Otra; }), true, 10, first },
        { "a remission guide", "SI", sold("GR", 50), true, 10, first },
        { "a sale before the prices were reset", "SI", sold("FA", 50, [](CabMov& h) { h.FECHA = FirstPricedSale - 1; }),
            true, 10, first },
        { "the first day prices count", "SI", sold("FA", 50, [](CabMov& h) { h.FECHA = FirstPricedSale; }), true, 50,
            {} },
        { "another client's sale", "SI", sold("FA", 50, {}, OtherClient), true, 10, first },
        { "a sale in another unit", "SI", sold("FA", 50, {}, Client, Box), true, 10, first },
        { "a blank document type", "SI", sold("  ", 50), true, 10, first },
        { "no sale at all", "SI", [](GuideInvoiceStore&) {}, true, 10, first },
        { "a client paying list prices", "NO", sold("FA", 6), true, 10, {} },
        { "a client without a mark", "", sold("FA", 6), true, 10, {} },
        { "no list price either", "NO", sold("FA", 6), false, 0, { MissingPriceTitle } },
        { "a new article without list price", "SI", [](GuideInvoiceStore&) {}, false, 0,
            { FirstSaleTitle, MissingPriceTitle } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A store per case keeps the sales and prices of one row from reaching the next.
        GuideInvoiceStore s;
        s.addClient(Client, c.ultpre);
        if (c.listed)
            s.addListPrice(Article, 1, 10);
        c.sales(s);
        // The client's sales are gathered once here, and price() then applies them to a line. The
        // status is checked before pricing because a failed read would otherwise look like a
        // client with no sales.
        const ClientPrices prices = ClientPrices::read(
            s.files.stock.walk, s.files.stock.det, Client, lastPriceMark(s.files.con, Client), codes::Venta);
        ASSERT_TRUE(prices.status);
        DetMov line;
        line.LINCOD = "L" + std::to_string(Article % 3);
        line.ARTCOD = Article;
        line.UNDCOD = 1;
        // A quantity other than 1 tells the total from the unit price: at a price of 6 the line
        // must total 18.
        line.CANTID = 3;
        std::vector<PricingNotice> notices;
        prices.price(s.files.pre, s.files.art, line, notices);
        EXPECT_DOUBLE_EQ(line.PRECIO, c.price);
        EXPECT_DOUBLE_EQ(line.TOTAL, 3 * c.price);
        EXPECT_EQ(titlesOf(notices), c.notices);
    }
}

// First links a factura to guide 100, then points its header at guide 101 and saves again. The
// lines must be replaced by those of the new guide, the old guide must be open again and the new
// one must name the factura.
TEST_F(GuideInvoicing, RebuildFollowsTheGuideTheFacturaNames)
{
    store.addClient(Client, "NO");
    store.addListPrice(Article, 1, 11.8);
    store.addListPrice(sale::Articles[1], 1, 5);
    const Long g100 = store.addGuide(Client, Today, 100, { { Article, 2 } });
    const Long g101 = store.addGuide(Client, Today, 101, { { sale::Articles[1], 3 }, { Article, 1 } });
    const Long factura = store.addFacturaHeader(Client, 5, 100);

    // The third argument is the reference the header held before the save; it is empty for a
    // factura being linked for the first time.
    InvoiceResult linked = linkAndRebuild(files, factura, {});
    ASSERT_TRUE(linked.action.done()) << linked.action.refusal << linked.action.status.message;
    const DocumentRef self { FacturaCode, Serie, 5 };
    EXPECT_EQ(referenceOf(g100), self);
    ASSERT_EQ(store.linesOf(factura).size(), 1u);
    // Two units at 11.8 make 23.6.
    EXPECT_DOUBLE_EQ(store.headerOf(factura).TOTAL, 23.6);

    setReference(factura, 101);
    // Passing the former guide lets the call release it; the new guide is taken from the header
    // just stored.
    linked = linkAndRebuild(files, factura, guideRef(100));
    ASSERT_TRUE(linked.action.done()) << linked.action.refusal;
    EXPECT_EQ(referenceOf(g100), (DocumentRef { "", 0, 0 }));
    EXPECT_EQ(referenceOf(g101), self);
    const std::vector<DetMov> lines = store.linesOf(factura);
    EXPECT_EQ(articlesOf(lines), articlesOf(store.linesOf(g101)));
    // Three units at 5 and one at 11.8: 15 + 11.8 = 26.8.
    EXPECT_DOUBLE_EQ(store.headerOf(factura).TOTAL, 26.8);
    EXPECT_EQ(guideLinkViolations(files), std::vector<std::string> {});
}

// A reference to no guide, to an annulled one or to one another factura invoices is refused with its
// lines and links as they were.
TEST_F(GuideInvoicing, RefusesAGuideItMayNotInvoice)
{
    store.addClient(Client, "NO");
    store.addListPrice(Article, 1, 10);
    const Long g100 = store.addGuide(Client, Today, 100, { { Article, 2 } });
    const Long annulled = store.addGuide(Client, Today, 102, { { Article, 2 } });
    const Long factura = store.addFacturaHeader(Client, 5, 100);
    ASSERT_TRUE(linkAndRebuild(files, factura, {}).action.done());
    // This second factura names guide 100 too, but is not linked yet, so the guide still belongs
    // to factura 5.
    const Long other = store.addFacturaHeader(Client, 6, 100);
    {
        File<CabMov>& cab = files.stock.cab;
        cab.rec.NROMOV = annulled;
        ASSERT_TRUE(cab.get("CabMov01"));
        cab.rec.FLGANU = "SI";
        ASSERT_TRUE(cab.put());
    }
    // A save to be refused: the factura, the guide its header will name, the guide it held before
    // and the exact message. A previous of 0 means the factura had no guide and is passed as an
    // empty reference.
    struct Case {
        Long factura;
        Long guide;
        Long previous;
        const char* refusal;
    };
    for (const Case& c : { Case { factura, 999, 100, " LA GUIA GR 001-0000999 NO EXISTE || " },
             Case { factura, 102, 100, " LA GUIA GR 001-0000102 ESTA ANULADA || " },
             Case { other, 100, 0, " LA GUIA GR 001-0000100 YA ESTA FACTURADA EN FA 001-0000005 || " } }) {
        SCOPED_TRACE(c.refusal);
        const std::vector<DetMov> before = store.linesOf(c.factura);
        // The header already names the unacceptable guide when linkAndRebuild is called, so the
        // refusal has to come before lines or links are touched.
        setReference(c.factura, c.guide);
        const InvoiceResult result
            = linkAndRebuild(files, c.factura, c.previous ? guideRef(c.previous) : DocumentRef {});
        EXPECT_EQ(result.action.refusal, c.refusal);
        EXPECT_EQ(store.linesOf(c.factura).size(), before.size());
    }
    // The attempts to leave guide 100 for 999 or 102 failed, so it must still point at factura 5
    // and not have been released on the way.
    EXPECT_EQ(referenceOf(g100), (DocumentRef { FacturaCode, Serie, 5 }));

    // Freed by the annulment and billed again: saving the annulled factura cannot take it back.
    setReference(factura, 100);
    ASSERT_TRUE(annulFactura(files, factura, Today).done());
    setReference(other, 100);
    ASSERT_TRUE(linkAndRebuild(files, other, {}).action.done());
    // The annulled factura still names guide 100 both as its current and its previous guide. That
    // must not count as owning it: the guide's own reference, now to factura 6, decides.
    EXPECT_EQ(linkAndRebuild(files, factura, guideRef(100)).action.refusal,
        " LA GUIA GR 001-0000100 YA ESTA FACTURADA EN FA 001-0000006 || ");
    EXPECT_EQ(referenceOf(g100), (DocumentRef { FacturaCode, Serie, 6 }));
}

// Uses a guide of 60 lines to show that the copy has no smaller limit. The client's mark is "NO"
// and there are no list prices, so a line raises the missing price notice and no first sale
// notice, which makes the notice count equal the line count.
TEST_F(GuideInvoicing, CopiesEveryLineOfALongGuide)
{
    store.addClient(Client, "NO");
    const Long guide = store.addGuide(Client, Today, 100, {});
    for (Long article = 1; article <= 60; ++article) {
        // The guide is created empty and its lines are added straight to the detail file, each
        // built from the guide's stored header.
        DetMov d = saleLine(store.headerOf(guide), article, 1, 1, 0);
        files.stock.det.rec = d;
        ASSERT_TRUE(files.stock.det.add());
    }
    const Long factura = store.addFacturaHeader(Client, 5, 100);
    const InvoiceResult result = linkAndRebuild(files, factura, {});
    ASSERT_TRUE(result.action.done());
    EXPECT_EQ(store.linesOf(factura).size(), 60u);
    EXPECT_EQ(result.notices.size(), 60u); // no prices: each line says so
}

// A price put right on a line stays when the header is saved again naming the same guide, and moves
// the header's totals by the line's share.
TEST_F(GuideInvoicing, APriceChangedOnALineSurvivesASaveOfTheSameGuide)
{
    store.addClient(Client, "NO");
    store.addListPrice(Article, 1, 118);
    store.addGuide(Client, Today, 100, { { Article, 1 } });
    const Long factura = store.addFacturaHeader(Client, 5, 100);
    ASSERT_TRUE(linkAndRebuild(files, factura, {}).action.done());
    // Taken before the change, because the checks below compare differences in the totals and not
    // the totals themselves.
    const CabMov before = store.headerOf(factura);

    SaleFiles sale;
    ASSERT_TRUE(sale.open());
    File<DetMov> line; // the line form's own handle
    ASSERT_TRUE(line.open());
    // The stored line supplies the record position that reread uses to load the row into the
    // form's handle before it is edited.
    const warehouse::StoredLine stored = warehouse::linesOf(line, factura).front();
    ASSERT_TRUE(warehouse::reread(line, stored.record));
    line.rec.PRECIO = 236;
    // The line's amounts are worked out again from the new price before it is handed over, since
    // changeSaleLine moves the header by the line's share.
    warehouse::valueLine(before, line.rec);
    const warehouse::ActionResult changed = changeSaleLine(sale, line);
    ASSERT_TRUE(changed.done()) << changed.refusal;
    const CabMov after = store.headerOf(factura);
    // The price goes from 118 to 236 with 18% tax included, so the base goes from 100 to 200 and
    // the tax from 18 to 36. The header must therefore gain 100, 18 and 118 in total.
    EXPECT_DOUBLE_EQ(after.BI - before.BI, 100);
    EXPECT_DOUBLE_EQ(after.BIOG - before.BIOG, 100);
    EXPECT_DOUBLE_EQ(after.IGV - before.IGV, 18);
    EXPECT_DOUBLE_EQ(after.TOTAL - before.TOTAL, 118);

    // The previous guide and the one in the header are the same, so the lines must be kept.
    // Rebuilding them from the guide would bring back the list price of 118.
    ASSERT_TRUE(linkAndRebuild(files, factura, guideRef(100)).action.done());
    EXPECT_DOUBLE_EQ(store.linesOf(factura).front().PRECIO, 236);
    EXPECT_DOUBLE_EQ(store.headerOf(factura).TOTAL, 236);

    // A factura annulled meanwhile takes no price change.
    ASSERT_TRUE(annulFactura(files, factura, Today).done());
    ASSERT_TRUE(warehouse::reread(line, stored.record));
    line.rec.PRECIO = 300;
    EXPECT_EQ(changeSaleLine(sale, line).refusal, warehouse::AnnulledMessage);
    sale.close();
}

// Surrounds the guides that should be found with near misses: one a day too old, one annulled, one
// that already has a reference, and a sale that is not a guide. The 90-day limit is inclusive, so
// the guide dated exactly Today - 90 is found and the one at Today - 91 is not.
TEST_F(GuideInvoicing, GathersTheOpenGuidesOfTheClientOrItsGroup)
{
    const Long third = 19;
    store.addToGroup(4, third);
    store.addToGroup(4, Client);
    store.addToGroup(9, OtherClient);
    const Long own = store.addGuide(Client, Today - 90, 100, {});
    store.addGuide(Client, Today - 91, 101, {});
    const Long member = store.addGuide(third, Today, 102, {});
    const Long outsider = store.addGuide(OtherClient, Today, 103, {});
    store.addSale(Client, Today, GuideDocCode, {}, [](CabMov& h) { h.FLGANU = "SI"; });
    store.addSale(Client, Today, GuideDocCode, {}, [](CabMov& h) { h.REFCOD = FacturaCode; });
    store.addSale(Client, Today, "BV", {});

    // The client asked for comes first although the other member was added to the group before it.
    // A client in no group, such as 20, is invoiced alone.
    EXPECT_EQ(clientsInvoicedWith(Client), (std::vector<Long> { Client, third }));
    EXPECT_EQ(clientsInvoicedWith(20), (std::vector<Long> { 20 }));
    std::vector<Long> found;
    for (const CabMov& guide : openGuides(files.stock.walk, clientsInvoicedWith(Client), Today - 90))
        found.push_back(guide.NROMOV);
    EXPECT_EQ(found, (std::vector<Long> { own, member }));
    found.clear();
    for (const CabMov& guide : openGuides(files.stock.walk, clientsInvoicedWith(OtherClient), Today - 90))
        found.push_back(guide.NROMOV);
    EXPECT_EQ(found, (std::vector<Long> { outsider }));
}

// Lines merge when both article and unit agree. The units are kept apart even for one article: 2 +
// 3 single units become one line of 5, while the box stays a line of 1 with a factor of 12.
TEST_F(GuideInvoicing, MergesLinesOfTheSameArticleAndUnit)
{
    const Long a = store.addGuide(Client, Today, 100, { { Article, 2, 1, 0, "SI" }, { Article, 1, Box } });
    const Long b = store.addGuide(Client, Today, 101, { { Article, 3, 1, 0, "NO" }, { sale::Articles[1], 4 } });
    const std::vector<DetMov> merged
        = mergeGuideLines(files.stock.det, std::vector<CabMov> { store.headerOf(a), store.headerOf(b) });
    ASSERT_EQ(merged.size(), 3u);
    // The line expected for one pair of article and unit. The pair is looked up in the result, so
    // the order of the merged lines is left open.
    struct Expected {
        Long article;
        Long unit;
        Real quantity;
        Real factor;
        const char* exonerado;
    };
    // The first row merges a line marked "SI" with a later one marked "NO" and must keep "SI".
    for (const Expected& e : { Expected { Article, 1, 5, 1, "SI" }, Expected { Article, Box, 1, 12, "NO" },
             Expected { sale::Articles[1], 1, 4, 1, "NO" } }) {
        auto line = std::find_if(
            merged.begin(), merged.end(), [&](const DetMov& d) { return d.ARTCOD == e.article && d.UNDCOD == e.unit; });
        ASSERT_NE(line, merged.end()) << e.article << "/" << e.unit;
        EXPECT_DOUBLE_EQ(line->CANTID, e.quantity);
        EXPECT_DOUBLE_EQ(line->EQUIVALENCIA, e.factor);
        EXPECT_EQ(line->EXONERADO, e.exonerado);
    }
}

// Bills two guides of the same article in one factura and checks what is stored: header, a single
// merged line, a reference on each guide and a link row for each guide.
TEST_F(GuideInvoicing, ProcesarWritesTheFacturaItsLinesAndLinks)
{
    store.addClient(Client, "NO");
    store.addListPrice(Article, 1, 11.8);
    const Long a = store.addGuide(Client, Today, 100, { { Article, 2 } });
    const Long b = store.addGuide(Client, Today, 101, { { Article, 3 } });
    GuideInvoice invoice = invoiceOf({ a, b });
    invoice.discount = 10;
    const InvoiceResult result = invoiceGuides(files, invoice);
    ASSERT_TRUE(result.action.done()) << result.action.refusal << result.action.status.message;
    // The factura takes the movement number right after the last guide's.
    EXPECT_EQ(result.nromov, b + 1);
    const CabMov h = store.headerOf(result.nromov);
    EXPECT_EQ(h.CODCOM, 1);
    EXPECT_EQ(h.IMPRESO, "NO");
    EXPECT_EQ(h.NUMERO, 5);
    EXPECT_EQ(h.ORDCOM, "OC-77");
    EXPECT_EQ(DocumentRef::referenceOf(h), guideRef(101)); // the last marked guide
    // Five units at 11.8 make 59 with tax, a base of 50. The 10% discount takes 5 from that base
    // but is kept apart, so BI stays 50, and the total is 45 plus 18% tax, 53.1.
    EXPECT_DOUBLE_EQ(h.BI, 50);
    EXPECT_DOUBLE_EQ(h.DESCUENTO, 5);
    EXPECT_DOUBLE_EQ(h.TOTAL, 53.1);
    ASSERT_EQ(store.linesOf(result.nromov).size(), 1u);
    EXPECT_DOUBLE_EQ(store.linesOf(result.nromov).front().CANTID, 5);
    for (Long guide : { a, b })
        EXPECT_EQ(referenceOf(guide), (DocumentRef { FacturaCode, Serie, 5 }));
    EXPECT_EQ(store.links().size(), 2u);
    EXPECT_EQ(guideLinkViolations(files), std::vector<std::string> {});
}

// A second handle that gathered the same guides before the first billed them is refused as a whole,
// naming the guide, and writes nothing.
TEST_F(GuideInvoicing, AGuideBilledMeanwhileRefusesTheWholeFactura)
{
    store.addClient(Client, "NO");
    store.addListPrice(Article, 1, 10);
    const Long a = store.addGuide(Client, Today, 100, { { Article, 2 } });
    const Long b = store.addGuide(Client, Today, 101, { { Article, 3 } });
    GuideInvoiceFiles second;
    ASSERT_TRUE(second.open());
    ASSERT_TRUE(invoiceGuides(files, invoiceOf({ b })).action.done());
    // Counted after the first factura is written, so any difference further down comes from the
    // refused one.
    const std::size_t links = store.links().size();
    const Long last = lastMovement(files.stock);

    const InvoiceResult refused = invoiceGuides(second, invoiceOf({ a, b }));
    EXPECT_EQ(refused.action.refusal,
        " LA GUIA DEL MOVIMIENTO " + std::to_string(b) + " (GR 001-0000101) YA NO ESTA PENDIENTE DE FACTURAR || ");
    EXPECT_EQ(lastMovement(files.stock), last);
    EXPECT_EQ(store.links().size(), links);
    // Guide a was still open and could have been billed, so its empty reference shows that nothing
    // was done for part of the request.
    EXPECT_TRUE(referenceOf(a).code.empty());
    second.close();
}

// A factura after the last movement number the movements' picture shows would be printed and exported
// cut: the invoicing refuses, naming what is full, and the guide stays open with nothing written.
TEST_F(GuideInvoicing, RefusesAFacturaPastTheLastMovementNumber)
{
    store.addClient(Client, "NO");
    store.addListPrice(Article, 1, 10);
    const Long guide = store.addGuide(Client, Today, 100, { { Article, 2 } });
    File<CabMov>& cab = files.stock.cab;
    cab.clear();
    // Occupies the highest seven-digit number, so the next movement would be 10,000,000 and need
    // an eighth digit.
    cab.rec.NROMOV = 9'999'999;
    ASSERT_TRUE(cab.add());

    const InvoiceResult refused = invoiceGuides(files, invoiceOf({ guide }));
    EXPECT_NE(refused.action.refusal.find("movimientos"), std::string::npos) << refused.action.refusal;
    EXPECT_FALSE(refused.action.done());
    EXPECT_EQ(lastMovement(files.stock), 9'999'999);
    EXPECT_TRUE(store.links().empty());
    EXPECT_TRUE(referenceOf(guide).code.empty());
}

// Covers both ways a guide gets billed: three guides through invoiceGuides and one through a
// header that names it. Annulment must release the guides of both.
TEST_F(GuideInvoicing, AnnulmentFreesEveryGuideAndKeepsTheLinks)
{
    store.addClient(Client, "NO");
    store.addListPrice(Article, 1, 10);
    std::vector<Long> billed;
    for (Long numero : { 100, 101, 102 })
        billed.push_back(store.addGuide(Client, Today, numero, { { Article, 1 } }));
    const InvoiceResult made = invoiceGuides(files, invoiceOf(billed));
    ASSERT_TRUE(made.action.done());
    const Long single = store.addGuide(Client, Today, 103, { { Article, 1 } });
    const Long byHand = store.addFacturaHeader(Client, 6, 103);
    ASSERT_TRUE(linkAndRebuild(files, byHand, {}).action.done());

    for (Long factura : { made.nromov, byHand })
        ASSERT_TRUE(annulFactura(files, factura, Today).done());
    billed.push_back(single);
    for (Long guide : billed)
        EXPECT_EQ(referenceOf(guide), (DocumentRef { "", 0, 0 })) << guide;
    // Three rows for the three guides billed together; the factura linked through its header adds
    // none. They outlive the annulment, so a guide's own reference, and not its link row, tells
    // whether it is open.
    EXPECT_EQ(store.links().size(), 3u);
    // The three guides carry one unit each of the same article, so the factura had a single merged
    // line, and annulling leaves it in place.
    EXPECT_EQ(store.linesOf(made.nromov).size(), 1u);
    EXPECT_EQ(store.headerOf(made.nromov).FLGANU, "SI");
    // A second annulment is refused, so it cannot release guides that another factura has billed
    // since.
    EXPECT_EQ(annulFactura(files, made.nromov, Today).refusal, warehouse::AnnulledMessage);
    EXPECT_EQ(guideLinkViolations(files), std::vector<std::string> {});
}

// Two facturas entered before either was printed show the same number; each print carries its own
// guides and links to the number it takes, and to none of the other's.
TEST_F(GuideInvoicing, PrintCarriesTheLinksToTheNumberTaken)
{
    // The series has 5 as its next number, the same number both facturas show before printing.
    addNumbering(FacturaCode, Serie, 5);
    store.addClient(Client, "NO");
    store.addListPrice(Article, 1, 10);
    const Long g1 = store.addGuide(Client, Today, 100, { { Article, 1 } });
    const Long g2 = store.addGuide(Client, Today, 101, { { Article, 1 } });
    const Long g3 = store.addGuide(Client, Today, 102, { { Article, 1 } });
    const Long first = invoiceGuides(files, invoiceOf({ g1, g2 })).nromov;
    const Long byHand = store.addFacturaHeader(Client, 5, 102);
    ASSERT_TRUE(linkAndRebuild(files, byHand, {}).action.done());
    EXPECT_EQ(guideLinkViolations(files), std::vector<std::string> {});

    // The factura entered second is printed first and takes 5, so the other has to move to 6. In
    // the opposite order the factura with link rows would keep its 5 and the rows would have
    // nothing to follow.
    for (Long printed : { byHand, first }) {
        // carryGuideLinks is handed to the print so that guides and link rows follow the number
        // taken. It has to tell the two facturas apart by more than the number, because both show
        // 5 at this point.
        const warehouse::PrintStart start = FirstPrint(files.stock, printed, FacturaPrint, carryGuideLinks);
        ASSERT_TRUE(start.printable()) << start.result.refusal << start.result.status.message;
    }
    EXPECT_EQ(store.headerOf(byHand).NUMERO, 5);
    EXPECT_EQ(store.headerOf(first).NUMERO, 6);
    EXPECT_EQ(referenceOf(g3), (DocumentRef { FacturaCode, Serie, 5 }));
    for (Long guide : { g1, g2 })
        EXPECT_EQ(referenceOf(guide), (DocumentRef { FacturaCode, Serie, 6 }));
    // The link rows belong to the factura billed with invoiceGuides, so they must all show 6 even
    // though the other factura now holds the 5 they started with.
    for (const FactGuia& row : store.links())
        EXPECT_EQ(row.NUMERO, 6);
    EXPECT_EQ(guideLinkViolations(files), std::vector<std::string> {});
}

} // namespace
} // namespace vlm::test
