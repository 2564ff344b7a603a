/*
 * Two report windows over what clients have paid, built alike. The constructor binds the date
 * members by name, setUp gives them their opening values, and Print hands printRows a report name,
 * a function that gathers the rows, the heading's values and a title. The gathering function reads
 * the dates as they stand when it is called.
 */
#include "accounts/windows/wincartera.h"

#include "accounts/received_cheques.h"

namespace vlm::accounts {

WINCARTERA::WINCARTERA()
    : AccountReportWindow("WINCARTERA", layout())
{
    setRights("WinCartera", "Access");
    showRunProgress();
    bindings().addLocal("LD_FECHA", LD_FECHA);
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void WINCARTERA::setUp()
{
    // Opened on 17 March, the range runs from 1 to 17 March and the cheques are those held on the
    // 17th.
    LD_FECHA = today();
    LD_DESDE = firstOfMonth(today());
    LD_HASTA = today();
}

void WINCARTERA::print()
{
    // The heading takes the range, then the single date, then a text, which is empty here.
    printRows(
        "REPCARTERA", [this] { return portfolioRows(LD_FECHA, LD_DESDE, LD_HASTA, runProgress()); },
        { LD_DESDE, LD_HASTA, LD_FECHA, {} }, "REPORTE DE CHEQUES EN CARTERA");
}

// Static because the constructor passes the result to the base class before any member exists;
// hence the entries name their variables by text.
WindowLayout WINCARTERA::layout()
{
    return { .kind = WindowKind::Child,
        .title = "REPORTE DE CHEQUES EN CARTERA",
        .controls = {
            prompt("FECHA CARTERA :"),
            calendarButton("LD_FECHA").named(DateCalendar),
            entry("LD_FECHA", "@d06b").named(Date).withTip("Fecha que determina los cheques en cartera"),
            prompt("DESDE FECHA :"),
            calendarButton("LD_DESDE").named(FromCalendar),
            entry("LD_DESDE", "@d06b").named(From).withTip("Fecha de inicio de amortizaciones"),
            prompt("HASTA FECHA :"),
            calendarButton("LD_HASTA").named(ToCalendar),
            entry("LD_HASTA", "@d06b").named(To).withTip("Fecha de fin de amortizaciones"),
            button("Imprimir").named(Print).asDefault(),
            button("Salir").named(Leave).asCancel(),
        } };
}

WINDISPONIBILIDAD::WINDISPONIBILIDAD()
    : AccountReportWindow("WINDISPONIBILIDAD", layout())
{
    setRights("WinDisponibilidad", "Access");
    showRunProgress();
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void WINDISPONIBILIDAD::setUp()
{
    // Both ends are today, so printing at once covers a single day.
    LD_DESDE = today();
    LD_HASTA = today();
}

void WINDISPONIBILIDAD::print()
{
    // Declared outside gather because printRows is given the address of run.accounts before gather
    // has filled it. Both are locals taken by reference, so printRows must be done with them
    // before print() ends.
    AvailabilityRun run;
    const auto gather = [&] {
        run = availabilityPass(LD_DESDE, LD_HASTA, runProgress());
        return run.work;
    };
    // The 0 stands where the other report passes its single date; this one has none.
    printRows("REPDISPONIBILIDAD", gather, { LD_DESDE, LD_HASTA, 0, {} }, "REPORTE DE DISPONIBILIDAD", &run.accounts);
}

WindowLayout WINDISPONIBILIDAD::layout()
{
    return { .kind = WindowKind::Child,
        .title = "REPORTE DE DISPONIBILIDAD",
        .controls = {
            prompt("DESDE FECHA :"),
            calendarButton("LD_DESDE").named(FromCalendar),
            entry("LD_DESDE", "@d06b").named(From),
            prompt("HASTA FECHA :"),
            calendarButton("LD_HASTA").named(ToCalendar),
            entry("LD_HASTA", "@d06b").named(To),
            button("Imprimir").named(Print).asDefault(),
            button("Salir").named(Leave).asCancel(),
        } };
}

} // namespace vlm::accounts
