#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"
#include "shell/access/access_result.h"
#include "shell/access/access_store.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vlm {

// Sign-ons and what they allow. A sign-on gives a handle; every later question names it. Users and
// grants are read afresh on every question, so a grant or a removal made by a supervisor counts from
// the next question on, here and at the other stations. Any thread may ask. While the store cannot be
// read (a server lost a moment) a question is answered as it was last read: a store out of reach is
// never a right taken away nor a user signed off.
//
// Refusals of a sign-on never tell whether the login or the password was wrong.
class AccessControl {
public:
    // Opens the store for work (see AccessStore::open): made only for a new installation, never in
    // place of a store that was lost or damaged.
    Status openStore(StoreBirth birth);
    // True while no user exists and the installation awaits its first supervisor: the first sign-on
    // then makes it. A store with no user that nobody awaits a supervisor for is refused.
    Status needsFirstSupervisor(bool& needed);

    AccessResult signOn(std::string_view login, std::string_view password);
    // Makes the first supervisor and signs it on; refused once any user exists.
    AccessResult createFirstSupervisor(
        std::string_view login, std::string_view name, std::string_view password, std::string_view repeated);
    // Another user signs on under the same handle; a refusal leaves the handle's user as it was.
    AccessResult changeLogin(Long handle, std::string_view login, std::string_view password);
    AccessResult changePassword(
        Long handle, std::string_view current, std::string_view password, std::string_view repeated);
    // The signed-on user's password, typed again to unlock the screen.
    AccessResult confirmPassword(Long handle, std::string_view password);
    // A supervisor's sign-on, taking over a handle whose user no longer exists (a screen locked by a
    // user removed meanwhile); the handle is then the supervisor's.
    AccessResult takeOverFromRemovedUser(Long handle, std::string_view login, std::string_view password);
    void logout(Long handle);
    bool signedOn(Long handle) const;

    // The user's mask under a right name: every bit for a supervisor, the grant for anybody else, 0 for
    // a handle that is not signed on. A store that cannot be read answers the mask last read; with
    // none read before, 0 and unreadable() says why.
    std::uint32_t allowed(Long handle, std::string_view rightName);
    // Why the last question found no answer: the store's failure, when it could not be read and had
    // nothing read before to answer with; ok otherwise. Told instead of a missing right.
    Status unreadable() const;
    // Registers a window's right list (up to 32 names, the first "Access"). It grants nothing.
    AccessResult setAccess(Long handle, std::string_view rightName, std::string_view rightList);
    // Registers the (right name, right list) pairs the program knows that the store does not hold yet
    // or holds otherwise, so that every window can be granted from the first start on, before anybody
    // opened it. It needs no sign-on: it grants nothing.
    AccessResult registerRightLists(const std::vector<std::pair<std::string, std::string>>& lists);

    std::string currentName(Long handle);
    std::string currentLogin(Long handle);
    Long currentLevel(Long handle);
    bool isSupervisor(Long handle);
    // The user signed on under a handle, as stored now (as last read while the store cannot be read);
    // false when there is none.
    bool currentUser(Long handle, Usuario& user);

    AccessStore& store() { return store_; }

private:
    // The user of the login when the password is theirs.
    AccessResult checkCredentials(std::string_view login, std::string_view password, Usuario& user);
    // The signed-on user, read afresh, when the password is theirs.
    AccessResult checkOwnPassword(Long handle, std::string_view password, const char* wrongMessage, Usuario& user);
    // The identity of the user signed on under a handle; empty when none is.
    std::string sessionUser(Long handle) const;
    Long openSession(const Usuario& user);
    AccessResult moveSession(Long handle, const Usuario& user);

    AccessStore store_;
    mutable std::mutex mutex_;
    std::map<Long, std::string> sessions_; // handle -> user identity
    Long lastHandle_ = 0;
    // What each handle's user and grants were when last read, to answer with while the store is out
    // of reach.
    struct LastRead {
        Usuario user;
        std::map<std::string, std::uint32_t, std::less<>> masks;
    };
    std::map<Long, LastRead> lastRead_;
    Status unreadable_;
};

} // namespace vlm
