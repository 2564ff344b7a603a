#include "dictionary/amount_in_words.h"
#include "dictionary/globals.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/unidades.h"
#include "dictionary/records/zona.h"
#include "sale_fixture.h"
#include "sales/documents/print/sale_print.h"
#include "sales/documents/sale_print_values.h"
#include "sales/tests/support/sale_print_data.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/page_golden.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_test_support.h"

namespace vlm::test {
namespace {

TEST(SalePaper, MonthNamesAsTheFormsSpellThem)
{
    const char* names[] = { "ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO", "SEPTIEMBRE",
        "OCTUBRE", "NOVIEMBRE", "DICIEMBRE" };
    for (unsigned month = 1; month <= 12; ++month)
        EXPECT_EQ(sales::monthName(month), names[month - 1]);
    EXPECT_EQ(sales::monthName(0), "");
    EXPECT_EQ(sales::monthName(13), "");
}

TEST(SalePaper, DateInWordsAndDueDate)
{
    const StdDate day = toStdDate(2024, 3, 25);
    const sales::PrintedDate date = sales::printedDate(day);
    EXPECT_EQ(date.day, 25);
    EXPECT_EQ(date.month, "MARZO");
    EXPECT_EQ(date.year, 2024);
    TipoVtas thirtyDays;
    thirtyDays.MAXDIA = 30;
    EXPECT_EQ(sales::printedDueDate(thirtyDays, day), toStdDate(2024, 4, 24));
    EXPECT_EQ(sales::printedDueDate(std::nullopt, day), 0);
}

TEST(SalePaper, TheAmountLineHoldsTheFirstHundredCharactersOfTheWords)
{
    struct Case {
        double total;
        const char* words;
    };
    const Case cases[] = {
        { 177.00, "CIENTO SETENTA Y SIETE CON 00/100 NUEVOS SOLES" },
        { 196.20, "CIENTO NOVENTA Y SEIS CON 20/100 NUEVOS SOLES" },
        { 1234.50, "MIL DOSCIENTOS TREINTA Y CUATRO CON 50/100 NUEVOS SOLES" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sales::amountLine(c.total).str(), c.words) << c.total;
    const double longest = 777'777'777.77;
    const std::string words = NUMALET(longest).str();
    ASSERT_GT(words.size(), 100u);
    EXPECT_EQ(sales::amountLine(longest).str(), words.substr(0, 100));
}

// Boletas and facturas of client 5 (zone "NORTE"), dated 25 March 2024 under a condition of 30 days,
// over articles with their shelves and units.
class SalePrintTest : public SaleFixture {
protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        addNumbering("BV", 1, 1201);
        addNumbering("FA", 1, 3401);
        addPrintedClient();
        storeRecord<TipoVtas>([](TipoVtas& r) {
            r.CODVTA = 2;
            r.DESVTA = "CREDITO 30 DIAS";
            r.MAXDIA = 30;
        });
        storeRecord<Unidades>([](Unidades& r) {
            r.UNDCOD = 1;
            r.UNDABR = "UND";
        });
        for (Long article : sale::Articles)
            storeRecord<Articulo>([article](Articulo& r) {
                r.ARTCOD = article;
                r.ARTNOM = "ARTICULO " + std::to_string(article);
                r.UBICACION = "E-" + std::to_string(article);
            });
    }

public:
    void onHeader(CabMov& h)
    {
        h.FECHA = toStdDate(2024, 3, 25);
        h.CONCOD = 5;
        h.CODVTA = 2;
        h.VENCOD = 4;
        h.ORDCOM = "OC-778";
    }
    Long newFactura(Real discount, std::initializer_list<std::pair<Real, const char*>> lines)
    {
        const Long nromov = newBoleta();
        CabMov h = factura(nromov, toStdDate(2024, 3, 25));
        onHeader(h);
        h.P_DSCTO = discount;
        h.REFCOD = "GR";
        h.REFSER = 1;
        h.REFNUM = 845;
        editHeader(nromov, [&h](CabMov& stored) { stored = h; });
        Long article = sale::Articles[0];
        for (const auto& [total, exonerado] : lines)
            addFacturaLine(files.stock, h, article++, 1, total, exonerado);
        return nromov;
    }
    // Prints as the browse's button does: the document shown, none when nothing was printed.
    std::optional<PageDocument> print(const warehouse::MovementPrint& kind, Long nromov)
    {
        sales::SalePrintJob job(kind, nromov);
        RecordingFrame frame;
        ScriptedKit kit;
        response = runReport(job, frame, kit);
        EXPECT_TRUE(frame.warnings.empty());
        if (kit.displayed.empty())
            return std::nullopt;
        return kit.displayed.front();
    }
    std::filesystem::path golden(const char* name) { return std::filesystem::path(VELMOR_GOLDEN) / name / "pages.txt"; }

    QuestionRecorder questions;
    int response = 0;
};

TEST_F(SalePrintTest, ABoletaWithAStaleHeaderPrintsItsCorrectedTotalsUnderTheNumberItTakes)
{
    const Long nromov = newBoleta();
    editHeader(nromov, [this](CabMov& h) { onHeader(h); });
    ASSERT_TRUE(add(nromov, 2, 1, 5.90).done());
    ASSERT_TRUE(add(nromov, 1, 1, 11.80, sale::Articles[1]).done());
    ASSERT_TRUE(add(nromov, 3, 1, 1.50, sale::Articles[2]).done());
    editHeader(nromov, [](CabMov& h) { h.TOTAL = 999; });

    const auto document = print(sales::PRINT_BOLETA, nromov);
    ASSERT_TRUE(document);
    EXPECT_EQ(response, 1);
    expectGoldenPages(*document, golden("boleta_three_lines"));
    const Page& page = document->pages.front();
    for (const char* text : { "MARZO", "24/04/2024", "     28.10", "0001201", "NORTE", "CREDITO 30 DIAS" })
        EXPECT_TRUE(page.contains(text)) << text;
    EXPECT_EQ(headerOf(nromov).NUMERO, 1201);
    EXPECT_EQ(headerOf(nromov).IMPRESO, "SI");
    EXPECT_DOUBLE_EQ(headerOf(nromov).TOTAL, 28.10);

    EXPECT_FALSE(print(sales::PRINT_BOLETA, nromov));
    ASSERT_EQ(questions.told.size(), 1u);
    EXPECT_EQ(questions.told[0].text, "DOCUMENTO IMPRESO");
    EXPECT_EQ(counterOf("BV", 1), 1202);
}

TEST_F(SalePrintTest, FacturasPrintTheirTaxedBaseIgvTotalAndTheAmountInWords)
{
    struct Case {
        const char* folder;
        Real discount;
        std::initializer_list<std::pair<Real, const char*>> lines;
        const char* words;
    };
    const Case cases[] = {
        { "factura_two_taxed_lines", 0, { { 118, "NO" }, { 59, "NO" } },
            "CIENTO SETENTA Y SIETE CON 00/100 NUEVOS SOLES" },
        { "factura_exempt_and_taxed", 10, { { 100, "SI" }, { 118, "NO" } },
            "CIENTO NOVENTA Y SEIS CON 20/100 NUEVOS SOLES" },
    };
    Long number = 3401;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const Long nromov = newFactura(c.discount, c.lines);
        const auto document = print(sales::PRINT_FACTURA, nromov);
        ASSERT_TRUE(document);
        expectGoldenPages(*document, golden(c.folder));
        EXPECT_TRUE(document->pages.front().contains(c.words));
        EXPECT_EQ(headerOf(nromov).NUMERO, number++);
    }
}

TEST_F(SalePrintTest, RefusedOrEmptyDocumentsPrintNothing)
{
    const Long unpriced = newFactura(0, { { 118, "NO" }, { 0, "NO" } });
    EXPECT_FALSE(print(sales::PRINT_FACTURA, unpriced));
    ASSERT_EQ(questions.told.size(), 1u);
    EXPECT_EQ(questions.told[0].caption, "¡ A D V E R T E N C I A !");
    EXPECT_EQ(questions.told[0].text, "   FALTA PRECIO EN : ARTICULO 8");
    EXPECT_EQ(headerOf(unpriced).IMPRESO, "NO");

    const Long empty = newBoleta();
    EXPECT_FALSE(print(sales::PRINT_BOLETA, empty));
    EXPECT_EQ(headerOf(empty).IMPRESO, "NO");
    EXPECT_EQ(counterOf("BV", 1), 1201);
    EXPECT_EQ(counterOf("FA", 1), 3401);
}

} // namespace
} // namespace vlm::test
