/*
 * Takes a range of dates and prints one meal report, the variant saying which. A variant with a
 * summary first counts the attendance into a work file that its report then prints; one without
 * calls its report directly with the same request.
 */
#include "concession/attendance/windows/winasistencia.h"

#include "concession/attendance/reports/meal_report_parts.h"
#include "dictionary/records/repcnc01.h"

namespace vlm::concession {

// The window keeps a reference to the variant, not a copy, so the variant must outlive it; the
// entries of MealReports do.
WINASISTENCIA::WINASISTENCIA(const MealReportVariant& variant)
    : QueryWindow(variant.window, layout(variant))
    , variant_(variant)
{
    setRights(variant.rights, "Access");
    // Only a summary reads these two files from here, in print(), so the window without one does
    // not use them.
    if (variant.summary) {
        useFile(attendance);
        useFile(workers);
    }
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void WINASISTENCIA::setUp()
{
    LD_DESDE = today();
    LD_HASTA = today();
}

// Dates go as typed: a reversed range prints nothing.
void WINASISTENCIA::print()
{
    if (!startRun())
        return;
    // The dates, the day and the time are taken once, before any counting, and both ways of
    // printing pass on this same request.
    const CallRequest request { Request::None, MealReportRequest { LD_DESDE, LD_HASTA, today(), clockNow() } };
    if (!variant_.summary) {
        call(variant_.report, request);
        return;
    }
    // The work file lives only for this run, and the filling step below holds it by reference.
    File<RepCNC01> work;
    printFromWorkFiles(
        { &work },
        [&](WorkFileRun& run) {
            return fillMealSummary(run, work, *variant_.summary, attendance, workers, LD_DESDE, LD_HASTA);
        },
        variant_.report, request, variant_.caption);
}

// The variant comes as a parameter because this runs before variant_ is set.
WindowLayout WINASISTENCIA::layout(const MealReportVariant& variant)
{
    return { .kind = WindowKind::Child,
        .title = variant.caption,
        .controls = {
            prompt("FECHA DESDE :"),
            entry("LD_DESDE", "@d06b").named(From).withTip("Fecha del Menu inicio"),
            calendarButton("LD_DESDE").named(FromCalendar),
            prompt("HASTA FECHA :"),
            entry("LD_HASTA", "@d06b").named(To).withTip("Fecha del Menu fin"),
            calendarButton("LD_HASTA").named(ToCalendar),
            button("Imprimir").named(Print).asDefault(),
            button("Cancelar").named(Leave).asCancel(),
        } };
}

} // namespace vlm::concession
