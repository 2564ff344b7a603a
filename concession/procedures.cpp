#include "concession/procedures.h"

#include "concession/attendance/reports/reptrabajadores_nombre.h"
#include "concession/attendance/windows/browse_trabajad.h"
#include "concession/attendance/windows/subir_trabajadores.h"
#include "concession/attendance/windows/update_trabajad.h"
#include "concession/menus/windows/browse_componen.h"
#include "concession/menus/windows/browse_concesio.h"
#include "concession/menus/windows/browse_preparac.h"
#include "concession/menus/windows/copiar_preparacion.h"
#include "concession/menus/windows/select_componen.h"
#include "concession/menus/windows/select_preparac.h"
#include "concession/menus/windows/select_preparac_componente.h"
#include "concession/menus/windows/update_componen.h"
#include "concession/menus/windows/update_concesio.h"
#include "concession/menus/windows/update_ingredie.h"
#include "concession/menus/windows/update_plato.h"
#include "concession/menus/windows/update_preparac.h"
#include "shell/support/procedure_registry.h"

namespace vlm::concession {

namespace {

void registerWorkers(ProcedureRegistry& registry)
{
    registry.add<BROWSETRABAJAD>("BROWSETRABAJAD");
    registry.add<UPDATETRABAJAD>("UPDATETRABAJAD");
    registry.add<SUBIR_TRABAJADORES>("SUBIR_TRABAJADORES");
    registry.add<REPTRABAJADORES_NOMBRE>("REPTRABAJADORES_NOMBRE");
}

} // namespace

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<BROWSECONCESIO>("BROWSECONCESIO");
    registry.add<UPDATECONCESIO>("UPDATECONCESIO");
    registry.add<BROWSECOMPONEN>("BROWSECOMPONEN");
    registry.add<SELECTCOMPONEN>("SELECTCOMPONEN");
    registry.add<UPDATECOMPONEN>("UPDATECOMPONEN");
    registry.add<BROWSEPREPARAC>("BROWSEPREPARAC");
    registry.add<SELECTPREPARAC>("SELECTPREPARAC");
    registry.add<COPIAR_PREPARACION>("COPIAR_PREPARACION");
    registry.add<UPDATEPREPARAC>("UPDATEPREPARAC");
    registry.add<UPDATEINGREDIE>("UPDATEINGREDIE");
    registry.add<UPDATEPLATO>("UPDATEPLATO");
    registry.add<SELECTPREPARAC_COMPONENTE>("SELECTPREPARAC_COMPONENTE");
    registerWorkers(registry);
}

} // namespace vlm::concession
