#include "dictionary/engine/write_faults.h"
#include "dictionary/globals.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/document.h"
#include "sale_fixture.h"
#include "sales/documents/first_print.h"
#include "sales/tests/support/sale_print_data.h"
#include "shell/app/tools/document_tools.h"

#include <functional>

namespace vlm::test {
namespace {

// Factura totals from lines alone: the stored taxed base is the subtotal less the exempt base, even
// where the lines' own taxed bases add up to a cent less.
TEST(FacturaTotals, TheTaxedBaseIsTheSubtotalLessTheExemptBase)
{
    struct Line {
        Real total;
        const char* exonerado;
    };
    struct Case {
        const char* name;
        Real discount;
        std::vector<Line> lines;
        Real bi, descuento, subtot, bioe, biog, igv, total;
    };
    const Case cases[] = {
        { "two taxed lines", 0, { { 118, "NO" }, { 59, "NO" } }, 150, 0, 150, 0, 150, 27, 177 },
        { "exempt and taxed at 10 %", 10, { { 100, "SI" }, { 118, "NO" } }, 200, 20, 180, 90, 90, 16.20, 196.20 },
        // Line by line the taxed base would be 0.76 + 0.76 = 1.52; the paper must add up to 1.53.
        { "a cent apart line by line", 10, { { 1, "NO" }, { 1, "NO" } }, 1.70, 0.17, 1.53, 0, 1.53, 0.28, 1.81 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CabMov h = factura(1, toStdDate(2024, 3, 25));
        h.P_DSCTO = c.discount;
        std::vector<DetMov> lines;
        for (const Line& l : c.lines)
            lines.push_back(line(h, 7, 1, l.total, 1, l.exonerado));
        sales::facturaTotals(h, lines);
        EXPECT_DOUBLE_EQ(h.BI, c.bi);
        EXPECT_DOUBLE_EQ(h.DESCUENTO, c.descuento);
        EXPECT_DOUBLE_EQ(h.SUBTOT, c.subtot);
        EXPECT_DOUBLE_EQ(h.BIOE, c.bioe);
        EXPECT_DOUBLE_EQ(h.BIOG, c.biog);
        EXPECT_DOUBLE_EQ(h.IGV, c.igv);
        EXPECT_DOUBLE_EQ(h.TOTAL, c.total);
    }
}

// Boletas and facturas over the stocked boleta warehouse; the boletas of series 1 stand at number 500,
// the facturas of series 1 at 700 and of series 2 at 20. The configured factura series is 1.
class FirstPrintTest : public SaleFixture {
protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        addNumbering("BV", 1, 500);
        addNumbering("FA", 1, 700);
        addNumbering("FA", 2, 20);
        for (Long article : sale::Articles)
            storeRecord<Articulo>([article](Articulo& r) {
                r.ARTCOD = article;
                r.ARTNOM = "ARTICULO " + std::to_string(article) + "   ";
            });
        savedSerie_ = Gd_CFG_SerFA;
        Gd_CFG_SerFA = 1;
    }
    void TearDown() override
    {
        Gd_CFG_SerFA = savedSerie_;
        failingWriteCountdown() = 0;
        SaleFixture::TearDown();
    }

public:
    Long newFactura(Long serie, std::initializer_list<Real> prices)
    {
        const Long nromov = newBoleta();
        const CabMov h = factura(nromov, Day1, serie, 33);
        editHeader(nromov, [&h](CabMov& stored) { stored = h; });
        Long article = sale::Articles[0];
        for (Real price : prices)
            addFacturaLine(files.stock, h, article++, 1, price);
        return nromov;
    }
    // A boleta of two lines (2 x 5.90 and 1 x 11.80) whose stored total no longer agrees with them.
    Long staleBoleta()
    {
        const Long nromov = newBoleta();
        EXPECT_TRUE(add(nromov, 2, 1, 5.90).done());
        EXPECT_TRUE(add(nromov, 1, 1, 11.80, sale::Articles[1]).done());
        editHeader(nromov, [](CabMov& h) { h.TOTAL = 999; });
        return nromov;
    }
    warehouse::PrintStart print(
        Long nromov, const sales::SalePrintKind& kind = sales::BoletaPrint, const sales::PrintEffects& effects = {})
    {
        return sales::FirstPrint(files.stock, nromov, kind, effects);
    }

private:
    Long savedSerie_ = 0;
};

TEST_F(FirstPrintTest, TheFirstPrintStoresTrueTotalsAndTheNumberItTakesForItsOwnTypeAndSeries)
{
    const Long boleta = staleBoleta();
    const warehouse::PrintStart start = print(boleta);
    ASSERT_TRUE(start.printable()) << start.result.status.message << start.result.refusal;
    const CabMov stored = headerOf(boleta);
    EXPECT_EQ(stored.IMPRESO, "SI");
    EXPECT_EQ(stored.NUMERO, 500);
    EXPECT_DOUBLE_EQ(stored.TOTAL, 23.60);
    EXPECT_DOUBLE_EQ(stored.SUBTOT, 20);
    EXPECT_EQ(start.header.NUMERO, 500);
    EXPECT_EQ(counterOf("BV", 1), 501);

    // A factura of series 2 takes the number of its own series, not of the configured one.
    const Long second = newFactura(2, { 118, 59 });
    ASSERT_TRUE(print(second, sales::FacturaPrint).printable());
    EXPECT_EQ(headerOf(second).NUMERO, 20);
    EXPECT_EQ(headerOf(second).SERIE, 2);
    EXPECT_DOUBLE_EQ(headerOf(second).TOTAL, 177);
    EXPECT_EQ(counterOf("FA", 2), 21);
    EXPECT_EQ(counterOf("FA", 1), 700);
}

TEST_F(FirstPrintTest, AReprintAfterTheDocumentsWereOpenedAgainKeepsItsNumberAndTakesNone)
{
    const Long boleta = staleBoleta();
    ASSERT_TRUE(print(boleta).printable());
    const Long mine[] = { boleta };
    EXPECT_EQ(tools::reopenDocuments(files.stock.cab, mine).written, 1);
    ASSERT_EQ(headerOf(boleta).IMPRESO, "NO");

    // Another boleta printed meanwhile takes the next number; the reprint keeps its own.
    const Long other = staleBoleta();
    ASSERT_TRUE(print(other).printable());
    ASSERT_TRUE(print(boleta).printable());
    EXPECT_EQ(headerOf(boleta).NUMERO, 500);
    EXPECT_EQ(headerOf(boleta).IMPRESO, "SI");
    EXPECT_EQ(headerOf(other).NUMERO, 501);
    EXPECT_EQ(counterOf("BV", 1), 502);
}

TEST_F(FirstPrintTest, RefusedPrintsWriteNothing)
{
    struct Case {
        const char* name;
        std::function<Long(FirstPrintTest&)> prepare;
        sales::SalePrintKind kind;
        const char* title;
        std::string refusal;
    };
    const Case cases[] = {
        { "a boleta printed before",
            [](FirstPrintTest& t) {
                const Long n = t.staleBoleta();
                EXPECT_TRUE(t.print(n).printable());
                t.editHeader(n, [](CabMov& h) { h.TOTAL = 999; });
                return n;
            },
            sales::BoletaPrint, "¡ E R R O R !", "DOCUMENTO IMPRESO" },
        { "a factura printed before",
            [](FirstPrintTest& t) {
                const Long n = t.newFactura(1, { 10 });
                EXPECT_TRUE(t.print(n, sales::FacturaPrint).printable());
                t.editHeader(n, [](CabMov& h) { h.TOTAL = 999; });
                return n;
            },
            sales::FacturaPrint, "¡ E R R O R !", " DOCUMENTO IMPRESO || " },
        { "a factura line without a price",
            [](FirstPrintTest& t) {
                const Long n = t.newFactura(1, { 10, 0 });
                t.editHeader(n, [](CabMov& h) { h.TOTAL = 999; });
                return n;
            },
            sales::FacturaPrint, "¡ A D V E R T E N C I A !", "   FALTA PRECIO EN : ARTICULO 8" },
        { "a series without numbering",
            [](FirstPrintTest& t) {
                const Long n = t.staleBoleta();
                t.editHeader(n, [](CabMov& h) { h.SERIE = 7; });
                return n;
            },
            sales::BoletaPrint, "¡ E R R O R !", "NO HAY NUMERACION PARA BV SERIE 7 ||" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Long nromov = c.prepare(*this);
        const CabMov before = headerOf(nromov);
        const Long counters[] = { counterOf("BV", 1), counterOf("FA", 1), counterOf("FA", 2) };
        const warehouse::PrintStart start = print(nromov, c.kind);
        EXPECT_FALSE(start.printable());
        EXPECT_EQ(start.refusalTitle, c.title);
        EXPECT_EQ(start.result.refusal, c.refusal);
        const CabMov after = headerOf(nromov);
        EXPECT_DOUBLE_EQ(after.TOTAL, 999);
        EXPECT_EQ(after.IMPRESO, before.IMPRESO);
        EXPECT_EQ(after.NUMERO, before.NUMERO);
        EXPECT_EQ(counterOf("BV", 1), counters[0]);
        EXPECT_EQ(counterOf("FA", 1), counters[1]);
        EXPECT_EQ(counterOf("FA", 2), counters[2]);
    }
}

TEST_F(FirstPrintTest, ADocumentWithoutLinesStoresItsTotalsButIsNeitherMarkedNorNumbered)
{
    for (const sales::SalePrintKind& kind : { sales::BoletaPrint, sales::FacturaPrint }) {
        const Long nromov = kind.facturaTotals ? newFactura(1, {}) : newBoleta();
        editHeader(nromov, [](CabMov& h) { h.TOTAL = 999; });
        const warehouse::PrintStart start = print(nromov, kind);
        EXPECT_TRUE(start.result.done());
        EXPECT_FALSE(start.printable());
        EXPECT_DOUBLE_EQ(headerOf(nromov).TOTAL, 0);
        EXPECT_EQ(headerOf(nromov).IMPRESO, "NO");
    }
    EXPECT_EQ(counterOf("BV", 1), 500);
    EXPECT_EQ(counterOf("FA", 1), 700);
}

// The number is taken inside the print's transaction: whatever fails after the take undoes it, and the
// next print takes the same number.
TEST_F(FirstPrintTest, AFailureAfterTheTakeLeavesTheCounterAndTheDocumentAsTheyWere)
{
    struct Case {
        const char* name;
        int failingWrite; // 1 the counter's write, 2 the header's, 3 the effects' own
    };
    for (const Case& c :
        { Case { "the counter's write", 1 }, Case { "the header's write", 2 }, Case { "a write of the effects", 3 } }) {
        SCOPED_TRACE(c.name);
        const Long nromov = staleBoleta();
        int effectsRan = 0;
        const sales::PrintEffects effects = [&](const CabMov& printed, Long previous) {
            ++effectsRan;
            EXPECT_EQ(printed.NUMERO, 500);
            EXPECT_EQ(previous, nromov);
            // Whatever names the document by its old number follows it in the same transaction.
            files.stock.walk.clear();
            files.stock.walk.rec.NROMOV = printed.NROMOV;
            warehouse::ActionResult result;
            result.status = files.stock.walk.get("CabMov01");
            if (result.status) {
                files.stock.walk.rec.REFNUM = printed.NUMERO;
                result.status = files.stock.walk.put();
            }
            return result;
        };
        failingWriteCountdown() = c.failingWrite;
        const warehouse::PrintStart start = print(nromov, sales::BoletaPrint, effects);
        const bool reached = failingWriteCountdown() == 0;
        failingWriteCountdown() = 0;
        ASSERT_TRUE(reached);
        EXPECT_FALSE(start.result.done());
        EXPECT_EQ(counterOf("BV", 1), 500);
        EXPECT_EQ(headerOf(nromov).IMPRESO, "NO");
        EXPECT_DOUBLE_EQ(headerOf(nromov).TOTAL, 999);
        EXPECT_EQ(headerOf(nromov).REFNUM, 0);

        ASSERT_TRUE(print(nromov, sales::BoletaPrint, effects).printable());
        EXPECT_EQ(headerOf(nromov).NUMERO, 500);
        EXPECT_EQ(headerOf(nromov).REFNUM, 500);
        EXPECT_EQ(counterOf("BV", 1), 501);
        // The next case starts from the same counter.
        setCounter("BV", 1, 500);
        EXPECT_GE(effectsRan, 1);
    }
}

} // namespace
} // namespace vlm::test
