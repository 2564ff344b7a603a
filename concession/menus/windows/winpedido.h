#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "concession/menus/kitchen_order_windows.h"
#include "concession/menus/menu_walk.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/menu.h"
#include "shell/support/query/query_window.h"

#include <array>

namespace vlm::concession {

// The window of one of the four kitchen orders: the dates of the menus (today at opening), then the
// concessionaire with, in the order by menus, up to three menus; or up to three concessionaires in the
// valued orders (all 0 at opening). Imprimir explodes the menus into the station's work file and prints
// it; the window stays open for another run.
class WINPEDIDO final : public QueryWindow {
    Q_OBJECT
public:
    enum Control {
        From = FirstControlName,
        FromCalendar,
        To,
        ToCalendar,
        Code, // the one concessionaire of WINPEDIDO and WINPEDIDO_MENUS
        PickCode,
        CodeName,
        Slot1, // a menu in WINPEDIDO_MENUS, a concessionaire in the valued orders
        PickSlot1,
        SlotName1,
        Slot2,
        PickSlot2,
        SlotName2,
        Slot3,
        PickSlot3,
        SlotName3,
        Print,
        Leave,
    };

    explicit WINPEDIDO(const KitchenOrderWindow& variant);

    File<Concesio> concessionaires;
    File<Menu> pickedMenus;
    File<Linea> lines;
    MenuWalk walk;

    Long LD_DESDE = 0;
    Long LD_HASTA = 0;
    Long LD_CODIGO = 0;
    String<40> concessionaireName; // shown beside LD_CODIGO
    std::array<Long, 3> chosenCodes {}; // LD_UNO to LD_TRES, or LD_CODIGO1 to LD_CODIGO3
    std::array<String<60>, 3> chosenNames {}; // LD_NOMBRE1 to LD_NOMBRE3

protected:
    void setUp() override;

private:
    static WindowLayout layout(const KitchenOrderWindow& variant);
    bool choosesMenus() const;
    bool valued() const;
    void lookUpSlots();
    void print();

    const KitchenOrderWindow& variant_;
};

} // namespace vlm::concession
