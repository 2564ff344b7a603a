#include "shell/app/libraries.h"

#include "accounts/procedures.h"
#include "analysis/procedures.h"
#include "cash/procedures.h"
#include "concession/procedures.h"
#include "masters/procedures.h"
#include "purchases/procedures.h"
#include "sales/procedures.h"
#include "shell/app/main_rights.h"
#include "shell/app/menu_table.h"
#include "shell/app/tools/register_tools.h"
#include "shell/support/procedure_registry.h"
#include "warehouse/procedures.h"

#include <map>
#include <string>

namespace vlm {

namespace {

// A menu path as the clerk reads it: "&Tablas > Monedas" is "Tablas › Monedas".
std::string readableMenuPath(const std::string& path)
{
    std::string out;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (path.compare(at, 3, " > ") == 0) {
            out += " › ";
            at += 2;
        } else if (path[at] != '&') {
            out += path[at];
        }
    }
    return out;
}

// The supervisor grants, and the clerk is refused, each window's rights under the menu items that
// reach it (what the firm's people know), not under the window's internal right name alone.
void nameRightsByTheMenu(ProcedureRegistry& registry)
{
    std::map<std::string, std::string> captions;
    for (const MenuProcedure& item : menuProcedures(mainMenu())) {
        const std::string caption = readableMenuPath(item.path);
        if (auto [known, added] = captions.emplace(item.procedure, caption); !added)
            known->second += ", " + caption;
    }
    registry.setMenuCaptions(std::move(captions));
    registry.setRightCaption(std::string(MainRightName), "Velmor y sus menús");
}

} // namespace

void registerAllLibraries(ProcedureRegistry& registry)
{
    masters::registerProcedures(registry);
    warehouse::registerProcedures(registry);
    sales::registerProcedures(registry);
    purchases::registerProcedures(registry);
    accounts::registerProcedures(registry);
    cash::registerProcedures(registry);
    concession::registerProcedures(registry);
    analysis::registerProcedures(registry);
    registerShellTools(registry);
    nameRightsByTheMenu(registry);
}

} // namespace vlm
