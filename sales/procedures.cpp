/*
 * Fills the procedure registry with the sales windows, reports and document prints, under the
 * names callers use to start them. Windows are registered by type and name. A report goes in as a
 * factory in two stages: the registry's factory makes a ReportProcedure, and that procedure's own
 * callback builds the report job from the call request, so a report gets its input when it is
 * called, not when it is registered. Document prints go through the warehouse module's
 * addMovementPrint, which is given one of the two job makers defined here.
 */
#include "sales/procedures.h"

#include "sales/admin/reports/repacumulado_mensual.h"
#include "sales/admin/reports/repavance_lineas.h"
#include "sales/admin/reports/repcomisiones.h"
#include "sales/admin/reports/replista_precios.h"
#include "sales/admin/reports/repnc.h"
#include "sales/admin/reports/repreg_ventas.h"
#include "sales/admin/windows/browse_precios.h"
#include "sales/admin/windows/browse_tipovtas.h"
#include "sales/admin/windows/browse_vendedor.h"
#include "sales/admin/windows/commission_window.h"
#include "sales/admin/windows/liberar_profit.h"
#include "sales/admin/windows/query_document_reports.h"
#include "sales/admin/windows/query_line_reports.h"
#include "sales/admin/windows/query_sales_tables.h"
#include "sales/admin/windows/update_precios.h"
#include "sales/admin/windows/update_repalm01.h"
#include "sales/admin/windows/update_tipovtas.h"
#include "sales/admin/windows/update_vendedor.h"
#include "sales/admin/windows/winexportar_ventas.h"
#include "sales/admin/windows/winreg_ventas.h"
#include "sales/admin/windows/winsiscont_ventas.h"
#include "sales/admin/windows/winventas_profit.h"
#include "sales/documents/reports/credit_note_print.h"
#include "sales/documents/reports/debit_note_print.h"
#include "sales/documents/reports/sale_print.h"
#include "sales/documents/windows/boleta_browse.h"
#include "sales/documents/windows/boleta_header_form.h"
#include "sales/documents/windows/consult_sale.h"
#include "sales/documents/windows/credit_note_browse.h"
#include "sales/documents/windows/credit_note_header_form.h"
#include "sales/documents/windows/debit_note_browse.h"
#include "sales/documents/windows/debit_note_form.h"
#include "sales/documents/windows/factura_browse.h"
#include "sales/documents/windows/factura_header_form.h"
#include "sales/documents/windows/facturar_guias.h"
#include "sales/documents/windows/other_sale_form.h"
#include "sales/documents/windows/other_sales_browse.h"
#include "sales/documents/windows/sale_line_form.h"
#include "sales/documents/windows/text_note_browse.h"
#include "sales/documents/windows/text_note_form.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"
#include "warehouse/procedures.h"

namespace vlm::sales {

namespace {

// Has the signature addMovementPrint takes as its job maker. One function can serve several prints
// because the print description comes in with the movement number, so the job is told which form
// it is for.
std::unique_ptr<ReportJob> salePrintJob(const warehouse::MovementPrint& print, Long nromov)
{
    return std::make_unique<SalePrintJob>(print, nromov);
}

// Same signature as salePrintJob, so either can be handed to addMovementPrint; only the job class
// differs. The caller takes over the job through the returned pointer.
std::unique_ptr<ReportJob> creditNotePrintJob(const warehouse::MovementPrint& print, Long nromov)
{
    return std::make_unique<CreditNotePrintJob>(print, nromov);
}

// A report over the sales work file, headed by the range its window hands it (D1).
template <class Report, class... Kind> void addSalesReport(ProcedureRegistry& registry, const char* name, Kind... kind)
{
    // Both lambdas can run after this function has returned, so they capture by value. For name
    // that copies only the pointer: pass a string literal or other text that outlives the
    // registry. Report has to be named at the call, while Kind is deduced from the arguments after
    // the name.
    registry.add(name, [name, kind...] {
        return std::make_unique<ReportProcedure>(name, [kind...](const CallRequest& request) {
            // A null pointer here means the request gave no range. The report is then built over a
            // default SalesReportRange, so the pointer must be tested before it is read.
            const SalesReportRange* range = request.recordAs<SalesReportRange>();
            // The kind arguments come before the range: REPNC_DET builds CreditNoteReport(true,
            // range), while REPREG_VENTAS, with no kind, gets the range alone. A report class
            // added this way needs a constructor in that order.
            return std::make_unique<Report>(kind..., range ? *range : SalesReportRange {});
        });
    });
}

} // namespace

// Key and class are given separately, so renaming a class does not change the name callers use,
// and the compiler cannot notice a misspelt key.
void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<BROWSEVENDEDOR>("BROWSEVENDEDOR");
    registry.add<UPDATEVENDEDOR>("UPDATEVENDEDOR");
    registry.add<BROWSETIPOVTAS>("BROWSETIPOVTAS");
    registry.add<UPDATETIPOVTAS>("UPDATETIPOVTAS");
    registry.add<BROWSEPRECIOS>("BROWSEPRECIOS");
    registry.add<UPDATEPRECIOS>("UPDATEPRECIOS");
    registry.add<WINSISCONT_VTASNC>("WINSISCONT_VTASNC");
    // No menu entry starts these two; they are there for whoever calls them by name.
    registry.add<WINSISCONT_VENTAS>("WINSISCONT_VENTAS");
    registry.add<WINSISCONT_NC>("WINSISCONT_NC");
    registry.add<WINVENTAS_PROFIT>("WINVENTAS_PROFIT");
    registry.add<LIBERAR_PROFIT>("LIBERAR_PROFIT");
    registry.add<WINEXPORTAR_VENTAS>("WINEXPORTAR_VENTAS");
    registry.add<WINREG_VENTAS>("WINREG_VENTAS");
    addSalesReport<REPREG_VENTAS>(registry, "REPREG_VENTAS");
    registry.add<WINCOMISIONES>("WINCOMISIONES");
    registry.add<WINPAGOCOMISIONES>("WINPAGOCOMISIONES");
    // Written out instead of using addSalesReport because its input is a CommissionReportRequest,
    // not a SalesReportRange. The fallback works the same way: without a record the report gets a
    // default request.
    registry.add("REPCOMISIONES", [] {
        return std::make_unique<ReportProcedure>("REPCOMISIONES", [](const CallRequest& request) {
            const CommissionReportRequest* asked = request.recordAs<CommissionReportRequest>();
            return std::make_unique<REPCOMISIONES>(asked ? *asked : CommissionReportRequest {});
        });
    });
    // This report takes nothing from its caller: the request is ignored and the job is built
    // without arguments.
    registry.add("REPLISTA_PRECIOS", [] {
        return std::make_unique<ReportProcedure>(
            "REPLISTA_PRECIOS", [](const CallRequest&) { return std::make_unique<REPLISTA_PRECIOS>(); });
    });
    registry.add<QUERY_VENTAS>("QUERY_VENTAS");
    registry.add<QUERY_NC>("QUERY_NC");
    // One class serves both names, and the flag fixed at registration tells them apart. Swapping
    // true and false would still compile and give each name the other's report.
    addSalesReport<CreditNoteReport>(registry, "REPNC_DET", true);
    addSalesReport<CreditNoteReport>(registry, "REPNC_RES", false);
    registry.add<QUERY_ACUMULADO_MENSUAL>("QUERY_ACUMULADO_MENSUAL");
    addSalesReport<REPACUMULADO_MENSUAL>(registry, "REPACUMULADO_MENSUAL");
    registry.add<QUERY_AVANCE_LINEAS>("QUERY_AVANCE_LINEAS");
    addSalesReport<REPAVANCE_LINEAS>(registry, "REPAVANCE_LINEAS");
    registry.add<UPDATEREPALM01>("UPDATEREPALM01");
    registry.add<QUERY_CUADRO_COMPRAS>("QUERY_CUADRO_COMPRAS");
    registry.add<QUERY_ULTIMAS_VENTAS>("QUERY_ULTIMAS_VENTAS");
    registry.add<QUERY_VENTAS_CLIENTE>("QUERY_VENTAS_CLIENTE");
    registry.add<BROWSEBOLETAS>("BROWSEBOLETAS");
    registry.add<UPDATECABECERA_BOLETAS>("UPDATECABECERA_BOLETAS");
    registry.add<UPDATEDETALLE_VENTAS>("UPDATEDETALLE_VENTAS");
    registry.add<BROWSEFACTURAS>("BROWSEFACTURAS");
    registry.add<UPDATECABECERA_FACTURAS>("UPDATECABECERA_FACTURAS");
    registry.add<FACTURAR_GUIAS>("FACTURAR_GUIAS");
    registry.add<SELECCIONAR_GUIAS>("SELECCIONAR_GUIAS");
    registry.add<CONSULTAR_BOLETAS>("CONSULTAR_BOLETAS");
    registry.add<CONSULTAR_FACTURAS>("CONSULTAR_FACTURAS");
    registry.add<BROWSEND>("BROWSEND");
    registry.add<UPDATECABND>("UPDATECABND");
    registry.add<BROWSENC_TEXTO>("BROWSENC_TEXTO");
    registry.add<UPDATECABNC_TEXTO>("UPDATECABNC_TEXTO");
    registry.add<BROWSEOTRAS_VENTAS>("BROWSEOTRAS_VENTAS");
    registry.add<UPDATECABOTRAS_VENTAS>("UPDATECABOTRAS_VENTAS");
    // These four share salePrintJob and differ in the print description. The list holds pointers
    // because a list of values would copy the descriptions, and addMovementPrint would be given
    // copies that die with the loop.
    for (const warehouse::MovementPrint* print : { &PRINT_BOLETA, &PRINT_FACTURA, &PRINT_NC_TEXTO, &PRINT_ND })
        warehouse::addMovementPrint(registry, *print, salePrintJob);
    registry.add<BROWSENC_ITEMS>("BROWSENC_ITEMS");
    registry.add<UPDATECABNC_ITEMS>("UPDATECABNC_ITEMS");
    // Kept out of the loop above because the note by items is printed by CreditNotePrintJob.
    warehouse::addMovementPrint(registry, PRINT_NC_ITEMS, creditNotePrintJob);
}

} // namespace vlm::sales
