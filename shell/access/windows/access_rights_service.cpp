#include "shell/access/windows/access_rights_service.h"

#include "shell/access/access_library.h"
#include "shell/access/windows/access_dialogs.h"

namespace vlm {

AccessRightsService::AccessRightsService(Long handle)
    : handle_(handle)
{
}

std::uint32_t AccessRightsService::allowed(std::string_view rightName)
{
    return ds_Allowed(handle_, 0, rightName);
}

void AccessRightsService::setAccess(std::string_view rightName, std::string_view rightList)
{
    ds_SetAccess(handle_, rightName, rightList);
}

void AccessRightsService::accessMessage(QWidget* parent)
{
    showAccessMessage(parent, "AccessRestricted");
}

} // namespace vlm

namespace vlm {

std::string AccessRightsService::currentLogin()
{
    return ds_CurrentLogin(handle_);
}

long AccessRightsService::currentLevel()
{
    return ds_CurrentLevel(handle_);
}

} // namespace vlm
