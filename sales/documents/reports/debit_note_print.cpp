/*
 * Builds a debit note's form as a noteHeading header over one detail band that holds the concept,
 * the amount in words and the totals. The controls carry only names such as CAB:IGV, so no
 * document is read here. SalePrintJob binds LD_MONTO_1 and LD_MONTO_2 and fills them in
 * headerPrinted, so that step has to come before the band prints.
 */
#include "sales/documents/reports/debit_note_print.h"

#include "sales/documents/reports/note_heading.h"
#include "sales/documents/sale_print_values.h"
#include "shell/support/report/draft_columns.h"

namespace vlm::sales {

namespace {

using C = ReportControl;

// Fixed-pitch, as the dot-matrix printer fills the form.
const ReportFont NoteFace { "Curier", 9, false, false, true };
const ReportFont WordsFace { "Curier", 6, false, false, true };
constexpr double LineHeight = 4.5; // mm
constexpr int ConceptLines = 8; // the form has room for no more of the concept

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
    // With the client at 40 mm, noteHeading puts the name, address and zone at 40, 46 and 52,
    // which leaves the row at 58 for the date and the RUC.
    layout.pageHeader.controls = noteHeading({ .number = { 96, 24 },
        .client = { 14, 40, 116 },
        .zoneWidth = 78,
        .date = { 14, 58 },
        .ruc = { 80, 58, 30 } });
    // Top of the amount in words: 8 * 4.5 + 4 = 40 mm. The rows below hang from it, EXONERADO at
    // 48 and TOTAL at 66 in a band of 76, so changing ConceptLines moves them together.
    const double words = ConceptLines * LineHeight + 4;
    layout.detail.height = mm(words + 36);
    layout.detail.controls = {
        C::field(mm(0), 0, mm(128), "CAB:Observacion", {}).wrapped(mm(ConceptLines * LineHeight)),
        // The longest amounts take a second line of the box: the form's 6 points hold 100 characters a line.
        C::field(mm(0), mm(words), mm(128), "LD_MONTO_1", AmountWordsPicture).withFont(WordsFace).narrowedToFit(),
        C::field(mm(0), mm(words + 3), mm(128), "LD_MONTO_2", AmountWordsPicture).withFont(WordsFace).narrowedToFit(),
        C::label(mm(76), mm(words + 8), mm(26), "EXONERADO :"),
        wholeAmount(NoteFace, mm(106), mm(words + 8), mm(22), "CAB:BIOE"),
        C::label(mm(76), mm(words + 14), mm(26), "SUB TOTAL :"),
        wholeAmount(NoteFace, mm(106), mm(words + 14), mm(22), "CAB:BIOG"),
        C::label(mm(76), mm(words + 20), mm(10), "IGV :"),
        amount(86, words + 20, 12, "CAB:PIGV", "@n5.2"),
        C::label(mm(98), mm(words + 20), mm(4), "%"),
        wholeAmount(NoteFace, mm(106), mm(words + 20), mm(22), "CAB:IGV"),
        C::label(mm(76), mm(words + 26), mm(26), "TOTAL :"),
        wholeAmount(NoteFace, mm(106), mm(words + 26), mm(22), "LD_TOTAL"),
    };
    return layout;
}

} // namespace vlm::sales
