#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace vlm {

// What windows need of the access layer. Windows ask through this interface so that the procedure
// support does not depend on how users and grants are kept; the program installs the real service at
// start-up, and tests install their own.
class RightsService {
public:
    virtual ~RightsService() = default;
    // The current user's rights mask under a window's right name (bit 0 opens the window).
    virtual std::uint32_t allowed(std::string_view rightName) = 0;
    // Registers a window's right list ("Access|Agregar|...") so that its rights can be granted.
    virtual void setAccess(std::string_view rightName, std::string_view rightList) = 0;
    // Tells the user a window is not allowed, in the words `refusal` gives (missingRightText).
    virtual void accessMessage(QWidget* parent, const std::string& refusal) = 0;
    // Who is signed on: the login stamped on log entries, and the level some forms check.
    virtual std::string currentLogin() = 0;
    virtual long currentLevel() = 0;
};

// The service in force; until one is installed every right is refused.
RightsService& rightsService();
// Not owned; nullptr goes back to refusing everything.
void installRightsService(RightsService* service);

} // namespace vlm
