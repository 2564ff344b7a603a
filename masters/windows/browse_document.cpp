#include "masters/windows/browse_document.h"

namespace vlm::masters {

BROWSEDOCUMENT::BROWSEDOCUMENT()
    : BrowseProcedure("BROWSEDOCUMENT", layout())
{
    setRights("BrowseDocument", "Access|Agregar|Cambiar|Eliminar");
    useFile(documents);
    addList({ .list = List,
        .file = BrowseFile::of(documents),
        .sorts = { { .key = "Docume02", .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = "Docume01", .locator = LocatorKind::Incremental } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = "UPDATEDOCUMENT" });
    setCloseButton(Close);
}

WindowLayout BROWSEDOCUMENT::layout()
{
    return { .kind = WindowKind::Child,
        .title = "DOCUMENTOS",
        .controls = {
            vlm::list("DOC:DOCCOD",
                { { "Cod", "DOC:DOCCOD", "@s2", 3 }, { "Documento", "DOC:DOCNOM", "@s40", 40 },
                    { "Abreviatura", "DOC:DOCABR", "@s10", 10 }, { "Ser", "DOC:SERIE", "@n03", 3 },
                    { "Numero", "DOC:NUMERO", "@n07", 7 } }),
            button("&Agregar").guardedBy("Agregar"),
            button("&Cambiar").guardedBy("Cambiar"),
            button("&Eliminar").guardedBy("Eliminar"),
            button("&Seleccionar"),
            sheet({ tab("Nombre", {}), tab("Codigo", {}) }),
            button("Cerrar").asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::masters
