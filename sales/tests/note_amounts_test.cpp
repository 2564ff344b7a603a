#include "sales/documents/note_amounts.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace vlm::test
