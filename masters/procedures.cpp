/*
 * Fills the procedure registry with the windows and reports of the master tables, tying each
 * procedure name to a way of making it. Windows that need no arguments are registered by type
 * alone; reports and unit pick lists take arguments, so a lambda carries those. registerProcedures
 * is the single entry and calls the helpers for reports and article tables along the way. No state
 * is kept here between calls: what a factory needs travels in its captures.
 */
#include "masters/procedures.h"

#include "dictionary/records/detmov.h"
#include "dictionary/records/detped.h"
#include "dictionary/records/precios.h"
#include "masters/reports/contact_list_report.h"
#include "masters/reports/replineas.h"
#include "masters/reports/supplier_list_report.h"
#include "masters/windows/browse_articulo.h"
#include "masters/windows/browse_articulo_general.h"
#include "masters/windows/browse_cliente.h"
#include "masters/windows/browse_contacto.h"
#include "masters/windows/browse_document.h"
#include "masters/windows/browse_grupecon.h"
#include "masters/windows/browse_linea.h"
#include "masters/windows/browse_moneda.h"
#include "masters/windows/browse_proveedor.h"
#include "masters/windows/browse_unidades.h"
#include "masters/windows/browse_venclien.h"
#include "masters/windows/browse_zona.h"
#include "masters/windows/select_contacto.h"
#include "masters/windows/select_unidades.h"
#include "masters/windows/update_articulo.h"
#include "masters/windows/update_cliebita.h"
#include "masters/windows/update_cliente.h"
#include "masters/windows/update_contacto.h"
#include "masters/windows/update_document.h"
#include "masters/windows/update_equivale.h"
#include "masters/windows/update_grupclie.h"
#include "masters/windows/update_grupecon.h"
#include "masters/windows/update_linea.h"
#include "masters/windows/update_moneda.h"
#include "masters/windows/update_proveedor.h"
#include "masters/windows/update_unidades.h"
#include "masters/windows/update_venclien.h"
#include "masters/windows/update_zona.h"
#include "masters/windows/winexportar_clientes.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"

#include <any>
#include <memory>
#include <string>

namespace vlm::masters {

namespace {

// REPLINEAS has a class of its own, while the contact lists share ContactListReport and differ by
// descriptor, so another list of that sort takes a new ContactList constant and a place in the
// loop.
void registerReports(ProcedureRegistry& registry)
{
    // Two factories are nested: the outer one makes the procedure, the inner one the report it is
    // to run, and each call returns a new object.
    registry.add("REPLINEAS",
        [] { return std::make_unique<ReportProcedure>("REPLINEAS", [] { return std::make_unique<REPLINEAS>(); }); });
    for (const ContactList& list : { REPCLIENTES_ACTIVOS, REPCLIENTES_DESACTIVOS, REPPROVEEDORES }) {
        const std::string name(list.procedure);
        // Both captures are copies because the factory may be called after the loop's temporary
        // list is gone, when a reference to `list` would dangle. The string views inside the copy
        // stay valid, as they point at literals.
        registry.add(name, [name, list] {
            return std::make_unique<ReportProcedure>(
                name, [list] { return std::make_unique<ContactListReport>(list); });
        });
    }
}

// The unit pick lists differ only in the caller's row that names the article.
template <class Row> void addUnitPickList(ProcedureRegistry& registry, const std::string& name)
{
    registry.add(name, [name] {
        return std::make_unique<SelectUnidades>(name, [](const std::any& handed) -> Long {
            // The pointer form of any_cast gives null for an empty value or another type instead
            // of throwing. Only the exact type Row matches, so any other row leads to article 0.
            const Row* row = std::any_cast<Row>(&handed);
            return row ? row->ARTCOD : 0;
        });
    });
}

void registerArticleTables(ProcedureRegistry& registry)
{
    registry.add<BROWSEARTICULO>("BROWSEARTICULO");
    registry.add<BROWSEARTICULO_GENERAL>("BROWSEARTICULO_GENERAL");
    registry.add<UPDATEARTICULO>("UPDATEARTICULO");
    registry.add<BROWSELINEA>("BROWSELINEA");
    registry.add<UPDATELINEA>("UPDATELINEA");
    registry.add<BROWSEUNIDADES>("BROWSEUNIDADES");
    registry.add<UPDATEUNIDADES>("UPDATEUNIDADES");
    registry.add<UPDATEEQUIVALE>("UPDATEEQUIVALE");
    // The row type must be the one the caller hands over: a DetPed given to SELECTUNIDADES_PRECIOS
    // would yield article 0.
    addUnitPickList<Precios>(registry, "SELECTUNIDADES_PRECIOS");
    addUnitPickList<DetMov>(registry, "SELECTUNIDADES_ALMACEN");
    addUnitPickList<DetPed>(registry, "SELECTUNIDADES_PEDIDO");
}

} // namespace

void registerProcedures(ProcedureRegistry& registry)
{
    registerReports(registry);
    registry.add<SELECTCONTACTO>("SELECTCONTACTO");
    registry.add<UPDATECONTACTO>("UPDATECONTACTO");
    registry.add<UPDATECLIENTE>("UPDATECLIENTE");
    registry.add<BROWSECONTACTO>("BROWSECONTACTO");
    registry.add<BROWSECLIENTE>("BROWSECLIENTE");
    registry.add<UPDATECLIEBITA>("UPDATECLIEBITA");
    registry.add<BROWSEPROVEEDOR>("BROWSEPROVEEDOR");
    registry.add<UPDATEPROVEEDOR>("UPDATEPROVEEDOR");
    registry.add<WINEXPORTAR_CLIENTES>("WINEXPORTAR_CLIENTES");
    // These lists have a descriptor type without a kind, hence a loop apart from the one in
    // registerReports; the captures are copies for the same reason as there.
    for (const SupplierList& list : { REPPROVEEDORES_ACTIVOS, REPPROVEEDORES_DESACTIVOS }) {
        const std::string name(list.procedure);
        registry.add(name, [name, list] {
            return std::make_unique<ReportProcedure>(
                name, [list] { return std::make_unique<SupplierListReport>(list); });
        });
    }
    registerArticleTables(registry);
    registry.add<BROWSEDOCUMENT>("BROWSEDOCUMENT");
    registry.add<UPDATEDOCUMENT>("UPDATEDOCUMENT");
    registry.add<BROWSEZONA>("BROWSEZONA");
    registry.add<UPDATEZONA>("UPDATEZONA");
    registry.add<BROWSEMONEDA>("BROWSEMONEDA");
    registry.add<UPDATEMONEDA>("UPDATEMONEDA");
    registry.add<BROWSEGRUPECON>("BROWSEGRUPECON");
    registry.add<UPDATEGRUPECON>("UPDATEGRUPECON");
    registry.add<UPDATEGRUPCLIE>("UPDATEGRUPCLIE");
    registry.add<BROWSEVENCLIEN>("BROWSEVENCLIEN");
    registry.add<UPDATEVENCLIEN>("UPDATEVENCLIEN");
}

} // namespace vlm::masters
