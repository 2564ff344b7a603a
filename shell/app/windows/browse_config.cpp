#include "shell/app/windows/browse_config.h"

#include "dictionary/configuration.h"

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
    connect(this, &Procedure::returned, this, [] { CARGA_CONFIGURACION(0); });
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
