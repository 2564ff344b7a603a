#include "masters/windows/name_code_browse.h"

#include <utility>
#include <vector>

namespace vlm::masters {

namespace {

ControlDecl guarded(ControlDecl control, const std::string& right)
{
    return right.empty() ? control : control.guardedBy(right);
}

} // namespace

NameCodeBrowse::NameCodeBrowse(std::string procedure, std::string rightName, QString title, ControlDecl listControl,
    const NameCodeRights& rights, const NameCodeLook& look)
    : BrowseProcedure(std::move(procedure), layout(std::move(title), std::move(listControl), rights, look))
    , codeFirst_(look.codeFirst)
{
    setRights(std::move(rightName), rights.rightList);
}

BrowseListDecl NameCodeBrowse::listDecl(BrowseFile file, const NameCodeList& spec, bool codeFirst)
{
    BrowseSort byName {
        .key = spec.byName, .locator = LocatorKind::Incremental, .filter = spec.filter, .scrollStops = true
    };
    BrowseSort byCode { .key = spec.byCode,
        .locator = LocatorKind::Incremental,
        .filter = spec.filter,
        .scrollStops = spec.codeScrollStops };
    std::vector<BrowseSort> sorts { std::move(byName), std::move(byCode) };
    if (codeFirst)
        std::swap(sorts[0], sorts[1]);
    return { .list = List,
        .file = std::move(file),
        .sorts = std::move(sorts),
        .sheet = Sheet,
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .select = Select,
        .form = spec.form };
}

WindowLayout NameCodeBrowse::layout(
    QString title, ControlDecl listControl, const NameCodeRights& rights, const NameCodeLook& look)
{
    std::vector<ControlDecl> tabs { tab("Nombre", {}), tab("Codigo", {}) };
    if (look.codeFirst)
        std::swap(tabs[0], tabs[1]);
    return { .kind = WindowKind::Child,
        .title = std::move(title),
        .controls = {
            std::move(listControl).named(List),
            guarded(button("&Agregar"), rights.insert).named(Insert),
            guarded(button("&Cambiar"), rights.change).named(Change),
            guarded(button("&Eliminar"), rights.remove).named(Delete),
            guarded(button("&Seleccionar"), rights.select).named(Select),
            sheet(std::move(tabs)).named(Sheet),
            guarded(button(look.close).asCancel(), rights.close).named(Close),
            guarded(button("Ayuda"), rights.help).named(Help),
        } };
}

} // namespace vlm::masters
