#include "warehouse/documents/reports/guide_print.h"

#include "shell/support/report/draft_columns.h"

#include <string>

namespace vlm::warehouse {

namespace {

using Align = ReportAlign;
using C = ReportControl;

constexpr Mils SheetWidth = 8500;
constexpr Mils SheetHeight = 8005;
const ReportFont GuideFace { "Curier", 8, false, false, true };
const ReportFont Figures { "Courier New", 9, false, false, true };
// A size under the form's 11 points, so that a full observation stays within its printed line.
const ReportFont Observation { "Arial", 10.5, true, false, false };

// The form's sheet with its header band from the top edge, its lines from `linesTop` down to
// `linesBottom` and a foot band (if any) from there, all in millimetres from the top edge.
ReportLayout guideSheet(double headerHeight, double linesBottom, double footHeight)
{
    ReportLayout layout;
    layout.paper = ReportPaper::custom(SheetWidth, SheetHeight, mm(10), 0, SheetHeight - mm(linesBottom + footHeight));
    layout.font = GuideFace;
    layout.pageHeader.height = mm(headerHeight);
    layout.detail.height = mm(4);
    layout.pageFooter.height = footHeight > 0 ? mm(footHeight) : 0;
    return layout;
}

// A text of so many characters in the form's face, made as small as the printed box needs to hold it
// at full width.
ReportControl guideText(double x, double y, double width, const char* name, int characters)
{
    return C::field(mm(x), mm(y), mm(width), name, "@s" + std::to_string(characters))
        .withFont(fixedPitchWithin(GuideFace, mm(width), characters));
}

// The header of the priced and the narrow guides: the same boxes, the narrow form's `raise` mm higher.
std::vector<ReportControl> costGuideHeader(double raise)
{
    auto at = [raise](double y) { return mm(y - raise); };
    return {
        C::field(mm(33), at(48), mm(19), "CAB:FECHA", "@d06b"),
        C::field(mm(165), at(48), mm(8), "CAB:SERIE", "@p###p", Align::Right),
        C::field(mm(173), at(48), mm(16), "CAB:NUMERO", "@p#######p", Align::Right),
        C::field(mm(33), at(53), mm(114), "Gd_CFG_Direccion", "@s60"),
        guideText(20, 60 - raise, 96, "CON:CONRAZ", 60),
        C::field(mm(127), at(60), mm(24), "CON:CONRUC", "@p###########p"),
        C::field(mm(30), at(68), mm(107), "CAB:LLEGADA", "@s60"),
        guideText(133, 74 - raise, 60, "TRA:TRANOM", 40),
    };
}

} // namespace

ReportLayout guideLayout()
{
    ReportLayout layout = guideSheet(79, 129, 0);
    layout.pageHeader.controls = {
        C::field(mm(86), mm(40), mm(19), "CAB:FECHA", "@d06b"),
        C::field(mm(161), mm(49), mm(8), "CAB:SERIE", "@p###p", Align::Right),
        C::field(mm(169), mm(49), mm(16), "CAB:NUMERO", "@p#######p", Align::Right),
        // The departure point the guide was written with, as its form showed and let the user change it.
        guideText(1, 53, 97, "CAB:DIRPAR", 60),
        guideText(97, 53, 98, "CAB:LLEGADA", 60),
        guideText(1, 63, 98, "CON:CONRAZ", 60),
        guideText(97, 63, 98, "CAB:UNITRA", 60),
        C::field(mm(21), mm(67), mm(24), "CON:CONRUC", "@p###########p"),
        guideText(58, 67, 33, "CAB:ORDCOM", 20),
        guideText(116, 67, 60, "TRA:TRANOM", 40),
    };
    layout.detail.controls = {
        guideText(2, 0, 13, "ART:UBICACION", 10),
        C::field(mm(16), 0, mm(69), "ART:ARTNOM", "@s40"),
        guideText(90, 0, 33, "ART:ARTPRO", 20),
        unitsQuantity(mm(128), mm(16), "DET:CANTID").withFont(Figures),
    };
    return layout;
}

ReportLayout guideWithCostLayout()
{
    ReportLayout layout = guideSheet(91, 158, 10);
    layout.pageHeader.controls = costGuideHeader(0);
    layout.detail.controls = {
        wholeQuantity(Figures, mm(0), 0, mm(21), "DET:CANTID"),
        C::field(mm(23), 0, mm(22), "UNI:UNDABR", "@s10"),
        C::field(mm(47), 0, mm(77), "ART:ARTNOM", "@s40"),
        wholeCost(Figures, mm(130), 0, mm(26), "DET:PRECIO"),
        wholeAmount(Figures, mm(161), 0, mm(26), "DET:TOTAL"),
    };
    layout.pageFooter.controls = {
        C::field(mm(23), mm(2), mm(134), "LD_OBSERVACION", "@s60").withFont(Observation).withHeight(mm(5)),
        wholeAmount(Figures, mm(161), mm(3), mm(26), "LD_TOTAL"),
    };
    return layout;
}

ReportLayout guideWithoutPricesLayout()
{
    ReportLayout layout = guideSheet(81, 158, 10);
    layout.pageHeader.controls = costGuideHeader(8);
    layout.detail.controls = {
        wholeQuantity(Figures, mm(0), 0, mm(21), "DET:CANTID"),
        C::field(mm(23), 0, mm(22), "UNI:UNDABR", "@s10"),
        C::field(mm(47), 0, mm(91), "ART:ARTNOM", "@s40"),
    };
    layout.pageFooter.controls = {
        C::field(mm(47), mm(2), mm(132), "LD_OBSERVACION", "@s60").withFont(Observation).withHeight(mm(5)),
    };
    return layout;
}

} // namespace vlm::warehouse
