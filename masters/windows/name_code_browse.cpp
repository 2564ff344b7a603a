/*
 * Provides the shared window for small files listed by name and by code. The constructor builds
 * the controls and keeps the look settings; listOver then has the key names turned into a list
 * declaration under those same settings. One flag swaps both the tabs and the sorts, in two
 * separate places, so that the first tab and the first order stay matched.
 */
#include "masters/windows/name_code_browse.h"

#include <utility>
#include <vector>

namespace vlm::masters {

namespace {

// An empty right name returns the control as it came, with no guard on it.
ControlDecl guarded(ControlDecl control, const std::string& right)
{
    return right.empty() ? control : control.guardedBy(right);
}

} // namespace

NameCodeBrowse::NameCodeBrowse(std::string procedure, std::string rightName, QString title, ControlDecl listControl,
    const NameCodeRights& rights, const NameCodeLook& look)
    : BrowseProcedure(std::move(procedure), layout(std::move(title), std::move(listControl), rights, look))
    , codeFirst_(look.codeFirst)
    , updateButtons_(look.updateButtons)
    , opensAtHanded_(look.opensAtHanded)
{
    if (!rightName.empty())
        setRights(std::move(rightName), rights.rightList);
}

BrowseListDecl NameCodeBrowse::listDecl(BrowseFile file, const NameCodeList& spec, bool codeFirst, bool updateButtons)
{
    BrowseSort byName {
        .key = spec.byName, .locator = LocatorKind::Incremental, .filter = spec.filter, .scrollStops = true
    };
    BrowseSort byCode { .key = spec.byCode,
        .locator = LocatorKind::Incremental,
        .filter = spec.filter,
        .scrollStops = spec.codeScrollStops };
    std::vector<BrowseSort> sorts { std::move(byName), std::move(byCode) };
    // With codeFirst the sorts become code, name, to match the tabs swapped in layout; swapping
    // only one of the two would put the Codigo tab over the name order.
    if (codeFirst)
        std::swap(sorts[0], sorts[1]);
    // Without update buttons the three control numbers are 0, since layout does not create those
    // controls.
    return { .list = List,
        .file = std::move(file),
        .sorts = std::move(sorts),
        .sheet = Sheet,
        .insert = updateButtons ? Insert : 0,
        .change = updateButtons ? Change : 0,
        .remove = updateButtons ? Delete : 0,
        .select = Select,
        .form = spec.form };
}

// Once, at the first display: a code not on file leaves the list at its first row.
void NameCodeBrowse::refreshWindow()
{
    BrowseProcedure::refreshWindow();
    if (opened_ || hasReturned())
        return;
    // Set before the list is checked, so a list that is empty at the first display is not
    // repositioned later, when rows appear.
    opened_ = true;
    if (opensAtHanded_ && selectMode() && listCount() > 0)
        browseList(0).showRecord(handedRecord());
}

WindowLayout NameCodeBrowse::layout(
    QString title, ControlDecl listControl, const NameCodeRights& rights, const NameCodeLook& look)
{
    std::vector<ControlDecl> tabs { tab("Nombre", {}), tab("Codigo", {}) };
    if (look.codeFirst)
        std::swap(tabs[0], tabs[1]);
    std::vector<ControlDecl> controls { std::move(listControl).named(List) };
    if (look.updateButtons) {
        controls.push_back(guarded(button("&Agregar"), rights.insert).named(Insert));
        controls.push_back(guarded(button("&Cambiar"), rights.change).named(Change));
        controls.push_back(guarded(button("&Eliminar"), rights.remove).named(Delete));
    }
    controls.push_back(guarded(button("&Seleccionar"), rights.select).named(Select));
    controls.push_back(sheet(std::move(tabs)).named(Sheet));
    controls.push_back(guarded(button(look.close).asCancel(), rights.close).named(Close));
    controls.push_back(guarded(button("Ayuda"), rights.help).named(Help));
    return { .kind = WindowKind::Child, .title = std::move(title), .controls = std::move(controls) };
}

} // namespace vlm::masters
