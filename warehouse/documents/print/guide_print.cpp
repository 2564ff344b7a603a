/*
 * Builds three page layouts for a remission guide on a pre-printed form, placing data fields only,
 * since the captions are already on the paper. Each layout function takes a sheet from guideSheet,
 * which fixes the paper, the band heights and the default font, then fills the header, detail and,
 * where there is one, foot controls. Fields are tied to data by names such as "CAB:FECHA", so a
 * name here must match one the print job binds. The two layouts with a foot share one header
 * builder, shifted vertically for the narrow form.
 */
#include "warehouse/documents/print/guide_print.h"

namespace vlm::warehouse {

namespace {

using Align = ReportAlign;
using C = ReportControl;

// In thousandths of an inch: 8.5 by 8.005 inches.
constexpr Mils SheetWidth = 8500;
constexpr Mils SheetHeight = 8005;
const ReportFont Figures { "Courier New", 9, false, false, true };
const ReportFont Observation { "Arial", 11, true, false, false };

// The form's sheet with its header band from the top edge, its lines from `linesTop` down to
// `linesBottom` and a foot band (if any) from there, all in millimetres from the top edge.
ReportLayout guideSheet(double headerHeight, double linesBottom, double footHeight)
{
    ReportLayout layout;
    // The bottom margin is whatever the bands leave free, which is what ends a page at the form's
    // last line. With lines to 129 mm and no foot, about 5079 mils are used and 2926 remain as
    // margin.
    layout.paper = ReportPaper::custom(SheetWidth, SheetHeight, mm(10), 0, SheetHeight - mm(linesBottom + footHeight));
    layout.font = { "Curier", 8, false, false, true };
    layout.pageHeader.height = mm(headerHeight);
    layout.detail.height = mm(4);
    layout.pageFooter.height = footHeight > 0 ? mm(footHeight) : 0;
    return layout;
}

// The header of the priced and the narrow guides: the same boxes, the narrow form's `raise` mm higher.
std::vector<ReportControl> costGuideHeader(double raise)
{
    // A raise of 8 moves the date from 48 mm to 40 mm.
    auto at = [raise](double y) { return mm(y - raise); };
    return {
        C::field(mm(33), at(48), mm(19), "CAB:FECHA", "@d06b"),
        C::field(mm(165), at(48), mm(8), "CAB:SERIE", "@p###p", Align::Right),
        C::field(mm(173), at(48), mm(16), "CAB:NUMERO", "@p#######p", Align::Right),
        C::field(mm(33), at(53), mm(114), "Gd_CFG_Direccion", "@s60"),
        C::field(mm(20), at(60), mm(96), "CON:CONRAZ", "@s60"),
        C::field(mm(127), at(60), mm(24), "CON:CONRUC", "@p###########p"),
        C::field(mm(30), at(68), mm(107), "CAB:LLEGADA", "@s60"),
        C::field(mm(133), at(74), mm(60), "TRA:TRANOM", "@s40"),
    };
}

// The vertical position is 0 because it counts from the top of the detail band, not of the page.
ReportControl quantity(double x, double width, const char* picture)
{
    return C::field(mm(x), 0, mm(width), "DET:CANTID", picture, Align::Right).withFont(Figures);
}

} // namespace

// The 50 mm between 79 and 129 hold twelve 4 mm lines.
ReportLayout guideLayout()
{
    ReportLayout layout = guideSheet(79, 129, 0);
    layout.pageHeader.controls = {
        C::field(mm(86), mm(40), mm(19), "CAB:FECHA", "@d06b"),
        C::field(mm(161), mm(49), mm(8), "CAB:SERIE", "@p###p", Align::Right),
        C::field(mm(169), mm(49), mm(16), "CAB:NUMERO", "@p#######p", Align::Right),
        // The departure point the guide was written with, as its form showed and let the user change it.
        C::field(mm(1), mm(53), mm(97), "CAB:DIRPAR", "@s60"),
        C::field(mm(97), mm(53), mm(98), "CAB:LLEGADA", "@s60"),
        C::field(mm(1), mm(63), mm(98), "CON:CONRAZ", "@s60"),
        C::field(mm(97), mm(63), mm(98), "CAB:UNITRA", "@s60"),
        C::field(mm(21), mm(67), mm(24), "CON:CONRUC", "@p###########p"),
        C::field(mm(58), mm(67), mm(33), "CAB:ORDCOM", "@s20"),
        C::field(mm(116), mm(67), mm(60), "TRA:TRANOM", "@s40"),
    };
    layout.detail.controls = {
        C::field(mm(2), 0, mm(13), "ART:UBICACION", "@s10"),
        C::field(mm(16), 0, mm(69), "ART:ARTNOM", "@s40"),
        C::field(mm(90), 0, mm(33), "ART:ARTPRO", "@s20"),
        quantity(128, 16, "@n7"),
    };
    return layout;
}

// From 91 to 158 mm there is room for 16 lines, with the 10 mm foot below them.
ReportLayout guideWithCostLayout()
{
    ReportLayout layout = guideSheet(91, 158, 10);
    layout.pageHeader.controls = costGuideHeader(0);
    layout.detail.controls = {
        quantity(0, 21, "@n10.3"),
        C::field(mm(23), 0, mm(22), "UNI:UNDABR", "@s10"),
        C::field(mm(47), 0, mm(77), "ART:ARTNOM", "@s40"),
        C::field(mm(130), 0, mm(26), "DET:PRECIO", "@n10.3", Align::Right).withFont(Figures),
        C::field(mm(161), 0, mm(26), "DET:TOTAL", "@n10.2", Align::Right).withFont(Figures),
    };
    // A page foot repeats on every page; MovementPrintJob binds LD_TOTAL to the header's TOTAL, so
    // each page shows the whole document's total, not a page subtotal.
    layout.pageFooter.controls = {
        C::field(mm(23), mm(2), mm(134), "LD_OBSERVACION", "@s60").withFont(Observation).withHeight(mm(5)),
        C::field(mm(161), mm(3), mm(26), "LD_TOTAL", "@n10.2", Align::Right).withFont(Figures),
    };
    return layout;
}

// The shorter header leaves 77 mm, or 19 lines.
ReportLayout guideWithoutPricesLayout()
{
    ReportLayout layout = guideSheet(81, 158, 10);
    layout.pageHeader.controls = costGuideHeader(8);
    layout.detail.controls = {
        quantity(0, 21, "@n10.3"),
        C::field(mm(23), 0, mm(22), "UNI:UNDABR", "@s10"),
        C::field(mm(47), 0, mm(91), "ART:ARTNOM", "@s40"),
    };
    layout.pageFooter.controls = {
        C::field(mm(47), mm(2), mm(132), "LD_OBSERVACION", "@s60").withFont(Observation).withHeight(mm(5)),
    };
    return layout;
}

} // namespace vlm::warehouse
