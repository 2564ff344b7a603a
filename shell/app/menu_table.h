#pragma once

#include <string>
#include <vector>

namespace vlm {

// What choosing a menu item does.
enum class MenuAction {
    Start, // opens the procedure as an independent child window of the frame
    Call, // calls the procedure modally from the frame; the menu waits until it answers
    PrinterSetUp, // the printer set-up dialog
    Exit, // closes the frame, which ends the program
    ListUsers, // the access layer's user list
    ChangePassword, // the access layer's password change
    ChangeUser, // another user signs on in the frame
    LockScreen, // the access layer's screen lock
};

// The right of the frame's right list that governs a menu. Without it the menu is hidden, and also
// disabled unless it is one that is only hidden. A menu with no right name is always shown.
struct MenuRight {
    std::string name {};
    bool hideOnly = false;

    bool governs() const { return !name.empty(); }
};

// One entry of the menu bar: a menu (top level or submenu) with its entries, an item, or a separator.
struct MenuEntry {
    enum class Kind { Menu, Item, Separator };

    Kind kind = Kind::Item;
    std::string text {}; // with '&' before the mnemonic letter
    std::string statusTip {}; // shown in the status bar while the item is highlighted
    MenuAction action = MenuAction::Start;
    std::string procedure {}; // for Start and Call
    std::string shortcut {}; // portable key text, "Ctrl+A"
    MenuRight right {}; // for menus
    std::vector<MenuEntry> entries {};
};

// The frame's menu bar, menus in the order they show.
const std::vector<MenuEntry>& mainMenu();

// An item that starts or calls a procedure, with the texts of the menus that lead to it.
struct MenuProcedure {
    std::string path; // "&Archivo > UTILITARIOS > Cerrar Documentos"
    std::string procedure;
    MenuAction action = MenuAction::Start;
};
// Every procedure the menus reach, in menu order.
std::vector<MenuProcedure> menuProcedures(const std::vector<MenuEntry>& menus);

} // namespace vlm
