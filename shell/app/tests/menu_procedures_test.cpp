#include "shell/access/right_list.h"
#include "shell/app/libraries.h"
#include "shell/app/main_rights.h"
#include "shell/app/menu_table.h"
#include "shell/support/procedure_registry.h"

#include <cctype>
#include <gtest/gtest.h>
#include <iostream>
#include <set>

using namespace vlm;

namespace {

bool isProcedureName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

void collectRights(const std::vector<MenuEntry>& entries, std::multiset<std::string>& rights)
{
    for (const MenuEntry& entry : entries) {
        if (entry.right.governs())
            rights.insert(entry.right.name);
        collectRights(entry.entries, rights);
    }
}

} // namespace

// Lists every procedure the menus reach and whether a library has registered it yet. The list is the
// record of what is still to be built, so a missing procedure is reported, never a failure.
TEST(MenuProcedures, everyItemNamesAProcedureAndTheListSaysWhichAreRegistered)
{
    ProcedureRegistry registry;
    registerAllLibraries(registry);
    const std::vector<MenuProcedure> procedures = menuProcedures(mainMenu());
    std::set<std::string> seen;
    int registered = 0;
    std::cout << "Procedures of the menu (+ registered, - not yet):\n";
    for (const MenuProcedure& item : procedures) {
        EXPECT_TRUE(isProcedureName(item.procedure)) << item.path << ": '" << item.procedure << "'";
        EXPECT_TRUE(seen.insert(item.procedure).second) << item.procedure << " is reached twice";
        const bool there = registry.contains(item.procedure);
        registered += there ? 1 : 0;
        std::cout << (there ? "  + " : "  - ") << item.procedure << (item.action == MenuAction::Call ? " (called)" : "")
                  << "  [" << item.path << "]\n";
    }
    std::cout << registered << " of " << procedures.size() << " registered, " << procedures.size() - registered
              << " not yet.\n";
    EXPECT_EQ(procedures.size(), 135u);
}

// Each name of the frame's right list after Access governs exactly one menu, so every right a
// supervisor grants shows something and every governed menu can be granted.
TEST(MenuTable, eachNameOfTheFramesRightListGovernsOneMenu)
{
    std::multiset<std::string> rights;
    collectRights(mainMenu(), rights);
    const RightList list(MainRightList);
    std::multiset<std::string> named;
    for (const std::string& name : list.names())
        if (!name.empty() && name != "Access")
            named.insert(name);
    EXPECT_EQ(rights, named);
    ASSERT_EQ(list.names().size(), RightList::MaxNames);
}
