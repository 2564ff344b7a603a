/*
 * Takes a station's name, a date and a time, asks for confirmation, and hands them to
 * releaseStoppedProfitRun, whose answer decides how the window ends. A blank station or a declined
 * question stops before that call. A failure is told and leaves the window open with its entries;
 * a success is told and closes it.
 */
#include "sales/admin/windows/liberar_profit.h"

#include "sales/admin/profit_export.h"
#include "sales/admin/profit_release.h"
#include "shell/support/process/question_presenter.h"

namespace vlm::sales {

namespace {

constexpr const char* ReleaseTitle = "LIBERAR EXPORTACION AL PROFIT INTERRUMPIDA";

} // namespace

LIBERAR_PROFIT::LIBERAR_PROFIT()
    : QueryWindow("LIBERAR_PROFIT", layout())
{
    setRights("Liberar_Profit", "Access");
    bindings().addLocal("LD_ESTACION", LD_ESTACION);
    bindings().addLocal("LD_FECHA", LD_FECHA);
    bindings().addLocal("LD_HORA", LD_HORA);
    whenPressed(Release, [this] { release(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

void LIBERAR_PROFIT::setUp()
{
    LD_ESTACION = "";
    LD_FECHA = today();
    LD_HORA = 0;
}

void LIBERAR_PROFIT::release()
{
    // The entry is a fixed string of 60 characters. Clipping it first makes a name of blanks count
    // as empty, and keeps padding out of the question and the release call.
    const std::string station(clip(LD_ESTACION.view()));
    if (station.empty()) {
        tell("A V I S O", "     ESCRIBA EL NOMBRE DE LA ESTACION QUE SE PERDIO ||");
        return;
    }
    if (!questionPresenter().ask({ "A T E N C I O N",
            "LA ESTACION " + station
                + " NO DEBE VOLVER A ABRIR VELMOR CON ESA EXPORTACION: SUS DOCUMENTOS SE ENVIARAN DE NUEVO.|ESTA "
                  "SEGURO DE LIBERARLA ? ||" }))
        return;
    // Two dates go in: today's gives the file name, while the entered date and time say which run
    // is meant. Releasing a run of yesterday therefore needs LD_FECHA changed, and the file name
    // still follows today.
    const ProfitRelease released = releaseStoppedProfitRun(profitFileName(today()), station, LD_FECHA, LD_HORA);
    if (!released.failure.empty()) {
        tell("A V I S O", released.failure + " ||");
        return;
    }
    tell("A V I S O", released.told + " ||");
    procedureReturn();
}

WindowLayout LIBERAR_PROFIT::layout()
{
    std::vector<ControlDecl> controls {
        prompt("ESTACION :"),
        entry("LD_ESTACION", "@s60").named(StationEntry).withTip("Nombre de la estacion que se perdio"),
        prompt("FECHA :"),
        entry("LD_FECHA", "@d06b").named(DayEntry).withTip("Fecha de la exportacion interrumpida"),
        prompt("HORA :"),
        entry("LD_HORA", "@t04").named(TimeEntry).withTip("Hora de la exportacion interrumpida"),
        button("LIBERAR").named(Release).asDefault(),
        button("SALIR").named(Leave).asCancel(),
    };
    return { .kind = WindowKind::Child, .title = ReleaseTitle, .controls = std::move(controls) };
}

} // namespace vlm::sales
