#pragma once

#include <QPointer>

#include "shell/app/governed_menus.h"
#include "shell/app/menu_table.h"

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace vlm {

// Builds a menu bar from its table. Choosing an item hands its entry to `chosen`, but only while
// every menu that leads to it is shown and enabled: a shortcut never reaches an item whose menu the
// user has no right to.
class MenuBuilder {
public:
    using Chosen = std::function<void(const MenuEntry&)>;

    explicit MenuBuilder(Chosen chosen);

    // Fills `bar` (not owned) with the menus; answers the menus that follow the user's rights. The
    // entries must outlive the bar.
    GovernedMenus build(QMenuBar* bar, const std::vector<MenuEntry>& menus);

private:
    using Path = std::vector<QPointer<QAction>>;

    void fill(QMenu* menu, const std::vector<MenuEntry>& entries, const Path& path, GovernedMenus& governed);
    QMenu* addMenu(QWidget* parent, const MenuEntry& entry, const Path& path, GovernedMenus& governed);
    void addItem(QMenu* menu, const MenuEntry& entry, const Path& path);
    static bool reachable(const Path& path);

    Chosen chosen_;
};

} // namespace vlm
