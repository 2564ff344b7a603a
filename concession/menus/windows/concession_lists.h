#pragma once

#include "masters/windows/name_code_browse.h"
#include "shell/support/browse/browse_list_decl.h"
#include "shell/support/form/form_lookup.h"
#include "shell/support/window_layout.h"

#include <vector>

namespace vlm::concession {

// What the concession's pick lists share: they only pick, open at the caller's code and ask for no
// rights.
inline const masters::NameCodeRights PickOnlyRights { .rightList = "Access", .insert = {}, .change = {}, .remove = {} };
inline const masters::NameCodeLook PickOnlyLook { .updateButtons = false, .opensAtHanded = true };

// The list of components, in the browse and in the pick list.
ControlDecl componentListControl();
// The list of preparations of the two preparation pick lists.
ControlDecl preparationListControl();
// The component entry of the preparation and dish forms: the component must exist, 0 included.
LookupSpec componentLookup(int entry, int button);
// A list of dishes: the columns that name them, then their rations.
ControlDecl dishListControl(std::vector<ListColumn> names);
// A form's tab of dishes: their list and its three buttons.
ControlDecl dishesTab(QString caption, std::vector<ListColumn> names, int list, int add, int change, int remove);
// A list of dishes in one order, with the names it shows beside them, kept through the dish form.
BrowseListDecl dishList(std::vector<BrowseLookup> names, BrowseSort order, int list, int add, int change, int remove);

} // namespace vlm::concession
