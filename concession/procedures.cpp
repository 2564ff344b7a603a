/*
 * Gives the registry the windows and reports of the concession, each under the name that callers
 * use. Plain windows are added by type; those that come in variants are added in loops over
 * tables, with the variant captured by the function that makes the window. registerProcedures is
 * the entry point and hands whole groups to the helpers above it. A report is a ReportProcedure
 * around a second function, which builds the job from the call's request and falls back to today's
 * values when the request carries no record of the expected type.
 */
#include "concession/procedures.h"

#include "concession/attendance/reports/repasistencia_detallado.h"
#include "concession/attendance/reports/repasistencia_resumen.h"
#include "concession/attendance/reports/reptrabajadores_nombre.h"
#include "concession/attendance/windows/asistencia_fecha.h"
#include "concession/attendance/windows/asistencia_trabajador.h"
#include "concession/attendance/windows/browse_trabajad.h"
#include "concession/attendance/windows/procesar_asistencia.h"
#include "concession/attendance/windows/select_trabajad.h"
#include "concession/attendance/windows/subir_trabajadores.h"
#include "concession/attendance/windows/update_asistenc.h"
#include "concession/attendance/windows/update_trabajad.h"
#include "concession/attendance/windows/winasistencia.h"
#include "concession/menus/reports/kitchen_order_report.h"
#include "concession/menus/reports/menu_report.h"
#include "concession/menus/reports/print_pedido.h"
#include "concession/menus/windows/browse_cabped.h"
#include "concession/menus/windows/browse_componen.h"
#include "concession/menus/windows/browse_concesio.h"
#include "concession/menus/windows/browse_menu.h"
#include "concession/menus/windows/browse_preparac.h"
#include "concession/menus/windows/copiar_menu.h"
#include "concession/menus/windows/copiar_preparacion.h"
#include "concession/menus/windows/select_componen.h"
#include "concession/menus/windows/select_menu.h"
#include "concession/menus/windows/select_preparac.h"
#include "concession/menus/windows/select_preparac_componente.h"
#include "concession/menus/windows/update_cabped.h"
#include "concession/menus/windows/update_componen.h"
#include "concession/menus/windows/update_concesio.h"
#include "concession/menus/windows/update_detped.h"
#include "concession/menus/windows/update_ingredie.h"
#include "concession/menus/windows/update_menu.h"
#include "concession/menus/windows/update_plato.h"
#include "concession/menus/windows/update_preparac.h"
#include "concession/menus/windows/wincostos.h"
#include "concession/menus/windows/winmenus.h"
#include "concession/menus/windows/winpedido.h"
#include "dictionary/std_date.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"

namespace vlm::concession {

namespace {

// The text is what callers use to reach a window, so it must stay as it is even if the class is
// renamed; the compiler does not tie the two together.
void registerWorkers(ProcedureRegistry& registry)
{
    registry.add<BROWSETRABAJAD>("BROWSETRABAJAD");
    registry.add<UPDATETRABAJAD>("UPDATETRABAJAD");
    registry.add<SUBIR_TRABAJADORES>("SUBIR_TRABAJADORES");
    registry.add<REPTRABAJADORES_NOMBRE>("REPTRABAJADORES_NOMBRE");
    registry.add<PROCESAR_ASISTENCIA>("PROCESAR_ASISTENCIA");
    registry.add<ASISTENCIA_TRABAJADOR>("ASISTENCIA_TRABAJADOR");
    registry.add<ASISTENCIA_FECHA>("ASISTENCIA_FECHA");
    registry.add<UPDATEASISTENC>("UPDATEASISTENC");
    registry.add<SELECTTRABAJAD>("SELECTTRABAJAD");
}

// Picks the job class by the variant: a summary definition gives the summary report built on it,
// its absence the detailed one.
std::unique_ptr<ReportJob> mealReport(const MealReportVariant& variant, const CallRequest& request)
{
    const MealReportRequest* asked = request.recordAs<MealReportRequest>();
    // The record is copied into run before the job is made; without one, the three dates are today
    // and the time is now.
    const MealReportRequest run = asked ? *asked : MealReportRequest { today(), today(), today(), clockNow() };
    if (variant.summary)
        return std::make_unique<MealSummaryReport>(*variant.summary, run);
    return std::make_unique<REPASISTENCIA_TRABAJADOR_DETALLADO>(run);
}

void registerMealReports(ProcedureRegistry& registry)
{
    // The loop variable refers to the row in MealReports itself, so what the lambdas capture stays
    // good after the loop. Looping over copies would leave them holding a reference to a dead
    // local.
    for (const MealReportVariant& variant : MealReports) {
        registry.add(variant.window, [&variant] { return std::make_unique<WINASISTENCIA>(variant); });
        registry.add(variant.report, [&variant] {
            return std::make_unique<ReportProcedure>(
                variant.report, [&variant](const CallRequest& request) { return mealReport(variant, request); });
        });
    }
}

void registerKitchenOrders(ProcedureRegistry& registry)
{
    // Windows and reports come from two tables here, so the report a window names must also have
    // its row in KitchenOrderReports for Imprimir to reach it.
    for (const KitchenOrderWindow& variant : KitchenOrderWindows)
        registry.add(variant.window, [&variant] { return std::make_unique<WINPEDIDO>(variant); });
    for (const KitchenOrderReportVariant& variant : KitchenOrderReports)
        registry.add(variant.report, [&variant] {
            return std::make_unique<ReportProcedure>(variant.report, [&variant](const CallRequest& request) {
                const KitchenOrderReportRequest* asked = request.recordAs<KitchenOrderReportRequest>();
                // Without a record the report gets today for both dates and an empty heading, the
                // place where WINPEDIDO puts the result of kitchenOrderTitle.
                return std::make_unique<KitchenOrderReport>(
                    variant, asked ? *asked : KitchenOrderReportRequest { today(), today(), {}, today(), clockNow() });
            });
        });
}

// SELECTCABPED is left out: it never listed anything, and an unknown name already warns as it did.
void registerExtraOrders(ProcedureRegistry& registry)
{
    registry.add<BROWSECABPED>("BROWSECABPED");
    registry.add<UPDATECABPED>("UPDATECABPED");
    registry.add<UPDATEDETPED>("UPDATEDETPED");
    addOrderPrint(registry);
}

} // namespace

void registerProcedures(ProcedureRegistry& registry)
{
    // BROWSECONCESIO here and SELECTMENU below are the names that the look-ups of the menu report
    // and kitchen order windows ask for, so the texts must agree with theirs.
    registry.add<BROWSECONCESIO>("BROWSECONCESIO");
    registry.add<UPDATECONCESIO>("UPDATECONCESIO");
    registry.add<BROWSEMENU>("BROWSEMENU");
    registry.add<UPDATEMENU>("UPDATEMENU");
    registry.add<SELECTMENU>("SELECTMENU");
    registry.add<COPIAR_MENU>("COPIAR_MENU");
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
    // One row of MenuReports gives both the window and the report it calls, so a variant added to
    // the table is registered without a change here.
    for (const MenuReportVariant& variant : MenuReports) {
        registry.add(variant.window, [&variant] { return std::make_unique<WINMENUS>(variant); });
        registry.add(variant.report, [&variant] {
            return std::make_unique<ReportProcedure>(variant.report, [&variant](const CallRequest& request) {
                // The pointer is tested because the report can be called with no record; the
                // default then has code 0, the same as WINMENUS at opening.
                const MenuReportRequest* asked = request.recordAs<MenuReportRequest>();
                return std::make_unique<MenuReport>(
                    variant, asked ? *asked : MenuReportRequest { today(), today(), 0, today(), clockNow() });
            });
        });
    }
    registerKitchenOrders(registry);
    registry.add<WINCOSTOS>("WINCOSTOS");
    registerExtraOrders(registry);
    registerWorkers(registry);
    registerMealReports(registry);
}

} // namespace vlm::concession
