#include "warehouse/documents/reports/stock_document_print.h"

#include "shell/support/report/draft_columns.h"

namespace vlm::warehouse {

namespace {

using Align = ReportAlign;
using C = ReportControl;

} // namespace

const ReportFont stockDocumentFace { "DRAFT 12CPI", 8, false, false, true };

// Measured from the form, in millimetres from the left margin and the top of the band.
std::vector<ReportControl> stockDocumentHead()
{
    return {
        C::label(mm(3), mm(1), mm(18), "NUMERO # "),
        C::field(mm(21), mm(1), mm(22), "CAB:NROMOV", "@p#######p"),
        C::pageNumber(mm(139), mm(1), mm(33), "@pPAGINA : <<#p"),
        C::label(mm(3), mm(6), mm(31), "DOCUMENTO DE : "),
        C::field(mm(38), mm(6), mm(19), "CAB:TIPMOV", "@s10"),
        C::field(mm(59), mm(6), mm(77), "TRA:TRANOM", "@s40"),
        C::field(mm(3), mm(11), mm(20), "CON:CONTIPO", "@s10"),
        C::field(mm(23), mm(11), mm(113), "CON:CONRAZ", "@s60"),
        C::field(mm(139), mm(11), mm(20), "DOC:DOCABR", "@s10"),
        C::field(mm(159), mm(11), mm(8), "CAB:SERIE", "@p###p"),
        C::field(mm(167), mm(11), mm(19), "CAB:NUMERO", "@p#######p"),
        C::label(mm(3), mm(16), mm(16), "ALMACEN : "),
        C::field(mm(21), mm(16), mm(75), "ALM:ALMNOM", "@s40"),
        C::line(mm(2), mm(21), mm(183), 0),
        C::label(mm(3), mm(22), mm(9), "COD", Align::Center),
        C::label(mm(34), mm(22), mm(52), "D E S C R I P C I O N", Align::Center),
        C::label(mm(95), mm(22), mm(18), "CANTIDAD", Align::Center),
        C::label(mm(118), mm(22), mm(15), "UNIDAD", Align::Center),
        C::label(mm(140), mm(22), mm(17), "COSTO", Align::Center),
        C::label(mm(163), mm(22), mm(18), "TOTAL", Align::Center),
        C::line(mm(2), mm(27), mm(183), 0),
    };
}

namespace {

ReportBand pageHeader()
{
    ReportBand band;
    band.height = mm(29);
    band.controls = stockDocumentHead();
    band.controls.push_back(C::label(mm(139), mm(6), mm(12), "FECHA:"));
    band.controls.push_back(C::field(mm(153), mm(6), mm(27), "CAB:FECHA", "@d06b"));
    return band;
}

ReportBand line()
{
    ReportBand band;
    band.height = mm(4);
    band.controls = {
        // At least a blank between the code and its name and between the quantity and its unit: the unit
        // keeps the form's face, and only one of its full ten characters narrows to leave one either side.
        C::field(mm(2), 0, mm(10), "DET:ARTCOD", "@p####p", Align::Right),
        C::field(mm(14), 0, mm(78), "ART:ARTNOM", "@s40"),
        wholeQuantity(stockDocumentFace, mm(92), 0, mm(24), "DET:CANTID"),
        C::field(mm(117.7), 0, mm(16), "UNI:UNDABR", "@s10").withFont(stockDocumentFace).narrowedToFit(),
        wholeCost(stockDocumentFace, mm(136), 0, mm(23), "DET:PRECIO"),
        wholeAmount(stockDocumentFace, mm(160), 0, mm(24), "DET:TOTAL"),
    };
    return band;
}

ReportBand closing()
{
    ReportBand band;
    band.height = mm(28);
    band.controls = {
        C::line(mm(3), mm(1), mm(182), 0),
        C::label(mm(135), mm(2), mm(25), "SUB TOTAL :"),
        wholeAmount(stockDocumentFace, mm(160), mm(2), mm(24), "CAB:SUBTOT"),
        C::label(mm(135), mm(6), mm(25), "IMPUESTO :"),
        wholeAmount(stockDocumentFace, mm(160), mm(6), mm(24), "CAB:IGV"),
        C::label(mm(3), mm(10), mm(26), "OBSERVACION :"),
        C::label(mm(135), mm(10), mm(15), "TOTAL :"),
        C::field(mm(152), mm(10), mm(9), "MON:MONSIM", "@s3"),
        wholeAmount(stockDocumentFace, mm(160), mm(10), mm(24), "CAB:TOTAL"),
        C::field(mm(3), mm(15), mm(180), "CAB:Observacion", {}).wrapped(mm(12)),
    };
    return band;
}

} // namespace

// Measured from the form: the header band from 4 mm, the lines from 33 mm in 95 mm of paper, 10 mm in
// from the left edge. The writer fits as many 4 mm lines as the 95 mm hold.
ReportLayout stockDocumentLayout()
{
    ReportLayout layout;
    constexpr Mils sheetHeight = 5500;
    layout.paper = ReportPaper::custom(8950, sheetHeight, mm(10), mm(4), sheetHeight - mm(33 + 95));
    layout.font = stockDocumentFace;
    layout.pageHeader = pageHeader();
    layout.detail = line();
    layout.reportFooter = closing();
    return layout;
}

} // namespace vlm::warehouse
