#include "masters/windows/name_code_browse.h"

namespace vlm::masters {

NameCodeBrowse::NameCodeBrowse(std::string procedure, std::string rightName, QString title, ControlDecl listControl)
    : BrowseProcedure(std::move(procedure), layout(std::move(title), std::move(listControl)))
{
    setRights(std::move(rightName), "Access|Agregar|Cambiar|Eliminar");
}

BrowseListDecl NameCodeBrowse::listDecl(BrowseFile file, const NameCodeList& spec)
{
    return { .list = List,
        .file = std::move(file),
        .sorts = { { .key = spec.byName, .locator = LocatorKind::Incremental, .scrollStops = true },
            { .key = spec.byCode, .locator = LocatorKind::Incremental, .scrollStops = spec.codeScrollStops } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = spec.form };
}

WindowLayout NameCodeBrowse::layout(QString title, ControlDecl listControl)
{
    return { .kind = WindowKind::Child,
        .title = std::move(title),
        .controls = {
            listControl.named(List),
            button("&Agregar").named(Insert).guardedBy("Agregar"),
            button("&Cambiar").named(Change).guardedBy("Cambiar"),
            button("&Eliminar").named(Delete).guardedBy("Eliminar"),
            button("&Seleccionar").named(Select),
            sheet({ tab("Nombre", {}), tab("Codigo", {}) }).named(Sheet),
            button("Cerrar").named(Close).asCancel(),
            button("Ayuda"),
        } };
}

} // namespace vlm::masters
