/*
 * Binds the shared copy window to menus and dishes: MENCOD is the code, menuExists checks it,
 * copyDishes copies.
 */
#include "concession/menus/windows/copiar_menu.h"

#include "concession/menus/menu_copy.h"

namespace vlm::concession {

namespace {

constexpr CopyWindowTexts menuCopyTexts { "COPIAR_MENU", "Copiar un Menu", "MENU :", "LD_COPMEN", "MEN:NOMBRE",
    "SELECTMENU" };

} // namespace

COPIAR_MENU::COPIAR_MENU()
    : CopyChildrenWindow(menuCopyTexts, &Menu::MENCOD, &menuExists, &copyDishes)
{
}

} // namespace vlm::concession
