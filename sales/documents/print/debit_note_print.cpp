/*
 * Builds the layout of a note printed from its text instead of from lines. The page header places
 * its fields at fixed millimetres, while the detail band puts the text first and derives each row
 * below it from the height kept for that text. Fields name their data in strings, which the
 * compiler cannot check, so renaming a field means changing it here too.
 */
#include "sales/documents/print/debit_note_print.h"

namespace vlm::sales {

namespace {

using C = ReportControl;

// Fixed-pitch, as the dot-matrix printer fills the form.
const ReportFont NoteFace { "Curier", 9, false, false, true };
// Set by hand, not derived from NoteFace: changing the font size means checking this height as
// well.
constexpr double LineHeight = 4.5; // mm
constexpr int ConceptLines = 8; // the form has room for no more of the concept

// Right alignment lines the figures up: the amounts at x 106 with width 22 all end at 128 mm, the
// right edge of the text.
ReportControl amount(double x, double y, double width, const char* name, const char* picture = "@n10.2")
{
    return C::field(mm(x), mm(y), mm(width), name, picture, ReportAlign::Right);
}

} // namespace

ReportLayout noteByTextLayout()
{
    ReportLayout layout;
    layout.paper = ReportPaper::custom(mm(148), mm(210), mm(8), 0, 0);
    layout.font = NoteFace;
    layout.pageHeader.height = mm(72);
    layout.pageHeader.controls = {
        amount(96, 24, 10, "CAB:SERIE", "@p###p"),
        amount(108, 24, 20, "CAB:NUMERO", "@p#######p"),
        C::field(mm(96), mm(32), mm(6), "CAB:REFCOD", "@s2"),
        amount(102, 32, 10, "CAB:REFSER", "@p###p"),
        amount(113, 32, 20, "CAB:REFNUM", "@p#######p"),
        C::field(mm(14), mm(40), mm(116), "CON:CONRAZ", "@s60"),
        C::field(mm(14), mm(46), mm(116), "CON:CONDIR", "@s60"),
        C::field(mm(14), mm(52), mm(78), "ZON:ZONNOM", "@s40"),
        amount(14, 58, 6, "LD_DIA", "@p##p"),
        C::field(mm(24), mm(58), mm(24), "LD_MES", "@s10"),
        amount(50, 58, 10, "LD_ANO", "@n4"),
        C::field(mm(80), mm(58), mm(30), "CON:CONRUC", "@p###########p"),
    };
    // 8 lines of 4.5 mm plus a gap of 4 put LD_MONTO at 40 mm and the total at 66, within a band
    // of 76.
    const double words = ConceptLines * LineHeight + 4;
    layout.detail.height = mm(words + 36);
    layout.detail.controls = {
        C::field(mm(0), 0, mm(128), "CAB:Observacion", {}).wrapped(mm(ConceptLines * LineHeight)),
        C::field(mm(0), mm(words), mm(128), "LD_MONTO", "@s100").withFont({ "Curier", 6, false, false, true }),
        C::label(mm(76), mm(words + 8), mm(26), "EXONERADO :"),
        amount(106, words + 8, 22, "CAB:BIOE"),
        C::label(mm(76), mm(words + 14), mm(26), "SUB TOTAL :"),
        amount(106, words + 14, 22, "CAB:BIOG"),
        C::label(mm(76), mm(words + 20), mm(10), "IGV :"),
        amount(86, words + 20, 12, "CAB:PIGV", "@n5.2"),
        C::label(mm(98), mm(words + 20), mm(4), "%"),
        amount(106, words + 20, 22, "CAB:IGV"),
        C::label(mm(76), mm(words + 26), mm(26), "TOTAL :"),
        amount(106, words + 26, 22, "LD_TOTAL"),
    };
    return layout;
}

} // namespace vlm::sales
