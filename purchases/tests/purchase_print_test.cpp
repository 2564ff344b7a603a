/*
 * Prints stored purchases through the movement print job and checks both the pages shown and what
 * the print leaves in the purchase header. SetUp stores the supplier, condition, document type and
 * other records the paper names; a test then makes a purchase, mostly adds lines, prints it and
 * reads the header back. The print outlasts its pages: it rewrites the header's amounts and, when
 * something was printed, sets IMPRESO to "SI". A purchase so marked is refused the next time, so
 * the order of edits and prints within a test matters.
 */
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "purchases/reports/purchase_print.h"
#include "purchases/tests/purchase_fixture.h"
#include "shell/support/report/report_session.h"
#include "shell/support/tests/printed_faces.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_test_support.h"

#include <algorithm>

namespace vlm::test {
namespace {

using Row = std::vector<std::string>;

// The ASSERT macros return from this function only: after a failure here the caller still goes on
// to its next step, with the test already marked as failed. R cannot be deduced from the lambda
// and has to be named in the call.
template <class R, class Fill> void addRecord(Fill fill)
{
    File<R> file;
    ASSERT_TRUE(file.open());
    file.clear();
    fill(file.rec);
    ASSERT_TRUE(file.add());
}

// The row of a page holding `text`, each text without the blanks its picture put before it.
Row rowWith(const Page& page, const std::string& text)
{
    for (Row row : page.rows()) {
        // A cell of blanks only becomes empty, as find_first_not_of gives npos and erase then
        // takes the whole text. Trailing blanks stay, which is why expected rows spell "NUMERO # "
        // with its last blank. The loop works on a copy, so the page keeps its own texts.
        for (auto& cell : row)
            cell.erase(0, cell.find_first_not_of(' '));
        if (std::find(row.begin(), row.end(), text) != row.end())
            return row;
    }
    return {};
}

// Purchases of supplier 57 under condition 3 "CONTADO", a factura "FAC" of series 1 whose counter
// stands at 500; the supplier's own number is the movement's.
class PurchasePrint : public PurchaseFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be run from here.
        PurchaseFixture::SetUp();
        addRecord<Contacto>([](Contacto& r) {
            r.CONCOD = Supplier;
            r.CONTIPO = "PROVEEDOR";
            r.CONRAZ = "DISTRIBUIDORA NORTE";
        });
        addRecord<TipoComp>([](TipoComp& r) {
            r.CODCOM = 3;
            r.DESCOM = "CONTADO";
        });
        addRecord<Document>([](Document& r) {
            r.DOCCOD = "FA";
            r.SERIE = 1;
            r.DOCABR = "FAC";
            r.NUMERO = 500;
        });
        addRecord<Moneda>([](Moneda& r) {
            r.MONCOD = "MN";
            r.MONSIM = "S/.";
        });
        addRecord<Transac>([](Transac& r) {
            r.TRACOD = codes::Compra;
            r.TRANOM = "COMPRAS";
        });
        addRecord<Unidades>([](Unidades& r) {
            r.UNDCOD = 1;
            r.UNDABR = "UND";
        });
    }

    // A purchase of condition 3 entered on day 3 of a supplier's document of day 1.
    Long purchaseOnCondition()
    {
        const Long nromov = purchase(warehouses::Costing, 3);
        editHeader(nromov, [](CabMov& h) {
            h.CODCOM = 3;
            h.SERIE = 1;
            h.FCHDOC = Day1;
        });
        return nromov;
    }

    template <class Edit> void editHeader(Long nromov, Edit edit)
    {
        File<CabMov>& cab = files.stock.cab;
        // The key goes into a cleared record and get brings the stored header in its place.
        // Because put writes that same record back, fields that edit leaves alone keep their
        // stored values.
        cab.clear();
        cab.rec.NROMOV = nromov;
        ASSERT_TRUE(cab.get("CabMov01"));
        edit(cab.rec);
        ASSERT_TRUE(cab.put());
    }

    // Runs the print as BROWSECOMPRAS's button does; the pages shown, none when nothing was printed.
    std::vector<Page> print(Long nromov)
    {
        warehouse::MovementPrintJob job(purchases::PRINT_COMPRA, nromov);
        RecordingFrame frame;
        ScriptedKit kit;
        // Kept in the fixture for the tests to compare: 1 after a print, 2 after a refusal.
        response = runReport(job, frame, kit);
        EXPECT_TRUE(frame.warnings.empty());
        // The pages are copied out because kit ends with this function.
        return kit.displayed.empty() ? std::vector<Page> {} : kit.displayed.front().pages;
    }

    Long counter()
    {
        File<Document> doc;
        EXPECT_TRUE(doc.open());
        doc.rec.DOCCOD = "FA";
        doc.rec.SERIE = 1;
        EXPECT_TRUE(doc.get("KeyDocumento"));
        return doc.rec.NUMERO;
    }

    QuestionRecorder questions;
    int response = 0;
};

TEST_F(PurchasePrint, TheHeadShowsConditionAndBothDatesOnEveryPageOverTwentyThreeLines)
{
    const Long nromov = purchaseOnCondition();
    // One line more than the 23 that fit a page, so the second page exists for a single line. With
    // IGV included the 24 lines make 24 x 2.36 = 56.64, and 56.64 / 1.18 gives the 48.00 expected
    // as subtotal.
    for (int i = 0; i < 24; ++i)
        add(nromov, Taxed, 1, 2.36);
    const std::vector<Page> pages = print(nromov);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(response, 1);

    const auto lines = [](const Page& page) {
        const auto rows = page.rows();
        return std::count_if(rows.begin(), rows.end(),
            [](const Row& row) { return std::find(row.begin(), row.end(), "ARTICULO 10") != row.end(); });
    };
    EXPECT_EQ(lines(pages[0]), 23);
    EXPECT_EQ(lines(pages[1]), 1);
    // The loop goes by reference so that comparing addresses can tell the first page from the
    // second.
    for (const Page& page : pages) {
        SCOPED_TRACE(&page == &pages[0] ? "first page" : "second page");
        EXPECT_EQ(rowWith(page, "CONDICION :"),
            (Row { "NUMERO # ", "0000001", "CONDICION :", "CONTADO",
                &page == &pages[0] ? "PAGINA :   1" : "PAGINA :   2" }));
        EXPECT_EQ(rowWith(page, "F.INGRESO :"),
            (Row { "DOCUMENTO DE : ", "INGRESO", "COMPRAS", "F.INGRESO :", "03/03/2024" }));
        EXPECT_EQ(rowWith(page, "DISTRIBUIDORA NORTE"),
            (Row { "PROVEEDOR", "DISTRIBUIDORA NORTE", "FAC", "001", "0000001" }));
        EXPECT_EQ(rowWith(page, "F.DOCUMENTO :").back(), "01/03/2024");
    }
    EXPECT_EQ(rowWith(pages[0], "ARTICULO 10"), (Row { "0010", "ARTICULO 10", "1.000", "UND", "2.360", "2.36" }));
    // The totals belong to the last page only.
    EXPECT_FALSE(pages[0].contains("SUB TOTAL :"));
    EXPECT_EQ(rowWith(pages[1], "SUB TOTAL :"), (Row { "SUB TOTAL :", "48.00" }));

    // The supplier's number stands; the firm's counter of the type is not touched.
    const CabMov stored = headerOf(nromov);
    EXPECT_EQ(stored.IMPRESO, "SI");
    EXPECT_EQ(stored.NUMERO, nromov);
    EXPECT_EQ(counter(), 500);
}

// Amounts stored wrong before the print are replaced, on paper and in store, by those of the lines.
TEST_F(PurchasePrint, TheAmountsPrintedAndStoredAreThoseOfTheLines)
{
    struct Case {
        const char* name;
        const char* incluye;
        Real discount;
        Long article;
        Real amount;
        Real bi, biog, bioe, descuento, subtot, igv, total;
        const char* printedTotal;
    };
    // Worked out: 118 with IGV included is 118 / 1.18 = 100 plus 18; with IGV on top it is 118 +
    // 21.24 = 139.24; 50 less 10 % is 45. In the last case BI keeps the 50 from before the
    // discount, while BIOE and SUBTOT hold the 45 after it.
    for (const Case& c : {
             Case { "taxed, IGV included", "SI", 0, Taxed, 118, 100, 100, 0, 0, 100, 18, 118, "118.00" },
             Case { "taxed, IGV on top", "NO", 0, Taxed, 118, 118, 118, 0, 0, 118, 21.24, 139.24, "139.24" },
             Case { "exempt with 10 % off", "SI", 10, Exempt, 50, 50, 0, 45, 5, 45, 0, 45, "45.00" },
         }) {
        SCOPED_TRACE(c.name);
        const Long nromov = purchaseOnCondition();
        editHeader(nromov, [&c](CabMov& h) {
            h.INCLUYE = c.incluye;
            h.P_DSCTO = c.discount;
        });
        add(nromov, c.article, 1, c.amount);
        // Comes after the line is added and before the print, so right amounts afterwards can only
        // be the print's own work.
        editHeader(nromov, [](CabMov& h) { h.BI = h.BIOG = h.BIOE = h.SUBTOT = h.IGV = h.TOTAL = 999; });

        const std::vector<Page> pages = print(nromov);
        ASSERT_EQ(pages.size(), 1u);
        const CabMov s = headerOf(nromov);
        // Both arrays keep the same order of fields, since a failure names its amount only by
        // index.
        const Real stored[] = { s.BI, s.BIOG, s.BIOE, s.DESCUENTO, s.SUBTOT, s.IGV, s.TOTAL };
        const Real expected[] = { c.bi, c.biog, c.bioe, c.descuento, c.subtot, c.igv, c.total };
        for (std::size_t i = 0; i < std::size(stored); ++i)
            EXPECT_NEAR(stored[i], expected[i], 0.001) << "amount " << i;
        EXPECT_EQ(rowWith(pages[0], "TOTAL :").back(), c.printedTotal);
        EXPECT_EQ(s.IMPRESO, "SI");
    }
}

TEST_F(PurchasePrint, APrintedPurchaseIsRefusedUnderItsCaptionAndLeftAsItWas)
{
    const Long nromov = purchaseOnCondition();
    add(nromov, Taxed, 1, 118);
    ASSERT_EQ(print(nromov).size(), 1u);
    // A marker value: had the refused print worked the amounts out again, it would no longer be
    // 999.
    editHeader(nromov, [](CabMov& h) { h.TOTAL = 999; });

    EXPECT_TRUE(print(nromov).empty());
    EXPECT_EQ(response, 2);
    // One message after two prints also shows that the first print told nothing.
    ASSERT_EQ(questions.told.size(), 1u);
    EXPECT_EQ(questions.told[0].caption, "IMPRIMIR EL DOCUMENTO");
    EXPECT_EQ(questions.told[0].text, "EL DOCUMENTO YA ESTA IMPRESO ||");
    EXPECT_EQ(headerOf(nromov).TOTAL, 999);
}

TEST_F(PurchasePrint, APurchaseWithoutLinesGetsItsAmountsAndStaysUnmarked)
{
    const Long nromov = purchaseOnCondition();
    editHeader(nromov, [](CabMov& h) { h.BI = h.SUBTOT = h.IGV = h.TOTAL = 999; });
    // No pages and no message: this tells a purchase without lines from a refused one, which does
    // leave a message. The amounts still become zero.
    EXPECT_TRUE(print(nromov).empty());
    EXPECT_TRUE(questions.told.empty());
    const CabMov stored = headerOf(nromov);
    EXPECT_EQ((std::vector<Real> { stored.BI, stored.SUBTOT, stored.IGV, stored.TOTAL }), (std::vector<Real>(4, 0)));
    EXPECT_EQ(stored.IMPRESO, "NO");
}

} // namespace
} // namespace vlm::test
