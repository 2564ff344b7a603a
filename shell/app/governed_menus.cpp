/*
 * Keeps each menu with the bit its right's name stands for, looked up once in add(), so that
 * apply() only compares bits. A menu that Qt has deleted leaves a null pointer, which both passes
 * skip.
 */
#include "shell/app/governed_menus.h"

#include <QAction>

#include "shell/access/right_list.h"
#include "shell/app/main_rights.h"

#include <cassert>

namespace vlm {

void GovernedMenus::add(QAction* menu, const MenuRight& right)
{
    const std::uint32_t bit = RightList(MainRightList).bitValue(right.name);
    // A menu governed by a name the frame's list lacks could never be granted.
    assert(bit > RightList::Access);
    governed_.push_back({ menu, bit, right.hideOnly });
}

void GovernedMenus::apply(std::uint32_t mask)
{
    grant();
    restrict(mask);
}

void GovernedMenus::grant()
{
    for (const Governed& g : governed_) {
        if (!g.menu)
            continue;
        g.menu->setVisible(true);
        if (!g.hideOnly)
            g.menu->setEnabled(true);
    }
}

void GovernedMenus::restrict(std::uint32_t mask)
{
    for (const Governed& g : governed_) {
        // For bit 4, mask 6 leaves the menu alone and mask 3 hides it.
        if (!g.menu || (mask & g.bit) != 0)
            continue;
        g.menu->setVisible(false);
        if (!g.hideOnly)
            g.menu->setEnabled(false);
    }
}

} // namespace vlm
