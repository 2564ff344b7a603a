#pragma once

#include "dictionary/engine/status.h"
#include "shell/access/records/derecho.h"
#include "shell/access/records/permiso.h"
#include "shell/access/records/usuario.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// How the store may be found when the program opens it.
enum class StoreBirth {
    NewInstallation, // nothing configured yet: a missing store is made
    ExistingInstallation, // a missing store is a lost one, never made again in its place
};

// Users, grants and registered right lists in the access store (the installation's ACCESO folder).
// Every operation opens what it needs and lets go of it, so any thread may call it; the writes of one
// operation commit together. A store that cannot be read answers its engine error, and nothing of it
// is changed. Users are known by their identity; the login is only what they type.
class AccessStore {
public:
    // Opens the store for work. Only a missing store of a new installation is made; a store that
    // exists but is empty, cut short, unreadable or another program's file is refused with a message
    // that names the file, and nothing is written. A store of the first layout, whose grants were
    // filed under logins, is brought to the present one, once, keeping every user, hash and grant.
    //
    // With a server named the store is the server's access folder, one set of users and rights for
    // every station, and it is judged there as the file is here. A configured installation whose store
    // holds no user is refused too, unless the installation still awaits the first supervisor: a new
    // installation's store (made by `velmor --instalar`) is marked so, and the first supervisor takes
    // the mark away.
    static Status open(StoreBirth birth);
    // The local store's file (whether or not a server holds the store now).
    static std::filesystem::path file();
    // What names the store in messages: the file, or the server and its folder.
    static std::string name();
    // The files a copy of the firm between the stores carries: the store's own, and the installation's
    // mark that it awaits its first supervisor.
    static std::vector<const FileDecl*> firmFiles();

    // Whether the first sign-on is to make the first supervisor: no user, and the installation's mark.
    // A store with no user and no mark is refused (nothing is written).
    Status awaitsFirstSupervisor(bool& awaits);

    Status anyUser(bool& any);
    // 35 when there is no such login (logins compare without regard to case).
    Status findUser(std::string_view login, Usuario& user);
    // 35 when no user has the identity (any more).
    Status findUserById(std::string_view id, Usuario& user);
    // Every user in login order.
    Status users(std::vector<Usuario>& out);
    // Adds the user under a new identity, which `user` then holds. 40 when the login is taken.
    Status addUser(Usuario& user);
    // Adds the user only while the store holds no user at all and awaits its first supervisor, and
    // takes the installation's mark away with it; `added` tells whether it did.
    Status addFirstUser(Usuario& user, bool& added);
    // Rewrites the user of the same identity. 5 when that would leave the store without a supervisor.
    Status putUser(const Usuario& user);
    // Removes the user and every grant of the user. 5 when that would leave no supervisor.
    Status removeUser(std::string_view login);

    // The mask granted to a user (by identity) under a right name; 0 when nothing was granted.
    Status grant(std::string_view userId, std::string_view rightName, std::uint32_t& mask);
    Status setGrant(std::string_view userId, std::string_view rightName, std::uint32_t mask);

    // Registers or replaces the right list of a right name.
    Status registerRightList(std::string_view rightName, std::string_view list);
    // Registers, together, the lists the store does not hold yet or holds otherwise.
    Status registerRightLists(const std::vector<Derecho>& lists);
    // 35 when the right name was never registered.
    Status rightList(std::string_view rightName, Derecho& out);
    // Every registered right list in right-name order.
    Status rightLists(std::vector<Derecho>& out);
};

} // namespace vlm
