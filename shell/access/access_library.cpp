/*
 * Passes the program's calls on to one process-wide AccessControl and keeps the dialog font and
 * language file name under settingsMutex; ds_CreSec opens the store and belongs before any
 * sign-on.
 */
#include "shell/access/access_library.h"

#include "dictionary/configuration.h"

#include <mutex>

namespace vlm {

namespace {

std::mutex settingsMutex;
DialogFont dialogFont;
std::string languageFile;

} // namespace

AccessControl& accessControl()
{
    // Built on the first call; the language makes that construction happen once even when several
    // threads arrive together.
    static AccessControl control;
    return control;
}

DialogFont accessDialogFont()
{
    std::lock_guard lock(settingsMutex);
    return dialogFont;
}

void ds_SetPath(std::string_view, std::string_view language, std::string_view, Long, Long, Long)
{
    std::lock_guard lock(settingsMutex);
    languageFile = language;
}

std::string accessLanguageFile()
{
    std::lock_guard lock(settingsMutex);
    return languageFile;
}

Status ds_CreSec()
{
    // An error while looking for the configuration stops here, so doubt is never taken for a new
    // installation, where a missing store would be made.
    bool configured = false;
    if (Status s = findConfiguration(configured); !s)
        return s;
    return accessControl().openStore(configured ? StoreBirth::ExistingInstallation : StoreBirth::NewInstallation);
}

void ds_SetDefaultFont(std::string_view family, Long, Long pointSize, Long, Long, Long, Long weight, Long)
{
    std::lock_guard lock(settingsMutex);
    // Empty or non-positive values keep the current setting: a first call with no family, size 10
    // and weight 0 leaves "MS Sans Serif", 10 and 400.
    if (!family.empty())
        dialogFont.family = family;
    if (pointSize > 0)
        dialogFont.pointSize = pointSize;
    if (weight > 0)
        dialogFont.weight = weight;
}

std::uint32_t ds_Allowed(Long handle, Long, std::string_view rightName)
{
    return accessControl().allowed(handle, rightName);
}

void ds_SetAccess(Long handle, std::string_view rightName, std::string_view rightList)
{
    accessControl().setAccess(handle, rightName, rightList);
}

std::string ds_CurrentName(Long handle)
{
    return accessControl().currentName(handle);
}

std::string ds_CurrentLogin(Long handle)
{
    return accessControl().currentLogin(handle);
}

Long ds_CurrentLevel(Long handle)
{
    return accessControl().currentLevel(handle);
}

Long ds_Logout(Long handle)
{
    accessControl().logout(handle);
    return 0;
}

} // namespace vlm
