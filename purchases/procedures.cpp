/*
 * Fills the registry that opens the purchase windows and reports by name. Most entries pair a name
 * with a window class; the register report and the export windows need a factory of their own
 * because they are built with arguments. The purchase print is added through the warehouse
 * module's helper. The factories run when a procedure is called for, not while registering.
 */
#include "purchases/procedures.h"

#include "purchases/reports/purchase_print.h"
#include "purchases/reports/repreg_compras.h"
#include "purchases/windows/browse_catalogo.h"
#include "purchases/windows/browse_compras.h"
#include "purchases/windows/browse_otrascompras.h"
#include "purchases/windows/browse_tipocomp.h"
#include "purchases/windows/consulta_catalogo_proveedor.h"
#include "purchases/windows/query_compras_acumuladas.h"
#include "purchases/windows/reconstruir_catalogo.h"
#include "purchases/windows/update_cabecera_compras.h"
#include "purchases/windows/update_cabotras_compras.h"
#include "purchases/windows/update_catalogo.h"
#include "purchases/windows/update_detalle_compras.h"
#include "purchases/windows/update_tipocomp.h"
#include "purchases/windows/winexportar_compras.h"
#include "purchases/windows/winreg_compras.h"
#include "purchases/windows/winsiscont_compras.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"
#include "warehouse/procedures.h"

namespace vlm::purchases {

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<BROWSECATALOGO>("BROWSECATALOGO");
    registry.add<BROWSECOMPRAS>("BROWSECOMPRAS");
    registry.add<BROWSEOTRASCOMPRAS>("BROWSEOTRASCOMPRAS");
    registry.add<BROWSETIPOCOMP>("BROWSETIPOCOMP");
    registry.add<CONSULTA_CATALOGO_PROVEEDOR>("CONSULTA_CATALOGO_PROVEEDOR");
    registry.add<RECONSTRUIR_CATALOGO>("RECONSTRUIR_CATALOGO");
    registry.add<UPDATECABECERA_COMPRAS>("UPDATECABECERA_COMPRAS");
    registry.add<UPDATECABOTRAS_COMPRAS>("UPDATECABOTRAS_COMPRAS");
    registry.add<UPDATECATALOGO>("UPDATECATALOGO");
    registry.add<UPDATEDETALLE_COMPRAS>("UPDATEDETALLE_COMPRAS");
    registry.add<UPDATETIPOCOMP>("UPDATETIPOCOMP");
    registry.add<WINSISCONT_COMPRAS>("WINSISCONT_COMPRAS");
    warehouse::addMovementPrint(registry, PRINT_COMPRA);
    registry.add<WINREG_COMPRAS>("WINREG_COMPRAS");
    registry.add<QUERY_COMPRAS_ACUMULADAS>("QUERY_COMPRAS_ACUMULADAS");
    // The range arrives only with the call, so the report is built in the inner function from the
    // request's record. A call without a RegisterRange gets an empty one, with both dates 0.
    registry.add("REPREG_COMPRAS", [] {
        return std::make_unique<ReportProcedure>("REPREG_COMPRAS", [](const CallRequest& request) {
            const RegisterRange* range = request.recordAs<RegisterRange>();
            return std::make_unique<REPREG_COMPRAS>(range ? *range : RegisterRange {});
        });
    });
    // One window class serves every export variant, each under its own procedure name. The factory
    // keeps a reference to the variant, so the list must live as long as the registry can call it.
    for (const PurchaseExport& variant : purchaseExports())
        registry.add(variant.procedure, [&variant] { return std::make_unique<WINEXPORTAR_COMPRAS>(variant); });
}

} // namespace vlm::purchases
