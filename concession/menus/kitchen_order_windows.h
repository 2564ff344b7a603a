#pragma once

#include "concession/menus/kitchen_order.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/concesio.h"

#include <array>
#include <string>
#include <string_view>

namespace vlm::concession {

// What sets one kitchen-order window apart from the other three: how it chooses the menus, whether its
// rows are per concessionaire name too, and the report it prints them with.
struct KitchenOrderWindow {
    const char* window; // the procedure, as the menu starts it
    const char* caption;
    const char* rights; // the right name, as the access store keeps it
    const char* report;
    KitchenOrderSelection::Filter filter;
    bool perConcessionaire;
};

inline constexpr std::array<KitchenOrderWindow, 4> KitchenOrderWindows { {
    { "WINPEDIDO", "PEDIDO DE COCINA PARA MENUS TOTAL", "WinPedido", "REPPEDIDO", KitchenOrderSelection::Filter::Exact,
        false },
    { "WINPEDIDO_MENUS", "PEDIDO DE COCINA PARA MENUS POR MENUS", "WinPedido_Menus", "REPPEDIDO",
        KitchenOrderSelection::Filter::ExactAndMenus, false },
    { "WINPEDIDO_VALORIZADO", "PEDIDO DE COCINA PARA MENUS TOTAL VALORIZADO", "WinPedido_Valorizado",
        "REPPEDIDO_VALORIZADO", KitchenOrderSelection::Filter::OneOfThree, false },
    { "WINPEDIDO_VALORIZADO_CONCESIONARIO", "PEDIDO DE COCINA PARA MENUS TOTAL VALORIZADO X CONCESIONARIO",
        "WinPedido_Valorizado_Concesionario", "REPPEDIDO_VALORIZADO_CONCESIONARIO",
        KitchenOrderSelection::Filter::OneOfThree, true },
} };

// The window named `window`; nullptr for none.
const KitchenOrderWindow* kitchenOrderWindow(std::string_view window);

// What a kitchen-order window's user chose: the dates, and the concessionaire with up to three menus
// or up to three concessionaires, as the window asks for them.
struct KitchenOrderParameters {
    StdDate from = 0;
    StdDate to = 0;
    Long concessionaire = 0;
    std::array<Long, 3> menus {};
    std::array<Long, 3> concessionaires {};
};

KitchenOrderSelection kitchenOrderSelection(const KitchenOrderWindow& window, const KitchenOrderParameters& chosen);

// The concessionaire text the report is headed with, read when the run starts (D51): the name of the
// concessionaire filtered on, blank for code 0 or one that does not exist; in the valued windows the
// three names clipped and joined by ", " (", , " with none), cut to 100 characters.
std::string kitchenOrderTitle(
    const KitchenOrderWindow& window, const KitchenOrderParameters& chosen, File<Concesio>& concessionaires);

} // namespace vlm::concession
