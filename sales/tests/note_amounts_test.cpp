#include "dictionary/globals.h"
#include "sales/documents/first_print.h"
#include "sales/documents/note_amounts.h"
#include "sales/tests/support/sale_print_data.h"

#include <gtest/gtest.h>
#include <memory>

namespace vlm::test {
namespace {

// The typed bases give the note's amounts; what a document with lines would use (prices including IGV,
// the discount) plays no part.
TEST(NoteAmounts, TheTypedBasesGiveTheAmounts)
{
    struct Case {
        const char* name;
        Real bi, bioe, pigv;
        const char* incluye;
        Real discount;
        Real biog, subtot, igv, total;
    };
    const Case cases[] = {
        { "taxed and exempt at 18 %", 100, 20, 18, "SI", 0, 100, 120, 18, 138 },
        { "the IGV rounded to the cent (1.919)", 10.10, 0, 19, "SI", 0, 10.10, 10.10, 1.92, 12.02 },
        { "the IGV rounded half away from zero (1.9095)", 10.05, 0, 19, "SI", 0, 10.05, 10.05, 1.91, 11.96 },
        { "prices without IGV and a discount change nothing", 100, 20, 18, "NO", 10, 100, 120, 18, 138 },
        { "exempt only", 0, 50, 18, "SI", 0, 0, 50, 0, 50 },
        { "nothing typed", 0, 0, 18, "SI", 0, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CabMov note;
        note.BI = c.bi;
        note.BIOE = c.bioe;
        note.PIGV = c.pigv;
        note.INCLUYE = c.incluye;
        note.P_DSCTO = c.discount;
        note.DESCUENTO = 3;
        sales::noteAmounts(note);
        EXPECT_DOUBLE_EQ(note.BI, c.bi);
        EXPECT_DOUBLE_EQ(note.BIOG, c.biog);
        EXPECT_DOUBLE_EQ(note.SUBTOT, c.subtot);
        EXPECT_DOUBLE_EQ(note.IGV, c.igv);
        EXPECT_DOUBLE_EQ(note.TOTAL, c.total);
        EXPECT_DOUBLE_EQ(note.DESCUENTO, 3);
    }
}

// A note by text has no lines, yet its first print marks it, stores the amounts its bases give over
// whatever stood there and takes its legal number; printed again it is refused in the notes' words.
TEST(TextNotePrint, ANoteWithoutLinesIsPrintedMarkedAndNumbered)
{
    StockTestStore store;
    warehouse::StockFiles files;
    files.codes = testCodes();
    ASSERT_TRUE(files.open());
    addNumbering("ND", 1, 40);
    CabMov note = header(5, toStdDate(2024, 3, 5), "", codes::Venta, 1, "ND", 40);
    note.SERIE = 1;
    note.BI = 100;
    note.BIOE = 20;
    note.TOTAL = 999;
    addHeader(files, note);

    const warehouse::PrintStart start = sales::FirstPrint(files, 5, sales::TextNotePrint);
    ASSERT_TRUE(start.result.done()) << start.result.status.message << start.result.refusal;
    EXPECT_TRUE(start.lines.empty());
    EXPECT_EQ(start.header.IMPRESO, "SI");
    EXPECT_EQ(start.header.NUMERO, 40);
    EXPECT_DOUBLE_EQ(start.header.TOTAL, 138);
    EXPECT_EQ(counterOf("ND", 1), 41);

    const warehouse::PrintStart again = sales::FirstPrint(files, 5, sales::TextNotePrint);
    EXPECT_FALSE(again.result.done());
    EXPECT_EQ(again.result.refusal, "     DOCUMENTO IMPRESO || ");
    EXPECT_EQ(counterOf("ND", 1), 41);
    files.close();
}

} // namespace
} // namespace vlm::test
