#include "concession/attendance/windows/asistencia_trabajador.h"

#include <QAbstractButton>

#include "concession/attendance/worker_code_picture.h"

namespace vlm::concession {

ASISTENCIA_TRABAJADOR::ASISTENCIA_TRABAJADOR()
    : AttendanceSheet("ASISTENCIA_TRABAJADOR", layout(), names)
{
    setRights("Asistencia_Trabajador", "Access");
    useFile(attendance);
    useFile(workers);
    bindings().addLocal("LD_TRACOD", LD_TRACOD);
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    bindings().addLocal("LD_NOMBRES", LD_NOMBRES);
    // The worker holds the key's leading field and the dates its last: no other worker's rows, and no
    // day outside the range, are read.
    listRows(attendance,
        { .key = "KeyTrabajador_Fecha",
            .locator = LocatorKind::Step,
            .range = rangeOn(LD_TRACOD),
            .filter = [this] { return LD_TRACOD != 0; },
            .bound = [this] { return FieldValue { std::int64_t { LD_HASTA } }; },
            .scrollStops = true,
            .start = [this] { return FieldValue { std::int64_t { LD_DESDE } }; } });
    listAgainAfterCalendar(FromCalendar);
    listAgainAfterCalendar(ToCalendar);
    connect(control<QAbstractButton>(PickWorker), &QAbstractButton::clicked, this, [this] {
        pickWorker();
        listAgain();
    });
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        switch (controls().idOf(number)) {
        case WorkerEntry:
            workerTyped();
            break;
        case From:
        case To:
            listAgain();
            break;
        default:
            break;
        }
    });
}

void ASISTENCIA_TRABAJADOR::setUp()
{
    LD_TRACOD = 0;
    LD_DESDE = today();
    LD_HASTA = today();
}

// A code of 0 is no worker and needs no look-up; a code not on file opens the pick list, and a
// cancelled pick keeps the code and puts the focus back on it.
void ASISTENCIA_TRABAJADOR::workerTyped()
{
    if (LD_TRACOD != 0) {
        workers.clear();
        workers.rec.TRACOD = LD_TRACOD;
        if (!workers.get("KeyTraCod") && !pickWorker()) {
            focusControl(WorkerEntry);
            return;
        }
    }
    listAgain();
}

// The pick list at the worker typed; true when a worker was chosen.
bool ASISTENCIA_TRABAJADOR::pickWorker()
{
    workers.clear();
    workers.rec.TRACOD = LD_TRACOD;
    const CallAnswer answer = call("SELECTTRABAJAD", { Request::Select, workers.rec });
    const Trabajad* chosen = answer.completed() ? answer.recordAs<Trabajad>() : nullptr;
    if (!chosen)
        return false;
    LD_TRACOD = chosen->TRACOD;
    return true;
}

// The chosen worker's name beside his code; none for no worker or one not on file.
void ASISTENCIA_TRABAJADOR::refreshWindow()
{
    LD_NOMBRES = "";
    if (LD_TRACOD != 0) {
        workers.clear();
        workers.rec.TRACOD = LD_TRACOD;
        if (workers.get("KeyTraCod"))
            LD_NOMBRES = workers.rec.NOMBRES;
    }
    BrowseProcedure::refreshWindow();
}

WindowLayout ASISTENCIA_TRABAJADOR::layout()
{
    return { .kind = WindowKind::Child,
        .title = "ASISTENCIA POR TRABAJADOR",
        .controls = withSheet(
            {
                prompt("TRABAJADOR :"),
                button("...").named(PickWorker),
                entry("LD_TRACOD", WorkerCodePicture).named(WorkerEntry).withTip("Codigo del Trabajador"),
                entry("LD_NOMBRES", "@s50").named(WorkerName).asReadOnly(),
                prompt("DESDE :"),
                entry("LD_DESDE", "@d06b").named(From).withTip("Fecha de Inicio"),
                calendarButton("LD_DESDE").named(FromCalendar),
                prompt("HASTA :"),
                entry("LD_HASTA", "@d06b").named(To).withTip("Fecha de Fin"),
                calendarButton("LD_HASTA").named(ToCalendar),
            },
            "Trabajador Fecha", "ASI:FECHA",
            { { "Ano", "ASI:ANO", "@n4", 5 }, { "Mes", "ASI:MES", "@p##p", 4 }, { "Fecha", "ASI:FECHA", "@d06b", 10 },
                { "Dia", "ASI:DIA", "@s10", 10 } },
            names) };
}

} // namespace vlm::concession
