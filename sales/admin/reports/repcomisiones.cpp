/*
 * Prints the registered documents of a commission report and, at the foot of each page, the
 * running total, the rate and the commission on that total. Opening the view sets the sums to
 * zero, opening the salesman file fills the headings and the rate, and the rows then feed the sum
 * as they print. Two sums are kept because a footer may print after a row has been read but before
 * it is on paper: `read_` includes the current row, while `LD_TOTAL` is what the footer shows.
 */
#include "sales/admin/reports/repcomisiones.h"

#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "dictionary/rounding.h"
#include "shell/support/report/draft_columns.h"
#include "shell/support/report/report_frame.h"

namespace vlm::sales {

namespace {

using C = ReportControl;

constexpr int commissionPageColumn = 108;
// The rules end where the last column does: "ESTADO" starts at 105 and takes 10.
constexpr int commissionLastColumn = 115;

std::string commissionDate(StdDate date)
{
    static const Picture picture = *Picture::parse("@d06b");
    return picture.format(static_cast<double>(date));
}

} // namespace

REPCOMISIONES::REPCOMISIONES(CommissionReportRequest request)
    : RegisterWorkReport("REPORTE DE COMISIONES", makeLayout())
    , request_(request)
{
    // The bindings read the members when a value is asked for, so headings and rate set later, as
    // the files open, still reach the page. The commission is rounded once: three documents of
    // 0.10 at 4% give 0.012 on their sum, printed as 0.01, where rounding each 0.004 first would
    // give 0.
    ownBindings().bind("Gd_CFG_Empresa", [] { return ReportValue(Gd_CFG_Empresa.str()); });
    ownBindings().bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
    ownBindings().bind("LD_TITULO2", [this] { return ReportValue(LD_TITULO2); });
    ownBindings().bind("LD_PORCE", [this] { return ReportValue(LD_PORCE); });
    ownBindings().bind("LD_TOTAL", [this] { return ReportValue(LD_TOTAL); });
    // The commission on the sum, not the sum of each document's commission.
    ownBindings().bind("LD_COMIS", [this] { return ReportValue(roundCents(LD_TOTAL * LD_PORCE / 100)); });
}

Status REPCOMISIONES::openView()
{
    // Both sums start again with the view, so opening it anew does not add to the figures of an
    // earlier pass.
    read_ = LD_TOTAL = 0;
    return RegisterWorkReport::openView();
}

// beforeDetail() leaves LD_TOTAL one row behind, and no further row comes to bring it up to date,
// so the end of the records does it.
Status REPCOMISIONES::nextRecord()
{
    const Status read = RegisterWorkReport::nextRecord();
    if (read.code == ErrorCode::NoMoreRecords)
        LD_TOTAL = read_; // the last page's footer: every row printed
    return read;
}

// With rows of 100, 50 and 30, the third call sets LD_TOTAL to 150 and then `read_` to 180. If the
// third row moves to a new page, the footer closing the old one shows 150. The total carries over
// from page to page.
bool REPCOMISIONES::beforeDetail()
{
    LD_TOTAL = read_; // a footer placed before this row prints stops at the row before it
    // A row with text in ANULADO still goes on to print, with its amount, but adds nothing to the
    // sum.
    if (REG.rec.ANULADO.blank())
        read_ += REG.rec.TOTAL;
    return RegisterWorkReport::beforeDetail();
}

// The heading names the salesman the run selected, read as the report opens (D51): none for code 0.
bool REPCOMISIONES::openOwnFiles(ReportFrame& frame)
{
    venUse_.emplace(Vendedor_file);
    if (!frame.openFile(VEN))
        return false;
    VEN.clear();
    VEN.rec.VENCOD = request_.salesman;
    // Code 0 skips the lookup, and a failed lookup is treated alike: the record is cleared, so the
    // heading has no name and both the rate and the commission come out as 0.
    if (request_.salesman == 0 || !VEN.get("KeyVenCod"))
        VEN.clear();
    static const Picture time = *Picture::parse("@T04B");
    LD_TITULO1 = "COMISIONES DE : " + VEN.rec.VENNOM.str();
    LD_TITULO2 = "FECHA : " + commissionDate(today()) + " HORA : " + time.format(static_cast<double>(clockNow()))
        + " DESDE : " + commissionDate(request_.from) + " HASTA : " + commissionDate(request_.to) + " - "
        + request_.mode.str();
    LD_PORCE = VEN.rec.PORCOM;
    return true;
}

void REPCOMISIONES::closeOwnFiles()
{
    // Undoes openOwnFiles() in reverse, closing the file before its use is given up.
    VEN.close();
    venUse_.reset();
}

ReportLayout REPCOMISIONES::makeLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Landscape, 300, 400, 400 };
    layout.font = draftFont();
    layout.pageHeader.height = 7 * draftLine;
    layout.pageHeader.controls = {
        C::field(0, 0, draftRoom(60), "Gd_CFG_Empresa", "@s60"),
        C::pageNumber(draftColumn(commissionPageColumn), 0, draftRoom(16), "pPAGINA : <<<<#p"),
        C::field(0, draftLine, draftRoom(120), "LD_TITULO1", "@s120"),
        C::field(0, 2 * draftLine, draftRoom(120), "LD_TITULO2", "@s120"),
        C::label(0, 4 * draftLine, draftRoom(10), "FECHA"),
        C::label(draftColumn(11), 4 * draftLine, draftRoom(14), "DOCUMENTO"),
        C::label(draftColumn(27), 4 * draftLine, draftRoom(60), "CLIENTE"),
        C::label(draftColumn(88), 4 * draftLine, draftRoom(15), "SUBTOTAL", ReportAlign::Right),
        C::label(draftColumn(105), 4 * draftLine, draftRoom(10), "ESTADO"),
        C::line(0, 5 * draftLine, draftColumn(commissionLastColumn), 0),
    };
    layout.detail.height = draftLine;
    // The document code, series and number print as three fields at columns 11, 14 and 18, ending
    // at 25, which is the span of the single "DOCUMENTO" heading.
    layout.detail.controls = {
        C::field(0, 0, draftRoom(10), "REG:FECHA", "@d06b"),
        C::field(draftColumn(11), 0, draftRoom(2), "REG:DOCCOD", "@s2"),
        C::field(draftColumn(14), 0, draftRoom(3), "REG:SERIE", "@p###p"),
        C::field(draftColumn(18), 0, draftRoom(7), "REG:NUMERO", "@p#######p"),
        C::field(draftColumn(27), 0, draftRoom(60), "CON:CONRAZ", "@s60"),
        C::field(draftColumn(88), 0, draftRoom(15), "REG:TOTAL", "@n-15.2", ReportAlign::Right),
        C::field(draftColumn(105), 0, draftRoom(10), "REG:ANULADO", "@s10"),
    };
    // Amounts and sums of hundreds of millions print whole with their sign, and the rate with its.
    layout.pageFooter.height = 3 * draftLine;
    // The fields follow one another without overlapping: the total ends at 75, the rate runs from
    // 89 to 96, and the commission from 98 to 113, inside the rule's 115.
    layout.pageFooter.controls = {
        C::line(0, draftLine / 2, draftColumn(commissionLastColumn), 0),
        C::label(draftColumn(52), draftLine, draftRoom(8), "TOTAL : "),
        C::field(draftColumn(60), draftLine, draftRoom(15), "LD_TOTAL", "@n-15.2", ReportAlign::Right),
        C::label(draftColumn(77), draftLine, draftRoom(12), "COMISION :  "),
        C::field(draftColumn(89), draftLine, draftRoom(7), "LD_PORCE", "@n-7.2", ReportAlign::Right),
        C::field(draftColumn(98), draftLine, draftRoom(15), "LD_COMIS", "@n-15.2", ReportAlign::Right),
    };
    return layout;
}

} // namespace vlm::sales
