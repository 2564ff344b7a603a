/*
 * Ties each procedure name to a factory for its window or report. Plain windows are added by
 * class; windows that need a kind, and reports, are added with a lambda. A report takes two steps:
 * the outer lambda builds a ReportProcedure, and the inner one builds the job, in most cases from
 * the record its caller left in the call request. What the lambdas capture has to stay valid after
 * registration has returned.
 */
#include "warehouse/procedures.h"

#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"
#include "warehouse/documents/reports/guide_print.h"
#include "warehouse/documents/reports/stock_document_print.h"
#include "warehouse/documents/windows/browse_almacen.h"
#include "warehouse/documents/windows/browse_transac.h"
#include "warehouse/documents/windows/consultar_guias.h"
#include "warehouse/documents/windows/guide_browse.h"
#include "warehouse/documents/windows/guide_header_form.h"
#include "warehouse/documents/windows/reconstruir_saldos.h"
#include "warehouse/documents/windows/select_transac.h"
#include "warehouse/documents/windows/stock_document_browse.h"
#include "warehouse/documents/windows/stock_header_form.h"
#include "warehouse/documents/windows/stock_line_form.h"
#include "warehouse/documents/windows/update_almacen.h"
#include "warehouse/documents/windows/update_transac.h"
#include "warehouse/queries/reports/repalmacen.h"
#include "warehouse/queries/reports/repkardex_valorizado.h"
#include "warehouse/queries/reports/repmov_articulo.h"
#include "warehouse/queries/reports/repprecios_compra.h"
#include "warehouse/queries/reports/repregularizacion.h"
#include "warehouse/queries/reports/repsaldos.h"
#include "warehouse/queries/reports/reptoma_inventario.h"
#include "warehouse/queries/windows/browse_krdexres.h"
#include "warehouse/queries/windows/consulta_existencias_almacen.h"
#include "warehouse/queries/windows/costo_ventas.h"
#include "warehouse/queries/windows/equivalencias.h"
#include "warehouse/queries/windows/query_almacen.h"
#include "warehouse/queries/windows/query_regularizacion.h"
#include "warehouse/queries/windows/saldos_negativos.h"
#include "warehouse/queries/windows/winexportar_saldos.h"
#include "warehouse/queries/windows/winkardex_valorizado.h"
#include "warehouse/queries/windows/winmov_articulo.h"
#include "warehouse/queries/windows/winmovimiento_diario.h"
#include "warehouse/queries/windows/winprecios_compra.h"
#include "warehouse/queries/windows/wintoma_inventario.h"

namespace vlm::warehouse {

// Captures `print` by reference and `makeJob` by value. The MovementPrint must therefore outlive
// the registered factory: pass a long-lived object, not a temporary or a local. The procedure name
// comes from the print itself, so two prints with the same `procedure` would be registered under
// one name.
void addMovementPrint(ProcedureRegistry& registry, const MovementPrint& print, MovementJobMaker makeJob)
{
    // An own copy of the name, captured by value in the factory, so that it is still there once
    // this function has returned.
    const std::string name(print.procedure);
    registry.add(name, [name, &print, makeJob] {
        return std::make_unique<ReportProcedure>(
            name, [&print, makeJob](const CallRequest& request) -> std::unique_ptr<ReportJob> {
                // The pointer is null when the call brings no such record, so it is tested before
                // NROMOV is read; the job is then made for movement 0.
                const CabMov* header = request.recordAs<CabMov>();
                const Long nromov = header ? header->NROMOV : 0;
                // The two returns give different pointer types, a ReportJob from the maker and a
                // MovementPrintJob otherwise. That is why the lambda spells out its return type:
                // the compiler could not deduce a single one.
                if (makeJob)
                    return makeJob(print, nromov);
                return std::make_unique<MovementPrintJob>(print, nromov);
            });
    });
}

void registerProcedures(ProcedureRegistry& registry)
{
    // The class and its name are given separately and nothing checks that they agree, so renaming
    // one means changing the other by hand.
    registry.add<RECONSTRUIR_SALDOS>("RECONSTRUIR_SALDOS");
    registry.add<BROWSEALMACEN>("BROWSEALMACEN");
    registry.add<UPDATEALMACEN>("UPDATEALMACEN");
    registry.add<BROWSETRANSAC>("BROWSETRANSAC");
    registry.add<SELECTTRANSAC>("SELECTTRANSAC");
    registry.add<UPDATETRANSAC>("UPDATETRANSAC");
    registry.add<BROWSEINGRESOS>("BROWSEINGRESOS");
    registry.add<BROWSESALIDAS>("BROWSESALIDAS");
    registry.add<UPDATECABECERA_INGRESOS>("UPDATECABECERA_INGRESOS");
    registry.add<UPDATECABECERA_SALIDAS>("UPDATECABECERA_SALIDAS");
    registry.add<UPDATEDETALLE_INGRESOS>("UPDATEDETALLE_INGRESOS");
    registry.add<UPDATEDETALLE_SALIDAS>("UPDATEDETALLE_SALIDAS");
    registry.add<BROWSEGUIAS>("BROWSEGUIAS");
    registry.add<UPDATECABECERA_GUIAS>("UPDATECABECERA_GUIAS");
    registry.add<CONSULTAR_GUIAS>("CONSULTAR_GUIAS");
    registry.add<WINKARDEX_VALORIZADO>("WINKARDEX_VALORIZADO");
    registry.add<COSTO_VENTAS>("COSTO_VENTAS");
    // A report with a heading is not added by class, because its constructor needs data that is
    // known only once the request is there; the inner lambda waits for it.
    registry.add("REPKARDEX_VALORIZADO", [] {
        return std::make_unique<ReportProcedure>("REPKARDEX_VALORIZADO", [](const CallRequest& request) {
            const KardexHeading* heading = request.recordAs<KardexHeading>();
            // The conditional yields a temporary, either a copy of the caller's heading or a
            // default one, so the report is built even when the call brings no heading.
            return std::make_unique<REPKARDEX_VALORIZADO>(heading ? *heading : KardexHeading {});
        });
    });
    registry.add<WINMOV_ARTICULO>("WINMOV_ARTICULO");
    registry.add<WINMOVIMIENTO_DIARIO>("WINMOVIMIENTO_DIARIO");
    registry.add("REPMOV_ARTICULO", [] {
        return std::make_unique<ReportProcedure>("REPMOV_ARTICULO", [](const CallRequest& request) {
            // Asks for the same heading type as REPKARDEX_VALORIZADO, so a change to KardexHeading
            // touches both reports.
            const KardexHeading* heading = request.recordAs<KardexHeading>();
            return std::make_unique<REPMOV_ARTICULO>(heading ? *heading : KardexHeading {});
        });
    });
    registry.add<WINTOMA_INVENTARIO>("WINTOMA_INVENTARIO");
    registry.add<WINTOMA_INVENTARIO_DIARIO>("WINTOMA_INVENTARIO_DIARIO");
    registry.add("REPTOMA_INVENTARIO", [] {
        return std::make_unique<ReportProcedure>("REPTOMA_INVENTARIO", [](const CallRequest& request) {
            // The type asked for here has to be the one the caller puts in the request. With no
            // such record the sheet is built from a default heading, not refused.
            const CountSheetHeading* heading = request.recordAs<CountSheetHeading>();
            return std::make_unique<REPTOMA_INVENTARIO>(heading ? *heading : CountSheetHeading {});
        });
    });
    registry.add<QUERY_REGULARIZACION>("QUERY_REGULARIZACION");
    registry.add("REPREGULARIZACION", [] {
        return std::make_unique<ReportProcedure>("REPREGULARIZACION", [](const CallRequest& request) {
            const RegularizationHeading* heading = request.recordAs<RegularizationHeading>();
            return std::make_unique<REPREGULARIZACION>(heading ? *heading : RegularizationHeading {});
        });
    });
    registry.add<WINPRECIOS_COMPRA>("WINPRECIOS_COMPRA");
    registry.add("REPPRECIOS_COMPRA", [] {
        return std::make_unique<ReportProcedure>("REPPRECIOS_COMPRA", [](const CallRequest& request) {
            const PurchasePriceHeading* heading = request.recordAs<PurchasePriceHeading>();
            return std::make_unique<REPPRECIOS_COMPRA>(heading ? *heading : PurchasePriceHeading {});
        });
    });
    // One window class is registered once for each kind, under the kind's own procedure name. The
    // lambda copies the pointer, not the kind, so it does not depend on the loop variable, but the
    // kind itself must live as long as the factory.
    for (const MovementQueryKind* kind : { &WarehouseMovements, &LastPurchaseMovements })
        registry.add(kind->procedure, [kind] { return std::make_unique<QUERY_ALMACEN>(*kind); });
    // One report class serves two names: `true` gives REPALMACEN_DETALLADO and `false` gives
    // REPALMACEN_RESUMIDO.
    for (const bool detailed : { true, false }) {
        const std::string name = detailed ? "REPALMACEN_DETALLADO" : "REPALMACEN_RESUMIDO";
        // Both captures are copies, since `name` and `detailed` end with each turn of the loop.
        registry.add(name, [name, detailed] {
            return std::make_unique<ReportProcedure>(name, [detailed](const CallRequest& request) {
                const MovementReportCall* call = request.recordAs<MovementReportCall>();
                return std::make_unique<REPALMACEN>(detailed, call ? *call : MovementReportCall {});
            });
        });
    }
    registry.add<BROWSEKRDEXRES>("BROWSEKRDEXRES");
    for (const WarehouseStockKind* kind : { &PlainWarehouseStock, &ValuedWarehouseStock })
        registry.add(kind->procedure, [kind] { return std::make_unique<CONSULTA_EXISTENCIAS_ALMACEN>(*kind); });
    registry.add<EQUIVALENCIAS>("EQUIVALENCIAS");
    // The inner lambda takes no request: this report is built without anything from its caller.
    registry.add("REPSALDOS",
        [] { return std::make_unique<ReportProcedure>("REPSALDOS", [] { return std::make_unique<REPSALDOS>(); }); });
    registry.add<WINEXPORTAR_SALDOS>("WINEXPORTAR_SALDOS");
    registry.add<SALDOS_NEGATIVOS>("SALDOS_NEGATIVOS");
    // No job maker is passed, so these four print through MovementPrintJob. A print that needs
    // another job calls addMovementPrint with its own maker.
    for (const MovementPrint* print : { &PRINT_DOCUMENTO, &PRINT_GUIA, &PRINT_GUIA_COSTO, &PRINT_GUIA_LX810 })
        addMovementPrint(registry, *print);
}

} // namespace vlm::warehouse
