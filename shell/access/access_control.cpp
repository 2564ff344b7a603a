/*
 * Answers who is signed on under a handle and what that user may do. A sign-on checks the
 * credentials, then opens a session: sessions_ ties the handle to the user's identity, and
 * lastRead_ keeps a copy of the user and of the masks already asked for. Later questions go
 * through currentUser, which reads the store again and falls back on that copy only when the
 * failure may pass. mutex_ guards both maps, lastHandle_ and unreadable_; it is not recursive, so
 * code holding it must not call a method that takes it.
 */
#include "shell/access/access_control.h"

#include "shell/access/credential_rules.h"
#include "shell/access/password_hasher.h"
#include "shell/access/right_list.h"
#include "shell/access/user_level.h"

namespace vlm {

namespace {

constexpr const char* WrongCredentials = "Usuario o contraseña incorrectos.";
constexpr const char* HashUnavailable
    = "No se pudo proteger la contraseña: falta memoria o la librería de claves no está disponible.";
constexpr int RightNameWidth = 40;

AccessResult storeProblem(const Status& s)
{
    return AccessResult::unreadableStore("No se puede leer el archivo de usuarios: " + s.message);
}

// The list as the store keeps it: the names the window gave, at most 32.
std::string joined(const RightList& list)
{
    std::string out;
    for (std::size_t i = 0; i < list.names().size(); ++i)
        out += (i ? "|" : "") + list.names()[i];
    return out;
}

// The right name and list as the store keeps them, or why they cannot be kept.
AccessResult storedRightList(std::string_view rightName, std::string_view rightList, Derecho& entry)
{
    const std::string name(clip(rightName));
    if (name.empty() || characterCount(name) > RightNameWidth)
        return AccessResult::refused("Nombre de derecho no válido: \"" + name + "\".");
    // The text is taken apart and joined again before it is measured, so the limit applies to what
    // will be stored and not to what the caller passed.
    const std::string list = joined(RightList(rightList));
    if (characterCount(list) > String<2000>::width)
        return AccessResult::refused("La lista de derechos de " + name + " es demasiado larga.");
    entry.DERECHO = name;
    entry.LISTA = list;
    return AccessResult::success();
}

} // namespace

Status AccessControl::openStore(StoreBirth birth)
{
    return AccessStore::open(birth);
}

Status AccessControl::needsFirstSupervisor(bool& needed)
{
    return store_.awaitsFirstSupervisor(needed);
}

// user is filled as soon as the login is found, before the password is checked, so callers may use
// it only when the result is a success.
AccessResult AccessControl::checkCredentials(std::string_view login, std::string_view password, Usuario& user)
{
    const std::string typed = typedLogin(login);
    if (typed.empty())
        return AccessResult::refused("Ingrese su usuario.");
    if (password.empty())
        return AccessResult::refused("Ingrese su contraseña.");
    const std::string secret = typedPassword(password);
    Status s = store_.findUser(typed, user);
    // An unknown login must be told apart before the general failure test below, or it would be
    // reported as a store that cannot be read. The secret still goes to the hasher, whose answer
    // is not used, before the refusal.
    if (s.code == ErrorCode::KeyNotFound) {
        PasswordHasher::verifyNothing(secret);
        return AccessResult::refused(WrongCredentials);
    }
    if (!s)
        return storeProblem(s);
    if (!PasswordHasher::verify(user.CLAVE.view(), secret))
        return AccessResult::refused(WrongCredentials);
    return AccessResult::success();
}

Long AccessControl::openSession(const Usuario& user)
{
    std::lock_guard lock(mutex_);
    // Counting up before use makes the first handle 1, so 0 stays free to mean no handle in
    // AccessResult. logout does not lower the counter, so a later sign-on does not get the number
    // of an ended session.
    const Long handle = ++lastHandle_;
    sessions_[handle] = user.ID.str();
    lastRead_[handle] = { user, {} };
    return handle;
}

AccessResult AccessControl::moveSession(Long handle, const Usuario& user)
{
    std::lock_guard lock(mutex_);
    // Looked up again under the lock although the callers test signedOn first: a logout may come
    // in while the password is being checked, and the handle must then not come back to life.
    if (const auto it = sessions_.find(handle); it != sessions_.end()) {
        it->second = user.ID.str();
        // The whole entry is replaced, which empties the masks; otherwise an outage could answer
        // the new user with the grants of the one before.
        lastRead_[handle] = { user, {} };
        return AccessResult::success(handle);
    }
    return AccessResult::refused("No hay un usuario conectado.");
}

std::string AccessControl::sessionUser(Long handle) const
{
    std::lock_guard lock(mutex_);
    const auto it = sessions_.find(handle);
    return it == sessions_.end() ? std::string {} : it->second;
}

AccessResult AccessControl::signOn(std::string_view login, std::string_view password)
{
    Usuario user;
    AccessResult result = checkCredentials(login, password, user);
    if (!result)
        return result;
    return AccessResult::success(openSession(user));
}

AccessResult AccessControl::createFirstSupervisor(
    std::string_view login, std::string_view name, std::string_view password, std::string_view repeated)
{
    const std::string typed = typedLogin(login);
    if (std::string problem = loginProblem(typed); !problem.empty())
        return AccessResult::refused(problem);
    const std::string fullName = typedLogin(name);
    if (std::string problem = nameProblem(fullName); !problem.empty())
        return AccessResult::refused(problem);
    if (std::string problem = newPasswordProblem(password, repeated); !problem.empty())
        return AccessResult::refused(problem);

    Usuario user;
    user.LOGIN = typed;
    user.NOMBRE = fullName.empty() ? typed : fullName;
    user.NIVEL = SupervisorLevel;
    const std::string hash = PasswordHasher::hash(typedPassword(password));
    // An empty hash means hashing failed; stopping here keeps it from being stored as the
    // supervisor's password.
    if (hash.empty())
        return AccessResult::refused(HashUnavailable);
    user.CLAVE = hash;

    bool added = false;
    // A failed status means the store could not do the work; ok with added still false means it
    // did not take this user as its first. Nothing here sets user.ID, which openSession needs
    // below, so the call must fill it in through the reference.
    if (Status s = store_.addFirstUser(user, added); !s)
        return AccessResult::refused("No se pudo registrar al supervisor: " + s.message);
    if (!added)
        return AccessResult::refused("Ya hay usuarios registrados: ingrese con su usuario y contraseña.");
    return AccessResult::success(openSession(user));
}

AccessResult AccessControl::changeLogin(Long handle, std::string_view login, std::string_view password)
{
    if (!signedOn(handle))
        return AccessResult::refused("No hay un usuario conectado.");
    Usuario user;
    AccessResult result = checkCredentials(login, password, user);
    if (!result)
        return result;
    return moveSession(handle, user);
}

AccessResult AccessControl::checkOwnPassword(
    Long handle, std::string_view password, const char* wrongMessage, Usuario& user)
{
    const std::string id = sessionUser(handle);
    if (id.empty())
        return AccessResult::refused("No hay un usuario conectado.");
    if (password.empty())
        return AccessResult::refused(wrongMessage);
    // Reads the store directly and not through currentUser, so a password is never checked against
    // the remembered copy: with the store out of reach the answer is a store problem.
    Status s = store_.findUserById(id, user);
    if (!s)
        return s.code == ErrorCode::KeyNotFound ? AccessResult::refused("El usuario conectado ya no existe.")
                                                : storeProblem(s);
    if (!PasswordHasher::verify(user.CLAVE.view(), typedPassword(password)))
        return AccessResult::refused(wrongMessage);
    return AccessResult::success(handle);
}

AccessResult AccessControl::confirmPassword(Long handle, std::string_view password)
{
    Usuario user;
    return checkOwnPassword(handle, password, "La contraseña no es correcta.", user);
}

AccessResult AccessControl::takeOverFromRemovedUser(Long handle, std::string_view login, std::string_view password)
{
    if (!signedOn(handle))
        return AccessResult::refused("No hay un usuario conectado.");
    Usuario current;
    // currentUser also succeeds from the remembered copy, so a short outage does not pass for a
    // removed user. For a user really gone it fails, yet the handle stays in sessions_, which is
    // why the signedOn test above still holds.
    if (currentUser(handle, current))
        return AccessResult::refused("El usuario conectado existe: solo su contraseña desbloquea el sistema.");
    Usuario user;
    if (AccessResult result = checkCredentials(login, password, user); !result)
        return result;
    if (!isSupervisorLevel(user.NIVEL))
        return AccessResult::refused("Solo un supervisor puede desbloquear el sistema de un usuario eliminado.");
    return moveSession(handle, user);
}

AccessResult AccessControl::changePassword(
    Long handle, std::string_view current, std::string_view password, std::string_view repeated)
{
    Usuario user;
    // Proves the current password and also loads the full record; putUser rewrites the record
    // whole, so the fields other than CLAVE must come from this read.
    if (AccessResult confirmed = checkOwnPassword(handle, current, "La contraseña actual no es correcta.", user);
        !confirmed)
        return confirmed;
    if (std::string problem = newPasswordProblem(password, repeated); !problem.empty())
        return AccessResult::refused(problem);
    const std::string hash = PasswordHasher::hash(typedPassword(password));
    if (hash.empty())
        return AccessResult::refused(HashUnavailable);
    user.CLAVE = hash;
    if (Status s = store_.putUser(user); !s)
        return AccessResult::refused("No se pudo cambiar la contraseña: " + s.message);
    return AccessResult::success(handle);
}

void AccessControl::logout(Long handle)
{
    std::lock_guard lock(mutex_);
    sessions_.erase(handle);
    lastRead_.erase(handle);
}

bool AccessControl::signedOn(Long handle) const
{
    std::lock_guard lock(mutex_);
    return sessions_.contains(handle);
}

bool AccessControl::currentUser(Long handle, Usuario& user)
{
    const std::string id = sessionUser(handle);
    if (id.empty())
        return false;
    // The store is read with the mutex free, so a slow server does not hold up questions on other
    // handles. sessionUser takes the same mutex, so it has to be called before the lock below.
    const Status read = store_.findUserById(id, user);
    std::lock_guard lock(mutex_);
    if (read) {
        unreadable_ = {};
        lastRead_[handle].user = user;
        return true;
    }
    // Only a store out of reach for a moment answers with what was read before: a store removed or
    // damaged is no user at all.
    const auto last = lastRead_.find(handle);
    // Three cases end without a user: removed, a failure that a retry would not cure, and nothing
    // remembered. A removed user counts as an answer, so unreadable_ becomes ok; the other two
    // keep the failure. The copy is forgotten because a later outage would otherwise bring a
    // removed user back.
    if (read.code == ErrorCode::KeyNotFound || !canBeTriedAgain(read) || last == lastRead_.end()) {
        unreadable_ = read.code == ErrorCode::KeyNotFound ? Status() : read;
        if (last != lastRead_.end())
            lastRead_.erase(last);
        return false;
    }
    user = last->second.user;
    return true;
}

std::uint32_t AccessControl::allowed(Long handle, std::string_view rightName)
{
    Usuario user;
    if (!currentUser(handle, user))
        return 0;
    if (isSupervisorLevel(user.NIVEL))
        return 0xFFFFFFFFu;
    std::uint32_t mask = 0;
    // A missing grant comes back as ok with mask 0, so the 0 replaces the remembered mask and a
    // withdrawn right does not return during an outage.
    const Status read = store_.grant(user.ID.view(), rightName, mask);
    std::lock_guard lock(mutex_);
    auto& masks = lastRead_[handle].masks;
    if (read) {
        masks.insert_or_assign(std::string(rightName), mask);
        return mask;
    }
    // If mask 5 was read earlier and the server drops out for a moment, 5 is answered again. With
    // nothing remembered for this right, or a failure that will not pass, the answer is 0 and
    // unreadable_ holds the reason.
    if (const auto last = masks.find(rightName); last != masks.end() && canBeTriedAgain(read))
        return last->second;
    unreadable_ = read;
    return 0;
}

Status AccessControl::unreadable() const
{
    std::lock_guard lock(mutex_);
    return unreadable_;
}

AccessResult AccessControl::setAccess(Long handle, std::string_view rightName, std::string_view rightList)
{
    if (!signedOn(handle))
        return AccessResult::refused("No hay un usuario conectado.");
    Derecho entry;
    if (AccessResult valid = storedRightList(rightName, rightList, entry); !valid)
        return valid;
    if (Status s = store_.registerRightList(entry.DERECHO.view(), entry.LISTA.view()); !s)
        return AccessResult::refused(
            "No se pudo registrar la lista de derechos de " + entry.DERECHO.str() + ": " + s.message);
    return AccessResult::success(handle);
}

AccessResult AccessControl::registerRightLists(const std::vector<std::pair<std::string, std::string>>& lists)
{
    // Every pair is checked before the store is opened, so one bad name or list keeps the whole
    // batch out.
    std::vector<Derecho> entries(lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (AccessResult valid = storedRightList(lists[i].first, lists[i].second, entries[i]); !valid)
            return valid;
    if (Status s = store_.registerRightLists(entries); !s)
        return AccessResult::refused("No se pudo registrar las listas de derechos: " + s.message);
    return AccessResult::success();
}

std::string AccessControl::currentName(Long handle)
{
    Usuario user;
    if (!currentUser(handle, user))
        return {};
    // An empty answer means there is no user to name; a user with a blank name is shown by login
    // instead.
    return user.NOMBRE.blank() ? user.LOGIN.str() : user.NOMBRE.str();
}

std::string AccessControl::currentLogin(Long handle)
{
    Usuario user;
    return currentUser(handle, user) ? user.LOGIN.str() : std::string {};
}

Long AccessControl::currentLevel(Long handle)
{
    Usuario user;
    return currentUser(handle, user) ? user.NIVEL : 0;
}

bool AccessControl::isSupervisor(Long handle)
{
    Usuario user;
    return currentUser(handle, user) && isSupervisorLevel(user.NIVEL);
}

} // namespace vlm
