/*
 * Shows one day's attendance rows, with LD_FECHA as the shared state: the entry field and calendar
 * button change it, the row range reads it, and either change lists the rows again.
 */
#include "concession/attendance/windows/asistencia_fecha.h"

#include "concession/attendance/worker_code_picture.h"

namespace vlm::concession {

// The base constructor takes layout() and names before this class's own members exist, so both are
// static and cannot depend on LD_FECHA or the files.
ASISTENCIA_FECHA::ASISTENCIA_FECHA()
    : AttendanceSheet("ASISTENCIA_FECHA", layout(), names)
{
    setRights("Asistencia_Fecha", "Access");
    useFile(attendance);
    useFile(workers);
    bindings().addLocal("LD_FECHA", LD_FECHA);
    // The look-up matches each row's TRACOD to its worker, which supplies the TRB:NOMBRES column.
    listRows(attendance,
        { .key = "KeyFecha_Trabajador", .locator = LocatorKind::Step, .range = rangeOn(LD_FECHA), .scrollStops = true },
        { BrowseLookup::byFields(workers, "KeyTraCod", { "TRACOD" }) });
    listAgainAfterCalendar(DayCalendar);
    // Covers a typed day; fields other than Day do not reload the list.
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        if (controls().idOf(number) == Day)
            listAgain();
    });
}

void ASISTENCIA_FECHA::setUp()
{
    LD_FECHA = today();
}

// "LD_FECHA" must stay the same text as the name bound in the constructor.
WindowLayout ASISTENCIA_FECHA::layout()
{
    return { .kind = WindowKind::Child,
        .title = "ASISTENCIA POR FECHA",
        .controls = withSheet(
            {
                prompt("FECHA :"),
                entry("LD_FECHA", "@d06b").named(Day).withTip("Fecha para actualizar"),
                calendarButton("LD_FECHA").named(DayCalendar),
            },
            "Fecha Trabajador", "ASI:TRACOD",
            { { "Codigo", "ASI:TRACOD", WorkerCodePicture, WorkerCodeColumn },
                { "Nombres", "TRB:NOMBRES", "@s50", 40 } },
            names) };
}

} // namespace vlm::concession
