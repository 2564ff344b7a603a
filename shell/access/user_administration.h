#pragma once

#include "dictionary/field_types.h"
#include "shell/access/access_control.h"
#include "shell/access/access_result.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vlm {

// What a supervisor does with the users: list them, add, change and remove them, and grant the names
// of the registered right lists. Every operation asks again whether the handle's user is a supervisor
// now, so nobody else gets through, whatever window calls it.
class UserAdministration {
public:
    UserAdministration(AccessControl& access, Long handle);

    AccessResult mayAdminister();
    AccessResult users(std::vector<Usuario>& out);
    AccessResult addUser(std::string_view login, std::string_view name, Long level, std::string_view password,
        std::string_view repeated);
    // An empty password keeps the one the user has.
    AccessResult changeUser(std::string_view login, std::string_view name, Long level, std::string_view password,
        std::string_view repeated);
    AccessResult removeUser(std::string_view login);

    AccessResult rightLists(std::vector<Derecho>& out);
    AccessResult grant(std::string_view login, std::string_view rightName, std::uint32_t& mask);
    // Grants the bits of the names the right list holds; bits of no name are not kept.
    AccessResult setGrant(std::string_view login, std::string_view rightName, std::uint32_t mask);

private:
    AccessControl& access_;
    Long handle_;
};

} // namespace vlm
