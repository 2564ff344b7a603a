#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cuentas.h"
#include "shell/support/browse/browse_list_decl.h"
#include "shell/support/window_layout.h"

#include <vector>

namespace vlm::cash {

// The list of cash accounts as the account browse and the account pick list both show it: four
// orders chosen by the tabs "Codigo", "Nombre", "Tipo" and "Estado", each with its incremental
// locator, and the names of summary accounts in red.
ControlDecl accountListControl(int name);
// The tabs of the list; the code tab holds `onCodeTab`.
ControlDecl accountSheet(int name, std::vector<ControlDecl> onCodeTab = {});
// The list over `accounts`; the window adds its buttons.
BrowseListDecl accountList(File<Cuentas>& accounts, int list, int sheet);

} // namespace vlm::cash
