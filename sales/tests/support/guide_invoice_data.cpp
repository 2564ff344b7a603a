/*
 * Keeps a store of clients, prices, guides and facturas for the tests that invoice guides, and
 * checks that the stored documents agree with each other. The fixture owns both the store and the
 * open files, and its methods share those handles, so a call can move a cursor another one was
 * using. Guides and facturas all go in through addSale, which adjusts the header by a callback
 * before storing it. guideLinkViolations then reads everything back and returns one text per
 * broken rule.
 */
#include "sales/tests/support/guide_invoice_data.h"

#include "dictionary/fixed_string.h"
#include "dictionary/records/grupclie.h"
#include "dictionary/records/venclien.h"
#include "dictionary/rounding.h"
#include "sales/documents/first_print.h"
#include "warehouse/documents/stock_files.h"

#include <gtest/gtest.h>
#include <map>

namespace vlm::test {

using namespace sales;

GuideInvoiceStore::GuideInvoiceStore()
    : store_(std::make_unique<StockTestStore>())
{
    store_->addWarehouses();
    files.stock.codes = testCodes();
    EXPECT_TRUE(files.open());
    last_ = lastMovement(files.stock);
}

// Opens over the folder given, adding no warehouses of its own; numbering goes on from the highest
// movement found there.
GuideInvoiceStore::GuideInvoiceStore(std::filesystem::path adopt)
    : store_(std::make_unique<StockTestStore>(std::move(adopt)))
{
    files.stock.codes = testCodes();
    EXPECT_TRUE(files.open());
    last_ = lastMovement(files.stock);
}

GuideInvoiceStore::~GuideInvoiceStore()
{
    // The body of a destructor runs before the members are destroyed, so the files are closed
    // while the store still exists.
    files.close();
}

void GuideInvoiceStore::addClient(Long client, const char* ultpre, Long codvta, Long vencod)
{
    files.con.clear();
    files.con.rec.CONCOD = client;
    files.con.rec.CONRAZ = "CLIENTE " + std::to_string(client);
    files.con.rec.ULTPRE = ultpre;
    files.con.rec.CODVTA = codvta;
    ASSERT_TRUE(files.con.add());
    // A vencod of 0 leaves the client without a VenClien row.
    if (vencod == 0)
        return;
    File<VenClien> links;
    ASSERT_TRUE(links.open());
    links.rec.CONCOD = client;
    links.rec.VENCOD = vencod;
    ASSERT_TRUE(links.add());
}

void GuideInvoiceStore::addListPrice(Long article, Long unit, Real price)
{
    files.pre.clear();
    // The line code follows from the article: 7 goes to L1, 8 to L2 and 9 to L0.
    files.pre.rec.LINCOD = "L" + std::to_string(article % 3);
    files.pre.rec.ARTCOD = article;
    files.pre.rec.UNDCOD = unit;
    files.pre.rec.PRECIO = price;
    files.pre.rec.MONCOD = "MN";
    ASSERT_TRUE(files.pre.add());
}

void GuideInvoiceStore::addToGroup(Long group, Long client)
{
    File<GrupClie> members;
    ASSERT_TRUE(members.open());
    members.rec.GRUCOD = group;
    members.rec.CONCOD = client;
    ASSERT_TRUE(members.add());
}

Long GuideInvoiceStore::addSale(Long client, StdDate day, const char* doccod, std::initializer_list<GoodsLine> lines,
    const std::function<void(CabMov&)>& edit)
{
    // Taken from the store itself and not from last_, which only nextNumber moves.
    const Long nromov = lastMovement(files.stock) + 1;
    CabMov h = header(nromov, day, "SALIDA", codes::Venta, sale::Warehouse, doccod);
    h.SERIE = guides::Serie;
    h.CONCOD = client;
    // The callback runs after the defaults, so it can override any of them, and before the header
    // is stored and the lines are built, so both see its changes.
    if (edit)
        edit(h);
    addHeader(files.stock, h);
    for (const GoodsLine& goods : lines) {
        DetMov d = saleLine(h, goods.article, goods.quantity, goods.unit, goods.price, goods.exonerado);
        // Rounded before it is copied, so TOTAL and TOTSOL hold the same cents. The line is then
        // added straight to the file, not through warehouse::addLine.
        d.TOTAL = roundCents(d.TOTAL);
        d.TOTSOL = d.TOTAL;
        files.stock.det.rec = d;
        EXPECT_TRUE(files.stock.det.add());
    }
    return nromov;
}

Long GuideInvoiceStore::addGuide(Long client, StdDate day, Long numero, std::initializer_list<GoodsLine> lines)
{
    // The callback replaces the sale transaction addSale sets, so a guide is stored under Otra.
    return addSale(client, day, GuideDocCode, lines, [&](CabMov& h) {
        h.TRACOD = codes::Otra;
        h.NUMERO = numero;
    });
}

Long GuideInvoiceStore::addFacturaHeader(Long client, Long numero, Long guideNumero)
{
    // Stores no lines: only a header whose reference names the guide.
    return addSale(client, guides::Today, FacturaCode, {}, [&](CabMov& h) {
        h.NUMERO = numero;
        h.REFCOD = GuideDocCode;
        h.REFSER = guides::Serie;
        h.REFNUM = guideNumero;
    });
}

CabMov GuideInvoiceStore::headerOf(Long nromov)
{
    // This is the handle lastMovement also uses. Calling headerOf inside a loop over
    // files.stock.walk would lose the loop's place.
    File<CabMov>& cab = files.stock.walk;
    cab.clear();
    cab.rec.NROMOV = nromov;
    EXPECT_TRUE(cab.get("CabMov01")) << nromov;
    return cab.rec;
}

std::vector<DetMov> GuideInvoiceStore::linesOf(Long nromov)
{
    std::vector<DetMov> lines;
    for (const warehouse::StoredLine& stored : warehouse::linesOf(files.stock.det, nromov))
        lines.push_back(stored.line);
    return lines;
}

std::vector<FactGuia> GuideInvoiceStore::links()
{
    std::vector<FactGuia> rows;
    files.fvg.set("KeyFactura_Guia");
    while (files.fvg.next())
        rows.push_back(files.fvg.rec);
    return rows;
}

Long GuideInvoiceStore::nextNumber()
{
    return ++last_;
}

// Makes three passes over copies read at the start: each guide with a reference against the
// facturas, each link row against its factura, and each factura's totals against its lines.
std::vector<std::string> guideLinkViolations(GuideInvoiceFiles& files)
{
    std::vector<std::string> found;
    std::vector<CabMov> headers;
    File<CabMov>& cab = files.stock.walk;
    cab.set("CabMov01");
    while (cab.next())
        headers.push_back(cab.rec);
    std::vector<FactGuia> rows;
    files.fvg.set("KeyFactura_Guia");
    while (files.fvg.next())
        rows.push_back(files.fvg.rec);

    // Each factura's link number asks the taken-number file: once a factura, not once for every pair of
    // guide and link row the checks below compare, which made a check of a grown store take seconds.
    std::map<Long, Long> linkNumbers;
    for (const CabMov& header : headers)
        if (header.DOCCOD == FacturaCode)
            linkNumbers.emplace(header.NROMOV, linkNumber(header));
    // Holds facturas only, and at() throws for any other document, so callers test DOCCOD first.
    auto linkOf = [&](const CabMov& factura) { return linkNumbers.at(factura.NROMOV); };

    auto listedBy = [&](const CabMov& factura, const DocumentRef& guide) {
        // A factura whose CODCOM is not 1 lists a single guide, the one in its own reference; with
        // CODCOM 1 its guides are in the link rows.
        if (factura.CODCOM != 1)
            return DocumentRef::referenceOf(factura) == guide;
        for (const FactGuia& row : rows)
            if (row.SERIE == factura.SERIE && row.NUMERO == linkOf(factura) && row.REFSER == guide.serie
                && row.REFNUM == guide.numero)
                return true;
        return false;
    };
    for (const CabMov& guide : headers) {
        // A guide with a blank REFCOD names no factura, so there is nothing to match.
        if (guide.DOCCOD != GuideDocCode || guide.REFCOD.blank())
            continue;
        const DocumentRef self = DocumentRef::identityOf(guide);
        bool named = false;
        // Both directions must agree. A guide naming FA 1-40 passes only if a factura 1-40 exists,
        // is not annulled, and lists that guide back.
        for (const CabMov& factura : headers)
            if (factura.DOCCOD == FacturaCode && factura.FLGANU != "SI"
                && DocumentRef::identityOf(factura) == DocumentRef::referenceOf(guide) && listedBy(factura, self))
                named = true;
        if (!named)
            found.push_back("guide " + std::to_string(guide.NROMOV) + " names FA " + std::to_string(guide.REFSER) + "-"
                + std::to_string(guide.REFNUM) + ", no factura that lists it");
    }
    for (const FactGuia& row : rows) {
        bool owned = false;
        // Unlike the guide check, an annulled factura still counts as the owner of its link rows.
        for (const CabMov& factura : headers)
            if (factura.DOCCOD == FacturaCode && factura.SERIE == row.SERIE && linkOf(factura) == row.NUMERO)
                owned = true;
        if (!owned)
            found.push_back("link row of factura " + std::to_string(row.NUMERO) + " without its factura");
    }
    for (const CabMov& factura : headers) {
        if (factura.DOCCOD != FacturaCode)
            continue;
        std::vector<DetMov> lines;
        for (const warehouse::StoredLine& stored : warehouse::linesOf(files.stock.det, factura.NROMOV))
            lines.push_back(stored.line);
        // The totals are worked out on a copy, leaving the stored header to compare with. IMPRESO
        // chooses the calculation, as printed facturas take their totals from facturaTotals and
        // the others from recomputeTotals.
        CabMov passed = factura;
        if (factura.IMPRESO == "SI")
            facturaTotals(passed, lines);
        else
            warehouse::recomputeTotals(passed, lines);
        if (!warehouse::sameTotals(passed, factura))
            found.push_back("factura " + std::to_string(factura.NROMOV) + " totals differ from its lines");
    }
    return found;
}

} // namespace vlm::test
