/*
 * Checks the sale papers at three levels: the layouts measured control by control, the words and
 * dates worked out on their own, and whole documents run through a report job. SalePrintTest adds
 * numberings and masters to the stocked store, and its print() returns the pages shown, or nothing
 * when the job shows none. Printing changes the store, since a document takes the next number of
 * its series and is marked as printed. The order of prints within a test therefore decides the
 * numbers it expects.
 */
#include "dictionary/amount_in_words.h"
#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/unidades.h"
#include "dictionary/records/zona.h"
#include "dictionary/tests/support/source_folder.h"
#include "sale_fixture.h"
#include "sales/documents/reports/debit_note_print.h"
#include "sales/documents/reports/sale_print.h"
#include "sales/documents/sale_print_values.h"
#include "sales/tests/support/sale_print_data.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/page_golden.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_test_support.h"
#include "shell/support/tests/units_quantity_cases.h"

namespace vlm::test {
namespace {

// The characters of a text, not its bytes: names carry accents and Ñ.
int charactersOf(std::string_view text)
{
    int n = 0;
    // In UTF-8 the second and later bytes of a character have 10 as their top bits, so they are
    // left out. Ñ is C3 91: C3 counts and 91 does not, which gives one character.
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Every field and label of the papers holds the widest value its picture writes in its own face, so
// that a name or an amount is shown whole; a figure that narrows for a value too wide is checked by the
// value it prints.
TEST(SalePaper, EveryFieldHoldsItsWholePictureInItsFace)
{
    const std::pair<const char*, ReportLayout> papers[] = {
        { "boleta", sales::boletaLayout() },
        { "factura", sales::facturaLayout() },
        { "nota de credito", sales::creditNoteLayout() },
        { "nota de credito por texto", sales::textNoteLayout() },
        { "nota de debito", sales::noteByTextLayout() },
    };
    for (const auto& [paper, layout] : papers)
        for (const ReportBand* band : { &layout.pageHeader, &layout.detail, &layout.pageFooter, &layout.reportFooter })
            for (const ReportControl& control : band->controls) {
                // A control without a face of its own is set in the layout's.
                const ReportFont font = control.font.value_or(layout.font);
                // Counting characters gives a width only in a fixed-pitch face. Wrapped text goes
                // on to another line and a narrowing figure shrinks, so neither has to fit at full
                // size.
                if (!font.fixedPitch || control.wrap || control.narrowsToFit)
                    continue;
                // Stays 0 for a field without a picture and for other kinds of control, which are
                // then measured as an empty text.
                int characters = 0;
                if (control.kind == ReportControlKind::Field && !control.picture.empty())
                    characters = Picture::parse(control.picture)->width();
                else if (control.kind == ReportControlKind::Text)
                    characters = charactersOf(control.text);
                // In a fixed-pitch face each character is as wide as the next, so a row of W
                // stands for whatever text of that length is printed.
                const Mils needed = vlm::printedWidth(font, std::string(static_cast<std::size_t>(characters), 'W'));
                EXPECT_LE(needed, control.width) << paper << ": " << control.text << " " << control.picture;
            }
}

TEST(SalePaper, MonthNamesAsTheFormsSpellThem)
{
    const char* names[] = { "ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO", "SEPTIEMBRE",
        "OCTUBRE", "NOVIEMBRE", "DICIEMBRE" };
    for (unsigned month = 1; month <= 12; ++month)
        EXPECT_EQ(sales::monthName(month), names[month - 1]);
    // Months outside 1 to 12 give an empty name, not a failure.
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
    // March has 31 days, so 25 March plus 30 days is day 55 of March, which is 24 April.
    EXPECT_EQ(sales::printedDueDate(thirtyDays, day), toStdDate(2024, 4, 24));
    // Without a sales condition there is no due date, and 0 stands for that.
    EXPECT_EQ(sales::printedDueDate(std::nullopt, day), 0);
}

TEST(SalePaper, TheAmountLineHoldsTheWholeWordsAndTheDebitNotesTwoLinesPartThemAtABlank)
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
    for (const Case& c : cases) {
        EXPECT_EQ(sales::amountLine(c.total), c.words) << c.total;
        // These amounts are short enough for the first line, so the second must stay empty and not
        // hold a stray word.
        const sales::AmountLines lines = sales::amountLines(c.total, sales::DebitNoteWordsPerLine);
        EXPECT_EQ(lines.first, c.words) << c.total;
        EXPECT_EQ(lines.second, "") << c.total;
    }
    // Amounts with long wording, one of them negative, that need both lines of the debit note.
    for (const double longest : { 777'777'777.77, -454'454'454.77, 999'999'999.99, 34'454'777.77 }) {
        const std::string words = NUMALET(longest);
        EXPECT_EQ(sales::amountLine(longest), words);
        const sales::AmountLines lines = sales::amountLines(longest, sales::DebitNoteWordsPerLine);
        EXPECT_LE(lines.first.size(), sales::DebitNoteWordsPerLine) << longest;
        EXPECT_LE(lines.second.size(), sales::DebitNoteWordsPerLine) << longest;
        // Joining the two lines with one blank must give back the full wording, so no letter is
        // lost or doubled and the cut falls exactly on a blank between words.
        EXPECT_EQ(lines.first + " " + lines.second, words) << longest;
    }
}

// Boletas and facturas of client 5, dated 25 March 2024 under a condition of 30 days.
class SalePrintTest : public SaleFixture {
protected:
    // The base comes first, as it opens the store that the numberings and masters are written to.
    // The next boleta will be 1201 and the next factura 3401.
    void SetUp() override
    {
        SaleFixture::SetUp();
        addNumbering("BV", 1, 1201);
        addNumbering("FA", 1, 3401);
        addPrintMasters();
    }

public:
    // The date and condition 2 together give the due date 24/04/2024 that the boleta test looks
    // for on the page.
    void onHeader(CabMov& h)
    {
        h.FECHA = toStdDate(2024, 3, 25);
        h.CONCOD = 5;
        h.CODVTA = 2;
        h.VENCOD = 4;
        h.ORDCOM = "OC-778";
    }
    // Takes a movement number and a stored header from newBoleta(), then turns that header into a
    // factura. Each pair becomes a line of quantity 1 with that total, on consecutive article
    // codes from the first test article. An empty list leaves a factura without lines.
    Long newFactura(Real discount, std::initializer_list<std::pair<Real, const char*>> lines)
    {
        const Long nromov = newBoleta();
        CabMov h = factura(nromov, toStdDate(2024, 3, 25));
        onHeader(h);
        h.P_DSCTO = discount;
        h.REFCOD = "GR";
        h.REFSER = 1;
        h.REFNUM = 845;
        // Replaces the whole stored header. This works because h was built with the same movement
        // number, so the record keeps its key.
        editHeader(nromov, [&h](CabMov& stored) { stored = h; });
        Long article = sale::Articles[0];
        for (const auto& [total, exonerado] : lines)
            addFacturaLine(files.stock, h, article++, 1, total, exonerado);
        return nromov;
    }
    // Prints as the browse's button does: the document shown, none when nothing was printed.
    std::optional<PageDocument> print(const warehouse::MovementPrint& kind, Long nromov)
    {
        // The job runs against a frame and a kit that record what they are given. The answer of
        // the run is left in response for the test to read, and a warning on the frame fails the
        // test.
        sales::SalePrintJob job(kind, nromov);
        RecordingFrame frame;
        ScriptedKit kit;
        response = runReport(job, frame, kit);
        EXPECT_TRUE(frame.warnings.empty());
        if (kit.displayed.empty())
            return std::nullopt;
        return kit.displayed.front();
    }
    std::filesystem::path golden(const char* name)
    {
        return vlm::testing::sourceFolder(VELMOR_GOLDEN) / name / "pages.txt";
    }

    // Gathers messages over the whole test, not per print, so the counts checked include earlier
    // prints.
    QuestionRecorder questions;
    int response = 0;
};

// A client's name of 60 characters and an article's of 40, with accents and Ñ, print whole on the boleta
// and the factura: every text set in the fixed-pitch face fits the box it is placed in.
TEST_F(SalePrintTest, NamesAsLongAsTheirFieldsPrintWhole)
{
    File<Contacto> con;
    ASSERT_TRUE(con.open());
    con.rec.CONCOD = 5;
    // The record is read before the name is changed, so the put() rewrites the stored client with
    // its other fields intact. The article below is treated the same way.
    ASSERT_TRUE(con.get("Contac01"));
    con.rec.CONRAZ = "FERRETERÍA Y CONSTRUCCIONES ÑAÑEZ DEL NORTE SOCIEDAD ANÓNIMA";
    ASSERT_TRUE(con.put());
    File<Articulo> art;
    ASSERT_TRUE(art.open());
    art.rec.ARTCOD = sale::Articles[0];
    ASSERT_TRUE(art.get("Articu06"));
    art.rec.ARTNOM = "TORNILLO AUTORROSCANTE CABEZA PLANA 8X1Z";
    ASSERT_TRUE(art.put());

    const Long boleta = newBoleta();
    editHeader(boleta, [this](CabMov& h) { onHeader(h); });
    // A quantity of 10 at 1234.50 makes a line of 12345.00, so wide figures stand beside the long
    // names.
    ASSERT_TRUE(add(boleta, 10, 1, 1234.50).done());
    const Long factura = newFactura(0, { { 1234.50, "NO" } });
    const std::pair<const char*, std::optional<PageDocument>> papers[] = {
        { "boleta_full_width_names", print(sales::PRINT_BOLETA, boleta) },
        { "factura_full_width_names", print(sales::PRINT_FACTURA, factura) },
    };
    for (const auto& [folder, document] : papers) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(document);
        expectGoldenPages(*document, golden(folder));
        // The stored pages show that nothing changed, and this loop shows that it fits: each
        // fixed-pitch text on the first page is measured against the box it was placed in.
        for (const PlacedItem& item : document->pages.front().items) {
            const ReportFont& font = document->fonts.at(static_cast<std::size_t>(item.font));
            if (item.kind != PlacedKind::Text || !font.fixedPitch)
                continue;
            EXPECT_LE(vlm::printedWidth(font, item.text), item.width) << item.text;
        }
    }
}

TEST_F(SalePrintTest, ABoletaWithAStaleHeaderPrintsItsCorrectedTotalsUnderTheNumberItTakes)
{
    const Long nromov = newBoleta();
    editHeader(nromov, [this](CabMov& h) { onHeader(h); });
    // The three lines come to 2 x 5.90 = 11.80, 1 x 11.80 = 11.80 and 3 x 1.50 = 4.50, which is
    // 28.10 together.
    ASSERT_TRUE(add(nromov, 2, 1, 5.90).done());
    ASSERT_TRUE(add(nromov, 1, 1, 11.80, sale::Articles[1]).done());
    ASSERT_TRUE(add(nromov, 3, 1, 1.50, sale::Articles[2]).done());
    // Leaves the header out of step with its lines. The print must work out 28.10 again, show it
    // and store it.
    editHeader(nromov, [](CabMov& h) { h.TOTAL = 999; });

    const auto document = print(sales::PRINT_BOLETA, nromov);
    ASSERT_TRUE(document);
    EXPECT_EQ(response, 1);
    expectGoldenPages(*document, golden("boleta_three_lines"));
    const Page& page = document->pages.front();
    for (const char* text : { "MARZO", "24/04/2024", "28.10", "0001201", "NORTE", "CREDITO 30 DIAS" })
        EXPECT_TRUE(page.contains(text)) << text;
    EXPECT_EQ(headerOf(nromov).NUMERO, 1201);
    EXPECT_EQ(headerOf(nromov).IMPRESO, "SI");
    EXPECT_DOUBLE_EQ(headerOf(nromov).TOTAL, 28.10);

    // A second print is refused with a message and takes no new number: the counter stands at
    // 1202, one past the single number used.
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
    // Both cases print in one store, so the first factura takes 3401 and the second 3402.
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

// A factura's quantity stands where the stationery counts whole units, in the form's face while it fits.
TEST_F(SalePrintTest, AFacturasQuantityPrintsWithItsFractionInItsOwnBox)
{
    for (const UnitsQuantityCase& c : unitsQuantityCases) {
        SCOPED_TRACE(c.printed);
        // Starts without lines so that the one added below, with the quantity under test, is the
        // only one on the page.
        const Long nromov = newFactura(0, {});
        addFacturaLine(files.stock, headerOf(nromov), sale::Articles[0], c.quantity, 2);
        const auto document = print(sales::PRINT_FACTURA, nromov);
        ASSERT_TRUE(document);
        const auto& items = document->pages.front().items;
        // The item is found by its place, 8 mm less 1 mm across and 74 mm down, since its text
        // differs from case to case. Moving that box in the layout means changing these figures
        // too.
        const auto quantity = std::find_if(items.begin(), items.end(),
            [](const PlacedItem& item) { return item.x == mm(8) + mm(-1) && item.y == mm(74); });
        ASSERT_NE(quantity, items.end());
        expectUnitsQuantity(*document, *quantity, c, { "Curier", 9, false, false, true }, mm(15));
    }
}

TEST_F(SalePrintTest, RefusedOrEmptyDocumentsPrintNothing)
{
    // The second line has a total of 0 and so no price. That one line is enough to refuse the
    // document, and the message names its article.
    const Long unpriced = newFactura(0, { { 118, "NO" }, { 0, "NO" } });
    EXPECT_FALSE(print(sales::PRINT_FACTURA, unpriced));
    ASSERT_EQ(questions.told.size(), 1u);
    EXPECT_EQ(questions.told[0].caption, "¡ A D V E R T E N C I A !");
    EXPECT_EQ(questions.told[0].text, "   FALTA PRECIO EN : ARTICULO 8");
    EXPECT_EQ(headerOf(unpriced).IMPRESO, "NO");

    const Long empty = newBoleta();
    EXPECT_FALSE(print(sales::PRINT_BOLETA, empty));
    EXPECT_EQ(headerOf(empty).IMPRESO, "NO");
    // Neither refused document used up a number, so both series stand where SetUp() left them.
    EXPECT_EQ(counterOf("BV", 1), 1201);
    EXPECT_EQ(counterOf("FA", 1), 3401);
}

} // namespace
} // namespace vlm::test
