#pragma once

#include <QPointer>

#include "shell/app/menu_table.h"

#include <cstdint>
#include <vector>

class QAction;

namespace vlm {

// The menus that follow the user's rights. Granting shows (and enables) them all; restricting hides
// those whose right the mask lacks and disables those that are not only hidden. A change of mask is
// always a grant followed by a restriction, so a menu hidden for one user shows again for the next
// one who holds its right.
class GovernedMenus {
public:
    // `menu` is the action that opens the menu in its parent (not owned); its right names a bit of
    // the frame's right list.
    void add(QAction* menu, const MenuRight& right);

    void apply(std::uint32_t mask);
    void grant();
    void restrict(std::uint32_t mask);

private:
    struct Governed {
        QPointer<QAction> menu;
        std::uint32_t bit = 0;
        bool hideOnly = false;
    };
    std::vector<Governed> governed_;
};

} // namespace vlm
