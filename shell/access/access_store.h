#pragma once

#include "dictionary/engine/status.h"
#include "shell/access/records/derecho.h"
#include "shell/access/records/permiso.h"
#include "shell/access/records/usuario.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vlm {

// Users, grants and registered right lists in the access store (the installation's ACCESO folder).
// Every operation opens what it needs and lets go of it, so any thread may call it; the writes of one
// operation commit together. A store that cannot be read answers its engine error, and nothing of it
// is changed.
class AccessStore {
public:
    // Makes the folder and the files when they are missing.
    static Status create();

    Status anyUser(bool& any);
    // 35 when there is no such login (logins compare without regard to case).
    Status findUser(std::string_view login, Usuario& user);
    // Every user in login order.
    Status users(std::vector<Usuario>& out);
    // 40 when the login is taken.
    Status addUser(const Usuario& user);
    // Adds the user only while the store holds no user at all; `added` tells whether it did.
    Status addFirstUser(const Usuario& user, bool& added);
    // Rewrites the user of the same login. 5 when that would leave the store without a supervisor.
    Status putUser(const Usuario& user);
    // Removes the user and every grant of the user. 5 when that would leave no supervisor.
    Status removeUser(std::string_view login);

    // The mask granted to a user under a right name; 0 when nothing was granted.
    Status grant(std::string_view login, std::string_view rightName, std::uint32_t& mask);
    Status setGrant(std::string_view login, std::string_view rightName, std::uint32_t mask);

    // Registers or replaces the right list of a right name.
    Status registerRightList(std::string_view rightName, std::string_view list);
    // 35 when the right name was never registered.
    Status rightList(std::string_view rightName, Derecho& out);
    // Every registered right list in right-name order.
    Status rightLists(std::vector<Derecho>& out);
};

} // namespace vlm
