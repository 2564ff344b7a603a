#include "shell/app/windows/browse_config.h"

#include <QAbstractItemModel>
#include <QTableView>

#include "dictionary/configuration.h"
#include "shell/support/process/question_presenter.h"

namespace vlm {

BROWSECONFIG::BROWSECONFIG()
    : BrowseProcedure("BROWSECONFIG", layout())
{
    setRights("BrowseConfig", "Access|Agregar|Cambiar|Eliminar|Cerrar|Ayuda");
    useFile(config);
    addList({ .list = List,
        .file = BrowseFile::of(config),
        .sorts = { { .key = "" } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .form = "UPDATECONFIG" });
    setCloseButton(Close);
    // The files are released before the procedure reports its end, so the reload reads the record
    // as the form left it.
    connect(this, &Procedure::returned, this, [this] { reload(); });
}

void BROWSECONFIG::initializeWindow()
{
    BrowseProcedure::initializeWindow();
    recordShown_ = browseList(0).table()->model()->rowCount() > 0;
}

// A reload that fails keeps the configuration in force. A list that never opened or showed no record
// changed nothing, and one whose read failed told the server's failure already; one that did neither
// may have changed the record, which then holds only from the next reload on: the clerk is told so,
// once.
void BROWSECONFIG::reload()
{
    const Status read = CARGA_CONFIGURACION(0);
    if (read || !recordShown_ || browseList(0).failed())
        return;
    questionPresenter().tell({ "Configuracion del Sistema",
        "No se pudo volver a leer la configuración del sistema: " + read.message
            + ".|Sigue en uso la configuración leída antes; abra y cierre esta lista de nuevo para leerla." });
}

WindowLayout BROWSECONFIG::layout()
{
    return { .kind = WindowKind::Child,
        .title = "CONFIGURACION DEL SISTEMA",
        .controls = {
            vlm::list("CFG:CFGRUC",
                { { "R.U.C.", "CFG:CFGRUC", "@p###########p", 12 }, { "Compañia", "CFG:CFGCIA", "@s60", 60 },
                    { "Ruta", "CFG:CFGRUTA", "@s60", 60 } })
                .named(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            sheet({ tab("General", {}) }).named(Sheet),
            button("Cerrar").named(Close).guardedBy("Cerrar").asCancel(),
            button("Ayuda").guardedBy("Ayuda"),
        } };
}

} // namespace vlm
