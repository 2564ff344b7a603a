#include "concession/attendance/windows/update_asistenc.h"

#include "concession/attendance/worker_code_picture.h"
#include "shell/support/form/refused_request.h"
#include "shell/support/standard_warning.h"

namespace vlm::concession {

UPDATEASISTENC::UPDATEASISTENC()
    : UpdateForm("UPDATEASISTENC", layout(),
        { .insertTitle = "Actualizar la Asistencia",
            .changeTitle = "Cambiando la Asistencia",
            .readKey = "KeyTrabajador_Fecha" })
{
    formOver(attendance);
    useFile(workers);
    // Copying the worker or the day from the last row saved would move this row to another worker or
    // day: only what the user can change takes the last row's value back.
    keepHistoryOn({ Breakfast, Lunch, Destination, Dinner });
}

bool UPDATEASISTENC::admitsRequest()
{
    return !refuseRequest(originalRequest(), { Request::Insert, Request::Delete });
}

bool UPDATEASISTENC::workerOnFile()
{
    workers.clear();
    workers.rec.TRACOD = attendance.rec.TRACOD;
    if (workers.get("KeyTraCod"))
        return true;
    workers.clear();
    return false;
}

// The worker's name beside his code; a worker gone from the file shows none.
void UPDATEASISTENC::refreshWindow()
{
    if (!hasReturned())
        workerOnFile();
    UpdateForm::refreshWindow();
}

// A row whose worker is gone from the file cannot be saved: it would be charged to nobody.
bool UPDATEASISTENC::checkRecord()
{
    if (workerOnFile())
        return true;
    STANDARDWARNING(11, "Codigo del Trabajador", "Trabajad");
    focusControl(Worker);
    return false;
}

WindowLayout UPDATEASISTENC::layout()
{
    const auto yesNo = [](QString text, std::string use, QString tip) {
        return option(std::move(text), std::move(use), { radio("SI", "SI"), radio("NO", "NO") })
            .withTip(std::move(tip));
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar la Asistencia",
        .controls = withFormButtons(
            {
                sheet({ tab("General",
                          {
                              prompt("&Trabajador:"),
                              entry("ASI:TRACOD", WorkerCodePicture)
                                  .named(Worker)
                                  .asReadOnly()
                                  .withTip("Codigo del Trabajador"),
                              entry("TRB:NOMBRES", "@s50").named(WorkerName).asReadOnly(),
                              prompt("&Ano:"),
                              entry("ASI:ANO", "@n4").named(Year).asReadOnly(),
                              prompt("&Mes:"),
                              entry("ASI:MES", "@p##p").named(Month).asReadOnly(),
                              prompt("&Fecha:"),
                              entry("ASI:FECHA", "@d06b").named(Date).asReadOnly(),
                              prompt("&Dia:"),
                              entry("ASI:DIA", "@s10").named(Day).asReadOnly(),
                              yesNo("&Desayuno", "ASI:DESAYUNO", "Asistio al Desayuno").named(Breakfast),
                              yesNo("&Almuerzo", "ASI:ALMUERZO", "Asistio al Almuerzo").named(Lunch),
                              option("&Destino", "ASI:DESTINO",
                                  { radio("MINA", "MINA"), radio("SUP", "SUP"), radio("COM", "COM") })
                                  .withTip("Destino del Almuerzo")
                                  .named(Destination),
                              yesNo("&Cena", "ASI:CENA", "Asistio a la Cena").named(Dinner),
                          }) })
                    .named(Sheet),
            },
            "OK") };
}

} // namespace vlm::concession
