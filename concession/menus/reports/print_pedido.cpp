#include "concession/menus/reports/print_pedido.h"

#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"

namespace vlm::concession {

namespace {

using C = ReportControl;

constexpr Mils orderPageWidth = 8268 - 2 * 400; // A4 inside its margins
constexpr Mils orderLineHeight = 180;

// Columns, left to right, shared by the headings and the lines.
constexpr Mils orderCodeX = 0;
constexpr Mils orderNameX = 700;
constexpr Mils orderQuantityX = 4300;
// Millions with five decimals, their sign and their separators.
constexpr Mils orderQuantityWidth = 1400;
constexpr Mils orderUnitX = 5900;
constexpr Mils orderUnitWidth = 1000;

} // namespace

PrintPedidoJob::PrintPedidoJob(Long order)
    : order_(order)
    , lines_(DPE, "KeyPedido", &DetPed::PEDIDO)
    , layout_(makeLayout())
{
    bindings_.bindRecord("CPE", CPE.rec);
    bindings_.bindRecord("DPE", DPE.rec);
    bindings_.bindRecord("ART", ART.rec);
    bindings_.bindRecord("UNI", UNI.rec);
}

// Each label stands beside its own value: the day after "FECHA :", the time after "HORA :", who typed
// it after "PERSONA :".
ReportLayout PrintPedidoJob::makeLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Portrait, 400, 400, 400 };
    // The kitchen's draft printer face: fixed pitch, so the columns stand under their headings.
    layout.font = { "DRAFT 12CPI", 10, false, false, true };

    layout.pageHeader.height = 1100;
    layout.pageHeader.controls = {
        C::pageNumber(orderPageWidth - 1600, 0, 1600, "pPAGINA : <<#p", ReportAlign::Right),
        C::label(0, 200, 800, "FECHA :"),
        C::field(800, 200, 1000, "CPE:FECHA", "@d06b"),
        C::label(2000, 200, 700, "HORA :"),
        C::field(2700, 200, 900, "CPE:HORA", "@t04b"),
        C::label(3800, 200, 1000, "PERSONA :"),
        C::field(4800, 200, 1200, "CPE:PERSONA", "@s10"),
        C::line(0, 450, orderPageWidth, 0),
        C::label(orderCodeX, 500, orderNameX - orderCodeX, "COD"),
        C::label(orderNameX, 500, orderQuantityX - orderNameX, "D E S C R I P C I O N"),
        C::label(orderQuantityX, 500, orderQuantityWidth, "CANTIDAD", ReportAlign::Right),
        C::label(orderUnitX, 500, orderUnitWidth, "UNIDAD"),
        C::line(0, 720, orderPageWidth, 0),
        C::label(0, 800, 1000, "PEDIDO #"),
        C::field(1000, 800, 1000, "CPE:PEDIDO", "@p######p"),
    };

    layout.detail.height = orderLineHeight;
    layout.detail.controls = {
        C::field(orderCodeX, 0, orderNameX - orderCodeX, "DPE:ARTCOD", "@p####p"),
        C::field(orderNameX, 0, orderQuantityX - orderNameX, "ART:ARTNOM", "@s40"),
        C::field(orderQuantityX, 0, orderQuantityWidth, "DPE:CANTID", "@n-16.5", ReportAlign::Right),
        C::field(orderUnitX, 0, orderUnitWidth, "UNI:UNDABR", "@s10"),
    };

    // An order without lines prints this empty band in place of its lines.
    layout.alternativeDetails = { ReportBand {} };

    layout.reportFooter.height = 1000;
    layout.reportFooter.controls = {
        C::line(0, 50, orderPageWidth, 0),
        C::label(0, 150, 1400, "OBSERVACION :"),
        C::field(1400, 150, orderPageWidth - 1400, "CPE:Observacion", "@s1000").wrapped(800),
    };
    return layout;
}

bool PrintPedidoJob::openFiles(ReportFrame& frame)
{
    return files_.open(frame, { &ART, &CPE, &DPE, &UNI });
}

void PrintPedidoJob::closeFiles()
{
    files_.close();
}

Status PrintPedidoJob::openView()
{
    CPE.clear();
    CPE.rec.PEDIDO = order_;
    lines_.open(order_, order_ != 0 && CPE.get("KeyPedido").isOk());
    return Status::ok();
}

// The order's lines; an order without any gives one record with no line, which prints no detail.
Status PrintPedidoJob::nextRecord()
{
    return lines_.next();
}

std::size_t PrintPedidoJob::detailBand()
{
    return lines_.withoutLines() ? 1 : 0;
}

// The line's article and unit, blank where they are missing.
bool PrintPedidoJob::beforeDetail()
{
    ART.clear();
    ART.rec.ARTCOD = DPE.rec.ARTCOD;
    if (!ART.get("Articu06"))
        ART.clear();
    UNI.clear();
    UNI.rec.UNDCOD = DPE.rec.UNDCOD;
    if (!UNI.get("KeyUndCod"))
        UNI.clear();
    return true;
}

void addOrderPrint(ProcedureRegistry& registry)
{
    registry.add("PRINT_PEDIDO", [] {
        return std::make_unique<ReportProcedure>("PRINT_PEDIDO", [](const CallRequest& request) {
            const CabPed* order = request.recordAs<CabPed>();
            return std::make_unique<PrintPedidoJob>(order ? order->PEDIDO : 0);
        });
    });
}

} // namespace vlm::concession
