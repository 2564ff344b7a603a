/*
 * Turns a table of menu entries into Qt menus by recursion. On the way down it gathers the menus
 * that follow a right and, for each item, the path of menu actions above it. That path is checked
 * when the item is triggered, so a change of rights takes effect without rebuilding the bar.
 */
#include "shell/app/menu_builder.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace vlm {

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

MenuBuilder::MenuBuilder(Chosen chosen)
    : chosen_(std::move(chosen))
{
}

GovernedMenus MenuBuilder::build(QMenuBar* bar, const std::vector<MenuEntry>& menus)
{
    GovernedMenus governed;
    for (const MenuEntry& entry : menus) {
        QMenu* menu = addMenu(bar, entry, {}, governed);
        bar->addMenu(menu);
    }
    return governed;
}

QMenu* MenuBuilder::addMenu(QWidget* parent, const MenuEntry& entry, const Path& path, GovernedMenus& governed)
{
    // The parent owns the menu: neither QMenuBar::addMenu nor QMenu::addMenu takes over a QMenu
    // handed to it.
    auto* menu = new QMenu(text(entry.text), parent);
    menu->setObjectName(text(entry.text));
    if (entry.right.governs())
        governed.add(menu->menuAction(), entry.right);
    // A copy, so that this menu's action stays out of its siblings' paths.
    Path inside = path;
    inside.emplace_back(menu->menuAction());
    fill(menu, entry.entries, inside, governed);
    return menu;
}

void MenuBuilder::fill(QMenu* menu, const std::vector<MenuEntry>& entries, const Path& path, GovernedMenus& governed)
{
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Menu:
            menu->addMenu(addMenu(menu, entry, path, governed));
            break;
        case MenuEntry::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuEntry::Kind::Item:
            addItem(menu, entry, path);
            break;
        }
    }
}

void MenuBuilder::addItem(QMenu* menu, const MenuEntry& entry, const Path& path)
{
    QAction* item = menu->addAction(text(entry.text));
    item->setObjectName(text(entry.procedure));
    item->setStatusTip(text(entry.statusTip));
    if (!entry.shortcut.empty()) {
        // PortableText reads "Ctrl+A" alike under every language setting.
        item->setShortcut(QKeySequence::fromString(text(entry.shortcut), QKeySequence::PortableText));
        item->setShortcutContext(Qt::WindowShortcut);
    }
    // The builder may be gone by the time the item is chosen: the item keeps its own copy of the target.
    QObject::connect(item, &QAction::triggered, menu, [chosen = chosen_, &entry, path] {
        if (reachable(path))
            chosen(entry);
    });
}

bool MenuBuilder::reachable(const Path& path)
{
    // Hiding an outer menu leaves the inner menus' own actions visible, so the whole chain counts.
    // A destroyed menu leaves a null pointer and refuses the item.
    for (const QPointer<QAction>& menu : path)
        if (!menu || !menu->isVisible() || !menu->isEnabled())
            return false;
    return true;
}

} // namespace vlm
