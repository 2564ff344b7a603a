/*
 * Collects the dates and codes of a kitchen order, fills a work file from them and prints it. One
 * class serves three shapes of window, picked by the variant's filter: one concessionaire, one
 * concessionaire with three menus, or three concessionaires. The filter is tested in the
 * constructor, the layout and the run, and these must agree, because a control is tied to its
 * variable by name. The slots share chosenCodes and chosenNames, whose meaning follows the filter.
 */
#include "concession/menus/windows/winpedido.h"

#include "concession/menus/kitchen_order.h"
#include "concession/menus/reports/kitchen_order_report.h"
#include "concession/menus/windows/menu_dates.h"
#include "dictionary/records/repcnc01.h"

#include <string>

namespace vlm::concession {

namespace {

// Codes keep the digits of their pictures with leading zeros, and a code longer than that shows whole
// in the blanks before them, so a code a pick list hands back can always be read again.
constexpr const char* concessionairePicture = "@p<<<###p";
// Six places with at least two digits: 7 shows as 07 behind four blanks, and 1234 shows whole.
constexpr const char* twoDigitConcessionairePicture = "@p<<<<##p";
constexpr const char* menuPicture = "@p<<<<####p";

// The constructor binds variables under these names and the layout declares entries with them,
// both using the same slot from 0 to 2, so the arrays must hold three names in slot order.
const char* const slotCodeNames[] = { "LD_UNO", "LD_DOS", "LD_TRES" };
const char* const slotCodeNamesValued[] = { "LD_CODIGO1", "LD_CODIGO2", "LD_CODIGO3" };
const char* const slotNameNames[] = { "LD_NOMBRE1", "LD_NOMBRE2", "LD_NOMBRE3" };
const char* const menuTips[] = { "Codigo del 1er Menu", "Codigo del 2do Menu", "Codigo del 3er Menu" };

// Relies on the enum keeping entry, button and name together for each slot, so that slots lie
// three values apart: slot 2 counted from PickSlot1 gives PickSlot1 + 6, which is PickSlot3.
int slotControl(int first, std::size_t slot)
{
    return first + 3 * static_cast<int>(slot);
}

} // namespace

WINPEDIDO::WINPEDIDO(const KitchenOrderWindow& variant)
    : QueryWindow(variant.window, layout(variant))
    , variant_(variant)
{
    setRights(variant.rights, "Access");
    showRunProgress();
    useFile(concessionaires);
    useFile(pickedMenus);
    useFile(lines);
    useFile(walk.menus);
    useFile(walk.dishes);
    useFile(walk.preparations);
    useFile(walk.components);
    useFile(walk.lines);
    useFile(walk.units);
    useFile(walk.articles);
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    // The valued orders have no single code on screen, so LD_CODIGO is left unbound there and
    // keeps the 0 that setUp gives it.
    if (!valued()) {
        bindings().addLocal("LD_CODIGO", LD_CODIGO);
        bindings().addLocal("CCS:NOMBRE", concessionaireName);
        lookUp(PickCode,
            CodeEntry<Concesio, Long> {
                concessionaires, "KeyCCSCod", &Concesio::CCSCOD, "BROWSECONCESIO", Code, CodeName },
            LD_CODIGO, concessionaireName, [](const Concesio& found) { return found.NOMBRE; });
    }
    if (choosesMenus() || valued())
        lookUpSlots();
    whenPressed(Print, [this] { print(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

bool WINPEDIDO::choosesMenus() const
{
    return variant_.filter == KitchenOrderSelection::Filter::ExactAndMenus;
}

bool WINPEDIDO::valued() const
{
    return variant_.filter == KitchenOrderSelection::Filter::OneOfThree;
}

// Each slot's name is read again for the code it holds after every look-up: blank for 0 or a code
// that names nothing.
void WINPEDIDO::lookUpSlots()
{
    for (std::size_t slot = 0; slot < chosenCodes.size(); ++slot) {
        bindings().addLocal(valued() ? slotCodeNamesValued[slot] : slotCodeNames[slot], chosenCodes[slot]);
        bindings().addLocal(slotNameNames[slot], chosenNames[slot]);
        const int entry = slotControl(Slot1, slot);
        const int pick = slotControl(PickSlot1, slot);
        const int name = slotControl(SlotName1, slot);
        // This method is called only for menus or valued orders, so when valued() is false the
        // slots hold menu codes.
        if (valued())
            lookUp(pick,
                CodeEntry<Concesio, Long> {
                    concessionaires, "KeyCCSCod", &Concesio::CCSCOD, "BROWSECONCESIO", entry, name },
                chosenCodes[slot], chosenNames[slot], [](const Concesio& found) { return found.NOMBRE; });
        else
            lookUp(pick, CodeEntry<Menu, Long> { pickedMenus, "KeyMenCod", &Menu::MENCOD, "SELECTMENU", entry, name },
                chosenCodes[slot], chosenNames[slot], [](const Menu& found) { return found.NOMBRE; });
    }
}

void WINPEDIDO::setUp()
{
    LD_DESDE = today();
    LD_HASTA = today();
    LD_CODIGO = 0;
    concessionaireName = "";
    chosenCodes = {};
    chosenNames = {};
}

// Dates and codes go as typed: a reversed range, or codes without menus, print nothing. The heading
// names the concessionaires the run filters on, read as it starts (D51).
void WINPEDIDO::print()
{
    if (!startRun())
        return;
    // The heading and the selection are both made from chosen, so its codes must be complete
    // before either is built. With the filter Exact the slots are not on the window, and menus
    // receives three zeros.
    KitchenOrderParameters chosen { .from = LD_DESDE, .to = LD_HASTA, .concessionaire = LD_CODIGO };
    (valued() ? chosen.concessionaires : chosen.menus) = chosenCodes;
    KitchenOrderReportRequest request { chosen.from, chosen.to, kitchenOrderTitle(variant_, chosen, concessionaires),
        today(), clockNow() };
    KitchenOrderSelection selection = kitchenOrderSelection(variant_, chosen);
    selection.progress = runProgress();
    File<RepCNC01> work;
    // The work file and all that the lambda captures belong to this call of print(), so the fill
    // must be over before it returns.
    printFromWorkFiles(
        { &work },
        [&](WorkFileRun& run) {
            return fillKitchenOrder(run, work, selection, { walk, lines, concessionaires });
        },
        variant_.report, { Request::None, std::move(request) }, variant_.caption);
}

// Static, and handed the variant, because it runs before variant_ is bound; choosesMenus() and
// valued() cannot be asked here.
WindowLayout WINPEDIDO::layout(const KitchenOrderWindow& variant)
{
    const bool menus = variant.filter == KitchenOrderSelection::Filter::ExactAndMenus;
    std::vector<ControlDecl> controls = menuDates(From, FromCalendar, To, ToCalendar);
    if (variant.filter != KitchenOrderSelection::Filter::OneOfThree) {
        controls.push_back(prompt("CONCESIONARIO :"));
        ControlDecl code
            = entry("LD_CODIGO", menus ? twoDigitConcessionairePicture : concessionairePicture).named(Code);
        controls.push_back(menus ? std::move(code).withTip("Codigo del Concesionario") : std::move(code));
        controls.push_back(button("...").named(PickCode));
        controls.push_back(entry("CCS:NOMBRE", "@s40").named(CodeName).asReadOnly());
    }
    // Exact fails the condition at once and gets no slots; the other two filters get three,
    // labelled 1 to 3 for slots 0 to 2.
    for (std::size_t slot = 0; slot < 3 && variant.filter != KitchenOrderSelection::Filter::Exact; ++slot) {
        const std::string number = std::to_string(slot + 1);
        ControlDecl pick = button("...").named(slotControl(PickSlot1, slot));
        // A menu's pick button stands before its entry, a concessionaire's after it; the look-ups
        // go by control name, so they work with either order.
        if (menus) {
            controls.push_back(prompt(QString::fromStdString("MENU " + number + " :")));
            controls.push_back(std::move(pick));
            controls.push_back(
                entry(slotCodeNames[slot], menuPicture).named(slotControl(Slot1, slot)).withTip(menuTips[slot]));
            controls.push_back(entry(slotNameNames[slot], "@s60").named(slotControl(SlotName1, slot)).asReadOnly());
        } else {
            controls.push_back(prompt(QString::fromStdString("CONCESIONARIO " + number + " :")));
            controls.push_back(entry(slotCodeNamesValued[slot], concessionairePicture).named(slotControl(Slot1, slot)));
            controls.push_back(std::move(pick));
            controls.push_back(entry(slotNameNames[slot], "@s40").named(slotControl(SlotName1, slot)).asReadOnly());
        }
    }
    controls.push_back(button("Imprimir").named(Print).asDefault());
    controls.push_back(button("Cancelar").named(Leave).asCancel());
    return { .kind = WindowKind::Child, .title = variant.caption, .controls = std::move(controls) };
}

} // namespace vlm::concession
