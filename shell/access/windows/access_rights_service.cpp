#include "shell/access/windows/access_rights_service.h"

#include "shell/access/access_library.h"
#include "shell/access/windows/access_messenger.h"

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

// A right that could not be read is no right refused: the clerk is told what kept it from being read
// (a server lost, say), which passes, and not to ask the supervisor for a right he may well hold.
void AccessRightsService::accessMessage(QWidget* parent, const std::string& refusal)
{
    if (const Status unread = accessControl().unreadable(); !unread) {
        accessMessenger().inform(parent, QStringLiteral("Acceso"), QString::fromStdString(unread.message));
        return;
    }
    accessMessenger().inform(parent, QStringLiteral("Acceso restringido"), QString::fromStdString(refusal));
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
