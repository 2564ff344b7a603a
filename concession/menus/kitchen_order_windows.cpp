/*
 * Turns a window's name and its user's choices into the selection to explode and the title of the
 * report. The window is first found in the fixed table; its entry then supplies the filter and the
 * grouping, while the choices supply the dates and codes. The same filter decides whether the
 * title names one concessionaire or joins three.
 */
#include "concession/menus/kitchen_order_windows.h"

#include "dictionary/fixed_string.h"

#include <algorithm>

namespace vlm::concession {

namespace {

std::string concessionaireName(File<Concesio>& concessionaires, Long code)
{
    if (code < 1)
        return {};
    concessionaires.clear();
    concessionaires.rec.CCSCOD = code;
    if (!concessionaires.get("KeyCCSCod"))
        return {};
    return concessionaires.rec.NOMBRE.str();
}

} // namespace

const KitchenOrderWindow* kitchenOrderWindow(std::string_view window)
{
    const auto found = std::find_if(KitchenOrderWindows.begin(), KitchenOrderWindows.end(),
        [window](const KitchenOrderWindow& each) { return window == each.window; });
    // The pointer leads into the constant table, so it stays good throughout and nobody frees it.
    return found == KitchenOrderWindows.end() ? nullptr : &*found;
}

KitchenOrderSelection kitchenOrderSelection(const KitchenOrderWindow& window, const KitchenOrderParameters& chosen)
{
    // `progress` stays null here; a caller that wants to follow or stop the explosion sets it
    // afterwards.
    return { .from = chosen.from,
        .to = chosen.to,
        .filter = window.filter,
        .concessionaire = chosen.concessionaire,
        .menus = chosen.menus,
        .concessionaires = chosen.concessionaires,
        .perConcessionaire = window.perConcessionaire };
}

std::string kitchenOrderTitle(
    const KitchenOrderWindow& window, const KitchenOrderParameters& chosen, File<Concesio>& concessionaires)
{
    if (window.filter != KitchenOrderSelection::Filter::OneOfThree)
        return concessionaireName(concessionaires, chosen.concessionaire);
    std::string title;
    // An empty slot still adds its separator: with codes 5, 0 and 7 two commas stand between the
    // names.
    for (std::size_t slot = 0; slot < chosen.concessionaires.size(); ++slot)
        title += (slot == 0 ? "" : ", ") + concessionaireName(concessionaires, chosen.concessionaires[slot]);
    return characterCount(title) > 100 ? clipToWidth(title, 100) : title;
}

} // namespace vlm::concession
