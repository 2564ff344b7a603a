#include "dictionary/globals.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_test_support.h"
#include "shell/support/tests/units_quantity_cases.h"
#include "stock_fixture.h"
#include "warehouse/documents/reports/guide_print.h"
#include "warehouse/documents/reports/stock_document_print.h"

#include <algorithm>

namespace vlm::test {
namespace {

using namespace codes;
using Rows = std::vector<std::vector<std::string>>;

template <class R, class Fill> void addRecord(Fill fill)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    file.clear();
    fill(file.rec);
    ASSERT_TRUE(file.add());
}

// A page's texts row by row, each without the blanks its picture put before it.
Rows rowsOf(const Page& page)
{
    Rows rows = page.rows();
    for (auto& row : rows)
        for (auto& text : row)
            text.erase(0, text.find_first_not_of(' '));
    return rows;
}

// The printed lines of a page: the rows that name an article.
Rows linesOf(const Rows& rows)
{
    Rows lines;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(lines),
        [](const auto& row) { return row.size() > 1 && row[1].starts_with("ARTICULO"); });
    return lines;
}

// A stock-in document of contact 1 under "NI" in warehouse 1, with articles 1 to 30 named after their
// codes, unit 1 "UND", the currency "MN" and the transaction named.
class DocumentPrint : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        addRecord<Contacto>([](Contacto& r) {
            r.CONCOD = 1;
            r.CONTIPO = "PROVEEDOR";
            r.CONRAZ = "PROVEEDOR UNO";
        });
        addRecord<Document>([](Document& r) {
            r.DOCCOD = "NI";
            r.DOCABR = "N/I";
        });
        addRecord<Moneda>([](Moneda& r) {
            r.MONCOD = "MN";
            r.MONSIM = "S/.";
        });
        addRecord<Transac>([](Transac& r) {
            r.TRACOD = Otra;
            r.TRANOM = "OTRA TRANSACCION";
        });
        addRecord<Unidades>([](Unidades& r) {
            r.UNDCOD = 1;
            r.UNDABR = "UND";
        });
        for (Long article = 1; article <= 30; ++article)
            addRecord<Articulo>([article](Articulo& r) {
                r.ARTCOD = article;
                r.ARTNOM = "ARTICULO " + std::to_string(article);
                r.UNDCOD = 1;
            });
        nromov = document("INGRESO", Otra, warehouses::Costing, 1, 7);
        editHeader([](CabMov& h) {
            h.CONCOD = 1;
            h.Observacion = "ENTREGADO EN PUERTA";
        });
    }

    template <class Edit> void editHeader(Edit edit)
    {
        files.cab.clear();
        files.cab.rec.NROMOV = nromov;
        ASSERT_TRUE(files.cab.get("CabMov01"));
        edit(files.cab.rec);
        ASSERT_TRUE(files.cab.put());
    }

    // Runs the print as the browse's button does; the pages shown, none when nothing was printed.
    std::vector<Page> print(const warehouse::MovementPrint& kind = warehouse::PRINT_DOCUMENTO)
    {
        warehouse::MovementPrintJob job(kind, nromov);
        RecordingFrame frame;
        ScriptedKit kit;
        response = runReport(job, frame, kit);
        EXPECT_TRUE(frame.warnings.empty());
        return kit.displayed.empty() ? std::vector<Page> {} : kit.displayed.front().pages;
    }

    QuestionRecorder questions;
    Long nromov = 0;
    int response = 0;
};

TEST_F(DocumentPrint, LinesPrintInKeyOrderTwentyThreeAPageUnderTheRepeatedHeaderAndTheTotalsClose)
{
    // Entered from the last article down; the key orders them by line code, then article.
    for (Long article = 24; article >= 1; --article)
        add(nromov, 1, article, 1, article);
    const std::vector<Page> pages = print();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(response, 1);

    const Rows first = rowsOf(pages[0]);
    const Rows second = rowsOf(pages[1]);
    EXPECT_EQ(linesOf(first).size(), 23u);
    EXPECT_EQ(linesOf(second).size(), 1u);

    std::vector<Long> expected(24);
    for (Long i = 0; i < 24; ++i)
        expected[static_cast<std::size_t>(i)] = i + 1;
    std::stable_sort(expected.begin(), expected.end(), [](Long a, Long b) { return a % 3 < b % 3; });
    std::vector<Long> printed;
    for (const Rows& rows : { first, second })
        for (const auto& row : linesOf(rows))
            printed.push_back(std::stol(row[0]));
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(linesOf(first)[0], (std::vector<std::string> { "0003", "ARTICULO 3", "1.000", "UND", "3.000", "3.00" }));

    // The header stands on both pages alike but for the page number.
    const std::size_t headerRows = 5;
    const Rows header(first.begin(), first.begin() + headerRows);
    EXPECT_EQ(header[0], (std::vector<std::string> { "NUMERO # ", "0000001", "PAGINA :   1" }));
    EXPECT_EQ(header[1],
        (std::vector<std::string> { "DOCUMENTO DE : ", "INGRESO", "OTRA TRANSACCION", "FECHA:", "01/03/2024" }));
    EXPECT_EQ(header[2], (std::vector<std::string> { "PROVEEDOR", "PROVEEDOR UNO", "N/I", "000", "0000007" }));
    Rows repeated(second.begin(), second.begin() + headerRows);
    EXPECT_EQ(repeated[0][2], "PAGINA :   2");
    repeated[0][2] = header[0][2];
    EXPECT_EQ(repeated, header);

    // The closing section follows the last line only.
    EXPECT_FALSE(pages[0].contains("SUB TOTAL :"));
    EXPECT_TRUE(pages[1].contains("SUB TOTAL :"));
    EXPECT_TRUE(pages[1].contains("ENTREGADO EN PUERTA"));
}

// With prices including IGV the bases are the lines over 1.18; without, the lines themselves with the
// IGV on top. Totals stored wrong before the print are replaced in print and in store.
TEST_F(DocumentPrint, TheTotalsPrintedAndStoredAreTheLines)
{
    struct Case {
        const char* incluye;
        const char* subtotal;
        const char* igv;
        const char* total;
        Real stored;
    };
    for (const Case& c :
        { Case { "SI", "100.00", "18.00", "118.00", 118 }, Case { "NO", "118.00", "21.24", "139.24", 139.24 } }) {
        SCOPED_TRACE(c.incluye);
        nromov = document("INGRESO", Otra, warehouses::Costing, 1, 7);
        editHeader([&](CabMov& h) { h.INCLUYE = c.incluye; });
        add(nromov, 2, 100, 1, 1);
        add(nromov, 1, 18, 1, 2);
        editHeader([](CabMov& h) { h.TOTAL = h.SUBTOT = h.IGV = 999; });

        const std::vector<Page> pages = print();
        ASSERT_EQ(pages.size(), 1u);
        const Rows rows = rowsOf(pages[0]);
        auto rowWith = [&](const std::string& label) {
            const auto it = std::find_if(rows.begin(), rows.end(),
                [&](const auto& row) { return std::find(row.begin(), row.end(), label) != row.end(); });
            return it == rows.end() ? std::vector<std::string> {} : *it;
        };
        EXPECT_EQ(rowWith("SUB TOTAL :"), (std::vector<std::string> { "SUB TOTAL :", c.subtotal }));
        EXPECT_EQ(rowWith("IMPUESTO :"), (std::vector<std::string> { "IMPUESTO :", c.igv }));
        EXPECT_EQ(rowWith("TOTAL :"), (std::vector<std::string> { "OBSERVACION :", "TOTAL :", "S/.", c.total }));
        const CabMov stored = headerOf(nromov);
        EXPECT_NEAR(stored.TOTAL, c.stored, 0.001);
        EXPECT_EQ(stored.IMPRESO, "SI");
    }
}

TEST_F(DocumentPrint, APrintedDocumentIsRefusedAndLeftAsItWas)
{
    add(nromov, 1, 5, 1, 1);
    ASSERT_EQ(print().size(), 1u);
    editHeader([](CabMov& h) { h.TOTAL = 999; });

    EXPECT_TRUE(print().empty());
    EXPECT_EQ(response, 2);
    ASSERT_EQ(questions.told.size(), 1u);
    EXPECT_EQ(questions.told[0].caption, "¡ E R R O R !");
    EXPECT_EQ(questions.told[0].text, "EL DOCUMENTO YA ESTA IMPRESO ||");
    EXPECT_DOUBLE_EQ(headerOf(nromov).TOTAL, 999);
}

TEST_F(DocumentPrint, ADocumentWithoutLinesGetsItsTotalsAndNoPages)
{
    editHeader([](CabMov& h) { h.TOTAL = 999; });
    EXPECT_TRUE(print().empty());
    EXPECT_EQ(response, 2);
    EXPECT_TRUE(questions.told.empty());
    const CabMov stored = headerOf(nromov);
    EXPECT_DOUBLE_EQ(stored.TOTAL, 0);
    EXPECT_EQ(stored.IMPRESO, "NO");
}

// A contact, warehouse or article that is no longer there prints blank; the print goes on.
TEST_F(DocumentPrint, MissingRecordsPrintBlank)
{
    add(nromov, 1, 5, 1, 99);
    editHeader([](CabMov& h) {
        h.CONCOD = 42;
        h.ALMCOD = 9;
    });
    const std::vector<Page> pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const Rows rows = rowsOf(pages[0]);
    EXPECT_EQ(rows[2], (std::vector<std::string> { "", "", "N/I", "000", "0000007" }));
    EXPECT_EQ(rows[3], (std::vector<std::string> { "ALMACEN : ", "" }));
    EXPECT_EQ(rows[5], (std::vector<std::string> { "0099", "", "1.000", "UND", "5.000", "5.00" }));
}

// The preview is titled as the clerk knows the document: its type's name, or its code when the type
// has none, and its series and number.
TEST_F(DocumentPrint, ThePreviewIsTitledWithTheDocumentNotTheReport)
{
    addRecord<Document>([](Document& r) {
        r.DOCCOD = "NS";
        r.DOCNOM = "NOTA DE SALIDA DE ALMACÉN Ñ";
    });
    const Long named = document("INGRESO", Otra, warehouses::Costing, 3, 1234567, "NS");
    for (const auto& [movement, title] :
        { std::pair { nromov, std::string("NI 000-0000007") }, { named, "NOTA DE SALIDA DE ALMACÉN Ñ 000-1234567" } }) {
        add(movement, 1, 5, 1, 1);
        warehouse::MovementPrintJob job(warehouse::PRINT_DOCUMENTO, movement);
        RecordingFrame frame;
        ScriptedKit kit;
        runReport(job, frame, kit);
        ASSERT_EQ(kit.displayed.size(), 1u);
        EXPECT_EQ(kit.displayed.front().title, title);
    }
}

// Guides: stock-outs "GR" whose first print takes the legal number of their own series. The counter of
// series 1 stands at 40, that of series 2 at 7.
class GuidePrint : public DocumentPrint {
protected:
    void SetUp() override
    {
        DocumentPrint::SetUp();
        for (auto [serie, numero] : { std::pair { 1, 40 }, { 2, 7 } })
            addRecord<Document>([serie, numero](Document& r) {
                r.DOCCOD = "GR";
                r.SERIE = serie;
                r.NUMERO = numero;
            });
        add(nromov, 100, 100, 1, 1);
        add(nromov, 100, 100, 1, 2);
    }

    // A guide of `lines` lines of articles 1 and 2 in series `serie`, numbered as its form peeked.
    Long guide(int lines, Long serie = 1, Long numero = 40)
    {
        const Long g = document("SALIDA", Otra, warehouses::Costing, 2, numero, "GR");
        nromov = g;
        editHeader([serie](CabMov& h) {
            h.SERIE = serie;
            h.CONCOD = 1;
            h.DIRPAR = "AV. PARTIDA 1";
        });
        for (int i = 0; i < lines; ++i)
            add(g, 1, 1, 1, 1 + i % 2);
        return g;
    }
    Long counter(Long serie)
    {
        File<Document> doc;
        EXPECT_TRUE(doc.open());
        doc.rec.DOCCOD = "GR";
        doc.rec.SERIE = serie;
        EXPECT_TRUE(doc.get("KeyDocumento"));
        return doc.rec.NUMERO;
    }
};

TEST_F(GuidePrint, EachFormHoldsItsOwnNumberOfLinesAPageUnderTheRepeatedHeader)
{
    struct Case {
        const warehouse::MovementPrint* kind;
        std::size_t perPage;
        double quantityX; // mm from the left margin
    };
    for (const Case& c : { Case { &warehouse::PRINT_GUIA, 12, 128 }, Case { &warehouse::PRINT_GUIA_COSTO, 16, 0 },
             Case { &warehouse::PRINT_GUIA_LX810, 19, 0 } }) {
        SCOPED_TRACE(c.kind->procedure);
        guide(static_cast<int>(c.perPage) + 1);
        const std::vector<Page> pages = print(*c.kind);
        ASSERT_EQ(pages.size(), 2u);
        const auto quantities = [&c](const Page& page) {
            return std::count_if(page.items.begin(), page.items.end(),
                [&c](const PlacedItem& item) { return item.x == mm(10) + mm(c.quantityX); });
        };
        EXPECT_EQ(static_cast<std::size_t>(quantities(pages[0])), c.perPage);
        EXPECT_EQ(quantities(pages[1]), 1);
        for (const Page& page : pages)
            EXPECT_TRUE(page.contains("PROVEEDOR UNO"));
    }
}

// Two guides written before either is printed show the same peeked number; each first print takes the
// next number of the guide's own series and stores it, and the page shows it where the form's box is.
TEST_F(GuidePrint, TheFirstPrintGivesTheGuideTheNextNumberOfItsOwnSeries)
{
    const Long first = guide(1);
    const Long second = guide(1);
    const Long other = guide(1, 2, 7);
    const auto numberShown = [](const Page& page) {
        for (const PlacedItem& item : page.items)
            if (item.x == mm(10) + mm(169) && item.y == mm(49))
                return item.text;
        return std::string("(none)");
    };
    nromov = first;
    ASSERT_EQ(print(warehouse::PRINT_GUIA).size(), 1u);
    nromov = second;
    const std::vector<Page> pages = print(warehouse::PRINT_GUIA);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(numberShown(pages[0]), "0000041");
    nromov = other;
    ASSERT_EQ(print(warehouse::PRINT_GUIA).size(), 1u);

    EXPECT_EQ(headerOf(first).NUMERO, 40);
    EXPECT_EQ(headerOf(second).NUMERO, 41);
    EXPECT_EQ(headerOf(other).NUMERO, 7);
    EXPECT_EQ(counter(1), 42);
    EXPECT_EQ(counter(2), 8);
    for (Long g : { first, second, other })
        EXPECT_EQ(headerOf(g).IMPRESO, "SI");
}

TEST_F(GuidePrint, RefusedGuidesAreLeftAsTheyWere)
{
    struct Case {
        const char* name;
        Long serie;
        bool printedBefore;
        const char* message;
    };
    for (const Case& c : { Case { "printed", 1, true, "LA GUIA DE REMISION YA ESTA IMPRESA ||" },
             Case { "a series without a counter", 3, false, "EL DOCUMENTO NO TIENE NUMERACION ||" } }) {
        SCOPED_TRACE(c.name);
        const Long g = guide(2, c.serie, 5);
        if (c.printedBefore)
            editHeader([](CabMov& h) { h.IMPRESO = "SI"; });
        editHeader([](CabMov& h) { h.TOTAL = 999; });
        questions.told.clear();

        EXPECT_TRUE(print(warehouse::PRINT_GUIA).empty());
        ASSERT_EQ(questions.told.size(), 1u);
        EXPECT_EQ(questions.told[0].text, c.message);
        const CabMov stored = headerOf(g);
        EXPECT_EQ(stored.NUMERO, 5);
        EXPECT_DOUBLE_EQ(stored.TOTAL, 999);
        EXPECT_EQ(counter(1), 40);
    }
}

// The departure point printed is the one the guide was written with, as its form let the user change it,
// whatever the configuration says by the time it is printed.
TEST_F(GuidePrint, TheDeparturePointIsTheGuidesOwn)
{
    guide(1);
    const String<60> configured = Gd_CFG_DirPar;
    Gd_CFG_DirPar = "AV. CONFIGURADA 9";
    const std::vector<Page> pages = print(warehouse::PRINT_GUIA);
    Gd_CFG_DirPar = configured;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].contains("AV. PARTIDA 1"));
    EXPECT_FALSE(pages[0].contains("AV. CONFIGURADA 9"));
}

// The guide's quantity stands where the stationery counts whole units, in the form's face while it fits.
TEST_F(GuidePrint, AGuidesQuantityPrintsWithItsFractionInItsOwnBox)
{
    for (const UnitsQuantityCase& c : unitsQuantityCases) {
        SCOPED_TRACE(c.printed);
        const Long g = guide(0);
        add(g, c.quantity, c.quantity, 1, 1);
        warehouse::MovementPrintJob job(warehouse::PRINT_GUIA, g);
        RecordingFrame frame;
        ScriptedKit kit;
        runReport(job, frame, kit);
        ASSERT_EQ(kit.displayed.size(), 1u);
        const PageDocument& document = kit.displayed.front();
        const auto& items = document.pages.front().items;
        const auto quantity = std::find_if(
            items.begin(), items.end(), [](const PlacedItem& item) { return item.x == mm(10) + mm(128); });
        ASSERT_NE(quantity, items.end());
        expectUnitsQuantity(document, *quantity, c, { "Courier New", 9, false, false, true }, mm(16));
    }
}

// The foot of the priced guide: the observation cut to what its box holds, and the guide's true total.
TEST_F(GuidePrint, ThePricedGuidesFootShowsTheObservationCutAndTheTotal)
{
    const Long g = guide(0);
    for (int i = 0; i < 3; ++i)
        add(g, 1, 1.18, 1, 1); // 1.00 and its IGV each
    editHeader([](CabMov& h) {
        h.Observacion = std::string(50, 'X') + " Y FIN DE LA OBSERVACION";
        h.TOTAL = 999;
    });
    const std::vector<Page> pages = print(warehouse::PRINT_GUIA_COSTO);
    ASSERT_EQ(pages.size(), 1u);
    const std::string expected = ("OBSERVACION : " + std::string(50, 'X') + " Y FIN DE LA OBSERVACION").substr(0, 60);
    EXPECT_TRUE(pages[0].contains(expected));
    EXPECT_TRUE(pages[0].contains("3.54")) << ::testing::PrintToString(pages[0].texts());
}

} // namespace
} // namespace vlm::test
