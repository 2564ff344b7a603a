/*
 * Checks what startPrint stores when a stock-out is printed: its totals, its printed mark and its
 * number, with the counter of the document type moving along. Each test starts from a stock-in
 * that supplies the article and a draft without lines, to which it adds what it needs. Results are
 * read back from the files, so that a refused print can be shown to have left them alone.
 */
#include "dictionary/records/document.h"
#include "stock_fixture.h"
#include "warehouse/documents/document_print.h"

namespace vlm::test {
namespace {

using namespace codes;

// A stock-out "NI" of series 1 with lines; the document type "NI" 1 stands at number 40.
class PrintSteps : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        File<Document> doc;
        ASSERT_TRUE(doc.open());
        doc.rec.DOCCOD = "NI";
        doc.rec.SERIE = 1;
        doc.rec.NUMERO = 40;
        ASSERT_TRUE(doc.add());
        add(document("INGRESO", Otra, warehouses::Costing), 10, 15);
        out = draft();
    }

public:
    // A stock-out of series 1 showing the number its form peeks.
    Long draft()
    {
        const Long nromov = document("SALIDA", Otra, warehouses::Costing, 2, 40);
        setSeries(nromov, 1);
        return nromov;
    }
    void setSeries(Long nromov, Long serie)
    {
        // The header is fetched by its key before the change, so that put() rewrites the stored
        // record with only the series altered.
        files.cab.clear();
        files.cab.rec.NROMOV = nromov;
        ASSERT_TRUE(files.cab.get("CabMov01"));
        files.cab.rec.SERIE = serie;
        ASSERT_TRUE(files.cab.put());
    }
    Long counter()
    {
        File<Document> doc;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(doc.open());
        doc.rec.DOCCOD = "NI";
        EXPECT_TRUE(doc.get("Docume01"));
        return doc.rec.NUMERO;
    }
    // Totals the lines no longer agree with, as an older program could leave them.
    void spoilTotals(Long nromov)
    {
        files.cab.clear();
        files.cab.rec.NROMOV = nromov;
        ASSERT_TRUE(files.cab.get("CabMov01"));
        // No test's lines add up to 999, so finding it later proves that the totals were not
        // rewritten.
        files.cab.rec.TOTAL = 999;
        ASSERT_TRUE(files.cab.put());
    }

    // Public, like the helpers above, because the cases of RefusedPrintsWriteNothing reach it
    // through a PrintSteps reference.
    Long out = 0;
};

TEST_F(PrintSteps, TheFirstPrintStoresTrueTotalsMarksTheDocumentAndTakesItsNumberOnce)
{
    // The last figure is the value of the line and not a unit price: 3 and 1.5 make the total of
    // 4.5 that replaces the spoiled one.
    add(out, 2, 3);
    add(out, 1, 1.5);
    spoilTotals(out);
    const warehouse::PrintStart start = warehouse::startPrint(files, out, true);
    ASSERT_TRUE(start.printable()) << start.result.status.message << start.result.refusal;
    EXPECT_EQ(start.lines.size(), 2u);
    const CabMov stored = headerOf(out);
    EXPECT_EQ(stored.IMPRESO, "SI");
    EXPECT_DOUBLE_EQ(stored.TOTAL, 4.5);
    EXPECT_EQ(stored.NUMERO, 40); // the counter holds the next number to give
    EXPECT_EQ(start.header.NUMERO, 40);
    EXPECT_EQ(counter(), 41);

    // A second print is refused, and neither the counter nor the document moves.
    const warehouse::PrintStart again = warehouse::startPrint(files, out, true);
    EXPECT_FALSE(again.printable());
    EXPECT_EQ(again.result.refusal, "EL DOCUMENTO YA ESTA IMPRESO ||");
    EXPECT_EQ(counter(), 41);
}

TEST_F(PrintSteps, WithoutNumberingAskedTheLegalNumberStaysAsTyped)
{
    add(out, 2, 3);
    ASSERT_TRUE(warehouse::startPrint(files, out, false).printable());
    // The draft already showed 40 and the counter stays at 40 too, so the number is still there
    // for a later print to take.
    EXPECT_EQ(headerOf(out).NUMERO, 40);
    EXPECT_EQ(counter(), 40);
}

TEST_F(PrintSteps, ADocumentWithoutLinesGetsItsTotalsButIsNeitherPrintedNorMarked)
{
    spoilTotals(out);
    const warehouse::PrintStart start = warehouse::startPrint(files, out, true);
    // done() and printable() differ here: the action succeeded and stored a total of 0, but there
    // is nothing to print.
    EXPECT_TRUE(start.result.done());
    EXPECT_FALSE(start.printable());
    const CabMov stored = headerOf(out);
    EXPECT_DOUBLE_EQ(stored.TOTAL, 0);
    EXPECT_EQ(stored.IMPRESO, "NO");
    EXPECT_EQ(counter(), 40);
}

TEST_F(PrintSteps, RefusedPrintsWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(PrintSteps&)> prepare;
        const char* refusal;
    };
    const Case cases[] = {
        { "annulled", [](PrintSteps& t) { ASSERT_TRUE(warehouse::annul(t.files, t.out, Day1 + 3).done()); },
            "EL DOCUMENTO ESTA ANULADO ||" },
        { "a series without a document-type row", [](PrintSteps& t) { t.setSeries(t.out, 2); },
            warehouse::NoNumberingMessage },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        add(out, 2, 3);
        c.prepare(*this);
        // Spoiled after the case is prepared, so that nothing but startPrint could put the totals
        // right again.
        spoilTotals(out);
        const warehouse::PrintStart start = warehouse::startPrint(files, out, true);
        EXPECT_FALSE(start.printable());
        EXPECT_EQ(start.result.refusal, c.refusal);
        const CabMov stored = headerOf(out);
        EXPECT_DOUBLE_EQ(stored.TOTAL, 999);
        EXPECT_EQ(stored.IMPRESO, "NO");
        EXPECT_EQ(counter(), 40);
        // The next case needs a draft that is neither annulled nor moved to another series.
        out = draft();
    }
}

} // namespace
} // namespace vlm::test
