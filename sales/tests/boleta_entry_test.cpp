/*
 * Checks the rules that apply while a boleta is being entered: whether a line may be taken, what a
 * chosen unit does to its factor and price, what a new header starts with, and what a client adds
 * to it. The fixture lays down three articles with known stock and minimums, and its check helper
 * puts a line to the rules without adding it. One test adds a line for real and reads the balance
 * afterwards. Several tests are tables of named cases, so a new case is a new row.
 */
#include "dictionary/records/articulo.h"
#include "dictionary/records/unidades.h"
#include "sales/documents/boleta_header.h"
#include "sales/documents/sale_line_entry.h"
#include "sales/documents/sale_line_rules.h"
#include "sales/tests/sale_fixture.h"

namespace vlm::test {
namespace {

// Adds articles, one unit and a price list to what SaleFixture provides. The price list is opened
// but left empty, so a test that needs a price adds it itself.
class BoletaEntry : public SaleFixture {
protected:
    static constexpr Long Forty = 20; // 40 in stock, 5 kept back
    static constexpr Long Four = 21; // 4 in stock, nothing kept back
    static constexpr Long Nowhere = 22; // never in the warehouse

    void SetUp() override
    {
        // This override replaces the base's set-up, so the base has to be called by name, and
        // first, before its files are used for the stock below.
        SaleFixture::SetUp();
        ASSERT_TRUE(art.open() && uni.open() && pre.open());
        // The abbreviation matters: the stock message expected further down prints its quantities
        // in UND.
        uni.rec.UNDCOD = 1;
        uni.rec.UNDABR = "UND";
        ASSERT_TRUE(uni.add());
        // Nowhere gets an article record too, so its refusal comes from having no stock record and
        // not from being an unknown article.
        for (const auto& [article, minimum] : { std::pair { Forty, 5.0 }, { Four, 0.0 }, { Nowhere, 0.0 } }) {
            art.clear();
            art.rec.ARTCOD = article;
            art.rec.UNDCOD = 1;
            art.rec.ARTSTKMIN = minimum;
            ASSERT_TRUE(art.add());
        }
        // Quantities in single units under two separate movement numbers. Nowhere is left out on
        // purpose.
        stockIn(files.stock, 90, Day1, Forty, 40, 1);
        stockIn(files.stock, 91, Day1, Four, 4, 1);
    }

    // The line is only checked, not added, so each case meets the same 40 and 4 in stock. Leaving
    // stored out stands for a line with no earlier version.
    sales::SaleLineCheck check(const DetMov& line, sales::LineRequest request, std::optional<DetMov> stored = {})
    {
        return sales::checkSaleLine({ files.stock.kre, art, uni }, boleta(1, Day1), line, request, stored);
    }

    File<Articulo> art;
    File<Unidades> uni;
    File<Precios> pre;
};

using Focus = sales::SaleLineCheck::Focus;
using Request = sales::LineRequest;

// A boleta line must leave the article's minimum in the warehouse; a changed line's old quantity is
// available again only for the same article.
TEST_F(BoletaEntry, TheStockCheckKeepsTheMinimumInTheWarehouse)
{
    const CabMov h = boleta(1, Day1);
    // Unit 2 is a box of 12, so this asks for 36. Of the 40 in stock 5 must stay, which leaves 35,
    // and the line is refused by one unit.
    const DetMov threeBoxesOfForty = saleLine(h, Forty, 3, 2, 1);
    // The two changes to 38 show the credit for the old line. With 3 boxes of the same article
    // stored, 4 + 36 = 40 covers 38. With the 36 stored under Forty, only the 4 in stock count and
    // the change is refused.
    const struct {
        const char* name;
        DetMov line;
        Request request;
        std::optional<DetMov> stored;
        bool accepted;
        // Where the entry should go back to after a refusal; None goes with an accepted line. An
        // unknown unit is reported on the quantity, not on the article.
        Focus focus;
    } cases[] = {
        { "3 boxes of 12 on 40 less 5", threeBoxesOfForty, Request::Add, {}, false, Focus::Quantity },
        { "2 boxes pass", saleLine(h, Forty, 2, 2, 1), Request::Add, {}, true, Focus::None },
        { "exactly what is available", saleLine(h, Forty, 35, 1, 1), Request::Add, {}, true, Focus::None },
        { "nothing", saleLine(h, Forty, 0, 1, 1), Request::Add, {}, false, Focus::Quantity },
        { "a unit the article lacks", saleLine(h, Forty, 1, sale::UnknownUnit, 1), Request::Add, {}, false,
            Focus::Quantity },
        { "36 changed to 38 on 4", saleLine(h, Four, 38, 1, 1), Request::Change, saleLine(h, Four, 3, 2, 1), true,
            Focus::None },
        { "another article gets no credit", saleLine(h, Four, 38, 1, 1), Request::Change, saleLine(h, Forty, 3, 2, 1),
            false, Focus::Quantity },
        { "not in the warehouse", saleLine(h, Nowhere, 1, 1, 1), Request::Add, {}, false, Focus::Article },
        { "a delete always goes", saleLine(h, Nowhere, 100, 1, 1), Request::Delete, {}, true, Focus::None },
        { "no price", saleLine(h, Forty, 1, 1, 0), Request::Add, {}, false, Focus::Price },
        { "a change keeps a price of 0", saleLine(h, Forty, 1, 1, 0), Request::Change, {}, true, Focus::None },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sales::SaleLineCheck r = check(c.line, c.request, c.stored);
        EXPECT_EQ(r.accepted, c.accepted) << r.message;
        EXPECT_EQ(r.focus, c.focus);
    }
    // The request appears as 36.000 UND, the 3 boxes turned into single units, so that it can be
    // compared with the three stock figures under it.
    EXPECT_EQ(check(threeBoxesOfForty, Request::Add).message,
        " EL STOCK NO ALCANZA PARA LA CANTIDAD PEDIDA (36.000 UND) ||"
        "     SALDO ACTUAL     :       40.000 UND ||"
        "     STOCK MINIMO     :        5.000 UND ||"
        "     STOCK DISPONIBLE :       35.000 UND ||");
    EXPECT_EQ(check(saleLine(h, Nowhere, 1, 1, 1), Request::Add).message, sales::SaleArticleNotInWarehouse);
    EXPECT_EQ(check(saleLine(h, Forty, 1, 1, 0), Request::Add).message, sales::MissingSalePrice);
}

// Goes through the real add, so it covers the balance written and not just the check: 2 boxes of
// 12 take 24, and 40 - 24 = 16.
TEST_F(BoletaEntry, TwoBoxesOfFortyLeaveSixteen)
{
    const Long doc = newBoleta();
    ASSERT_TRUE(add(doc, 2, 2, 30, Forty).done());
    EXPECT_DOUBLE_EQ(balance(Forty).SALACT, 16);
}

// The unit sets the factor, and a line without a price takes the price list's for its line, article
// and unit; a price already given stays.
TEST_F(BoletaEntry, TheUnitBringsItsFactorAndListPrice)
{
    // The only price on the list, for unit 2. It is in US, and the listed case still expects 48.5
    // exactly: the price is taken over without conversion.
    pre.rec.LINCOD = "L1";
    pre.rec.ARTCOD = Article;
    pre.rec.UNDCOD = 2;
    pre.rec.MONCOD = "US";
    pre.rec.PRECIO = 48.5;
    ASSERT_TRUE(pre.add());
    // The typed case keeps 40 although 48.5 is listed. Unit 1 has a factor but no listed price, so
    // its price stays 0. A unit the article lacks ends with both at 0.
    const struct {
        const char* name;
        Long unit;
        Real price, factor, settled;
    } cases[] = {
        { "listed", 2, 0, 12, 48.5 },
        { "typed", 2, 40, 12, 40 },
        { "not listed", 1, 0, 1, 0 },
        { "not the article's", sale::UnknownUnit, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DetMov d;
        d.LINCOD = "L1";
        d.ARTCOD = Article;
        d.UNDCOD = c.unit;
        d.PRECIO = c.price;
        // A wrong factor to start from, so the test fails if an old one is left standing, even
        // where the right answer is 0.
        d.EQUIVALENCIA = 99;
        sales::settleUnit(files.equ, pre, d);
        EXPECT_DOUBLE_EQ(d.EQUIVALENCIA, c.factor);
        EXPECT_DOUBLE_EQ(d.PRECIO, c.settled);
    }
}

// Needs no fixture: the header is filled in memory from the configuration, day and number passed
// in.
TEST(BoletaHeader, ANewBoletaTakesTheConfigurationAndTheDay)
{
    CabMov h;
    // The configuration values all differ, so a value put in the wrong field shows up.
    sales::primeNewBoleta(h, { .venta = 11, .serie = 3, .almacen = 2, .igv = 18 }, toStdDate(2025, 5, 6), 417);
    EXPECT_EQ(h.FECHA, toStdDate(2025, 5, 6));
    EXPECT_EQ(h.TRACOD, 11);
    EXPECT_EQ(h.DOCCOD, "BV");
    EXPECT_EQ(h.SERIE, 3);
    EXPECT_EQ(h.NUMERO, 417);
    EXPECT_EQ(h.ALMCOD, 2);
    EXPECT_DOUBLE_EQ(h.PIGV, 18);
    EXPECT_EQ(h.MONCOD, "MN");
    EXPECT_EQ(h.INCLUYE, "SI");
    EXPECT_EQ(h.TIPMOV, "SALIDA");
    // A new boleta must start neither annulled nor printed, since SI in either mark locks its
    // lines.
    EXPECT_EQ(h.FLGANU, "NO");
    EXPECT_EQ(h.IMPRESO, "NO");
}

// The client's condition and salesman fill what the header leaves empty, never what was typed.
TEST_F(BoletaEntry, AClientFillsAnEmptyConditionAndSalesman)
{
    // The two defaults come from different files: the condition from the contact's own CODVTA, the
    // salesman from the record linking VENCOD to the client.
    File<Contacto> con;
    File<VenClien> links;
    ASSERT_TRUE(con.open() && links.open());
    con.rec.CONCOD = 44;
    con.rec.CONTIPO = "CLIENTE";
    con.rec.CODVTA = 6;
    ASSERT_TRUE(con.add());
    links.rec.VENCOD = 12;
    links.rec.CONCOD = 44;
    ASSERT_TRUE(links.add());
    const struct {
        const char* name;
        // The client code is a Real in the header. The first case uses 44.7 and must find client
        // 44, so the fraction is dropped; rounding would give 45, which is the unknown client of
        // the last case.
        Real client;
        Long codvta, vencod, wantCodvta, wantVencod;
    } cases[] = {
        { "empty", 44.7, 0, 0, 6, 12 },
        { "typed", 44, 2, 5, 2, 5 },
        { "unknown client", 45, 0, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CabMov h;
        h.CONCOD = c.client;
        h.CODVTA = c.codvta;
        h.VENCOD = c.vencod;
        sales::applyClientDefaults(con, links, h);
        EXPECT_EQ(h.CODVTA, c.wantCodvta);
        EXPECT_EQ(h.VENCOD, c.wantVencod);
    }
}

} // namespace
} // namespace vlm::test
