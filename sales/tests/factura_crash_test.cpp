#include "dictionary/engine/transaction.h"
#include "sales/documents/first_print.h"
#include "sales/documents/sale_line_actions.h"
#include "sales/tests/support/guide_invoice_data.h"
#include "sales/tests/support/sale_print_data.h"
#include "warehouse/documents/tests/support/crash_harness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace vlm::test {
namespace {

using namespace sales;
using guides::Client;
using guides::Serie;
using guides::Today;

constexpr Long FirstLegalNumber = 500;
constexpr Long Article = sale::Articles[0];

// A factura of the client's guides, under the number every unprinted one shows.
GuideInvoice facturaOf(std::vector<Long> guides)
{
    GuideInvoice invoice;
    invoice.fecha = Today;
    invoice.client = Client;
    invoice.serie = Serie;
    invoice.numero = FirstLegalNumber;
    invoice.venta = codes::Venta;
    invoice.almacen = sale::Warehouse;
    invoice.igv = 18;
    invoice.guides = std::move(guides);
    return invoice;
}

// Guide invoicing as the windows do it, one action at a time at random: guides entered, facturas of
// several guides, facturas of one guide entered by hand, prices changed on their lines, annulments and
// first prints.
class RandomFacturaWork {
public:
    RandomFacturaWork(GuideInvoiceStore& store, std::uint64_t seed)
        : store_(store)
        , random_(seed)
    {
        line_.open();
        sale_.stock.codes = testCodes();
        sale_.open();
    }
    ~RandomFacturaWork()
    {
        line_.close();
        sale_.close();
    }

    void step()
    {
        switch (random_() % 6) {
        case 0:
            // Numbered apart from every other guide, whichever process entered it.
            store_.addGuide(Client, Today, 1000 + lastMovement(store_.files.stock),
                { { Article, 1.0 + static_cast<Real>(random_() % 5) } });
            break;
        case 1:
            invoiceSome();
            break;
        case 2:
            invoiceOneByHand();
            break;
        case 3:
            changeAPrice();
            break;
        case 4:
            if (const Long factura = someFactura())
                annulFactura(store_.files, factura, Today);
            break;
        default:
            if (const Long factura = someFactura())
                FirstPrint(store_.files.stock, factura, FacturaPrint, carryGuideLinks);
            break;
        }
    }

private:
    std::vector<CabMov> open()
    {
        const Long clients[] { Client };
        return openGuides(store_.files.stock.walk, clients, Today);
    }
    Long someFactura()
    {
        std::vector<Long> facturas;
        File<CabMov>& cab = store_.files.stock.walk;
        cab.set("CabMov01");
        while (cab.next())
            if (cab.rec.DOCCOD == FacturaCode)
                facturas.push_back(cab.rec.NROMOV);
        return facturas.empty() ? 0 : facturas[random_() % facturas.size()];
    }
    void invoiceSome()
    {
        GuideInvoice invoice = facturaOf({});
        invoice.discount = static_cast<Real>(random_() % 3) * 5;
        for (const CabMov& guide : open())
            if (random_() % 2 == 0)
                invoice.guides.push_back(guide.NROMOV);
        if (!invoice.guides.empty())
            invoiceGuides(store_.files, invoice);
    }
    // The header form's completion: the header and its guide's link and lines in one transaction.
    void invoiceOneByHand()
    {
        const std::vector<CabMov> guides = open();
        if (guides.empty())
            return;
        warehouse::StockFiles& stock = store_.files.stock;
        Transaction tx({ &stock.cab, &stock.det, &store_.files.fvg });
        if (!tx.started())
            return;
        CabMov h = header(
            lastMovement(stock) + 1, Today, "SALIDA", codes::Venta, sale::Warehouse, FacturaCode, FirstLegalNumber);
        h.SERIE = Serie;
        h.CONCOD = Client;
        h.REFCOD = GuideDocCode;
        h.REFSER = guides.front().SERIE;
        h.REFNUM = guides.front().NUMERO;
        stock.cab.rec = h;
        if (stock.cab.add() && linkAndRebuild(store_.files, h.NROMOV, {}).action.done())
            tx.commit();
    }
    void changeAPrice()
    {
        const Long factura = someFactura();
        const std::vector<warehouse::StoredLine> lines = warehouse::linesOf(line_, factura);
        if (lines.empty() || !warehouse::reread(line_, lines.front().record))
            return;
        line_.rec.PRECIO = 1.0 + static_cast<Real>(random_() % 300);
        warehouse::valueLine(store_.headerOf(factura), line_.rec);
        changeSaleLine(sale_, line_);
    }

    GuideInvoiceStore& store_;
    std::mt19937_64 random_;
    SaleFiles sale_;
    File<DetMov> line_; // the line form's own handle
};

void prepare(GuideInvoiceStore& store)
{
    store.addClient(Client, "SI");
    store.addListPrice(Article, 1, 11.8);
    addNumbering(FacturaCode, Serie, FirstLegalNumber);
}

[[noreturn]] void invoiceUntilKilled(const CrashChild& child)
{
    GuideInvoiceStore store(child.store);
    child.ready();
    RandomFacturaWork work(store, child.seed);
    for (;;)
        work.step();
}

std::vector<std::string> linkProblems()
{
    GuideInvoiceFiles files;
    files.stock.codes = testCodes();
    if (!files.open())
        return { "the files do not open" };
    std::vector<std::string> problems = guideLinkViolations(files);
    files.close();
    return problems;
}

// Every linked guide names an existing factura that lists it, no link row lacks its factura, every
// factura's totals are those of its lines, and no legal number was given twice or skipped, whenever the
// writing process is killed.
TEST(FacturaCrash, GuideLinksTotalsAndNumbersSurviveAKillAtAnyMoment)
{
    if (auto child = crashChild())
        invoiceUntilKilled(*child);

    GuideInvoiceStore store;
    prepare(store);
    for (Long numero = 1; numero <= 6; ++numero)
        store.addGuide(Client, Today, numero, { { Article, 2 } });
    CrashRounds rounds;
    rounds.rounds = 30;
    rounds.checks.push_back(linkProblems);
    rounds.checks.push_back([] { return legalNumberProblems(FacturaCode, Serie, FirstLegalNumber); });
    EXPECT_EQ(runCrashRounds(store.folder(), rounds), std::vector<std::string> {});
}

// Each child bills overlapping pairs of the same guides: the one that comes second is refused, so every
// guide ends in one factura, and no factura is left half written.
[[noreturn]] void billPairs(const CrashChild& child)
{
    GuideInvoiceStore store(child.store);
    child.ready();
    std::vector<Long> guides;
    File<CabMov>& cab = store.files.stock.walk;
    cab.set("CabMov01");
    while (cab.next())
        if (cab.rec.DOCCOD == GuideDocCode)
            guides.push_back(cab.rec.NROMOV);
    for (std::size_t i = child.seed; i + 1 < guides.size(); i += 1) {
        invoiceGuides(store.files, facturaOf({ guides[i], guides[i + 1] }));
    }
    std::_Exit(0);
}

TEST(FacturaRace, TwoProcessesBillEachGuideOnce)
{
    if (auto child = crashChild())
        billPairs(*child);

    GuideInvoiceStore store;
    prepare(store);
    for (Long numero = 1; numero <= 20; ++numero)
        store.addGuide(Client, Today, numero, { { Article, 1 } });
    EXPECT_EQ(runChildrenToTheEnd(store.folder(), 2), std::vector<std::string> {});

    EXPECT_EQ(guideLinkViolations(store.files), std::vector<std::string> {});
    std::map<Long, int> billed;
    for (const FactGuia& row : store.links())
        ++billed[row.REFNUM];
    for (Long numero = 1; numero <= 20; ++numero)
        EXPECT_LE(billed[numero], 1) << "guide " << numero;
    // Every factura holds the lines of exactly the guides it links.
    File<CabMov>& cab = store.files.stock.cab;
    cab.set("CabMov01");
    while (cab.next())
        if (cab.rec.DOCCOD == FacturaCode) {
            const std::vector<DetMov> lines = store.linesOf(cab.rec.NROMOV);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_DOUBLE_EQ(lines.front().CANTID, 2);
        }
}

} // namespace
} // namespace vlm::test
