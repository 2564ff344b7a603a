#include "masters/windows/name_code_browse.h"

namespace vlm::masters {

namespace {

ControlDecl guarded(ControlDecl control, const std::string& right)
{
    return right.empty() ? control : control.guardedBy(right);
}

} // namespace

NameCodeBrowse::NameCodeBrowse(
    std::string procedure, std::string rightName, QString title, ControlDecl listControl, const NameCodeRights& rights)
    : BrowseProcedure(std::move(procedure), layout(std::move(title), std::move(listControl), rights))
{
    setRights(std::move(rightName), rights.rightList);
}

BrowseListDecl NameCodeBrowse::listDecl(BrowseFile file, const NameCodeList& spec)
{
    return { .list = List,
        .file = std::move(file),
        .sorts
        = { { .key = spec.byName, .locator = LocatorKind::Incremental, .filter = spec.filter, .scrollStops = true },
            { .key = spec.byCode,
                .locator = LocatorKind::Incremental,
                .filter = spec.filter,
                .scrollStops = spec.codeScrollStops } },
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = spec.form };
}

WindowLayout NameCodeBrowse::layout(QString title, ControlDecl listControl, const NameCodeRights& rights)
{
    return { .kind = WindowKind::Child,
        .title = std::move(title),
        .controls = {
            std::move(listControl).named(List),
            guarded(button("&Agregar"), rights.insert).named(Insert),
            guarded(button("&Cambiar"), rights.change).named(Change),
            guarded(button("&Eliminar"), rights.remove).named(Delete),
            guarded(button("&Seleccionar"), rights.select).named(Select),
            sheet({ tab("Nombre", {}), tab("Codigo", {}) }).named(Sheet),
            guarded(button("Cerrar").asCancel(), rights.close).named(Close),
            guarded(button("Ayuda"), rights.help).named(Help),
        } };
}

} // namespace vlm::masters
