#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"
#include "shell/access/access_control.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vlm {

// The access operations the program calls, over one process-wide AccessControl. The dialogs among
// them (sign-on, user list, password, change of user, screen lock, refusal message) are in
// shell/access/windows/access_dialogs.h. Numbers that callers pass and that mean nothing here are kept
// in the signatures so that each call reads as its callers write it.

AccessControl& accessControl();

// The font the access dialogs use.
struct DialogFont {
    std::string family = "MS Sans Serif";
    int pointSize = 8;
    int weight = 400;
};
DialogFont accessDialogFont();

// The texts of the dialogs are Spanish whatever language file is named; it is kept only to be asked.
void ds_SetPath(std::string_view folder, std::string_view languageFile, std::string_view, Long, Long, Long);
std::string accessLanguageFile();
// Opens the access store, making it only for a new installation (no configuration yet). Its answer is
// worth reading: a store that is missing from a configured installation, or cannot be read, stops the
// program before anybody signs on.
Status ds_CreSec();
void ds_SetDefaultFont(std::string_view family, Long, Long pointSize, Long, Long, Long, Long weight, Long);

std::uint32_t ds_Allowed(Long handle, Long, std::string_view rightName);
void ds_SetAccess(Long handle, std::string_view rightName, std::string_view rightList);
std::string ds_CurrentName(Long handle);
std::string ds_CurrentLogin(Long handle);
Long ds_CurrentLevel(Long handle);
Long ds_Logout(Long handle);

} // namespace vlm
