/*
 * Carries out the administration of users and their grants for one signed-on handle. Each
 * operation first asks mayAdminister, which looks up the handle's rank anew, then checks what was
 * typed and only then goes to the store that AccessControl holds. Logins and right names are
 * resolved to stored records before anything is granted, so a grant is tied to a user's ID and not
 * to his login. Expected refusals reach the user in their own words, while other store failures
 * get a prefix saying which step failed.
 */
#include "shell/access/user_administration.h"

#include "dictionary/engine/nocase_collation.h"
#include "shell/access/credential_rules.h"
#include "shell/access/password_hasher.h"
#include "shell/access/right_list.h"
#include "shell/access/user_level.h"

namespace vlm {

namespace {

// Joins the step and the store's reason, as in "No se pudo leer el usuario: " followed by the
// status message.
AccessResult failed(const std::string& what, const Status& s)
{
    return AccessResult::refused(what + ": " + s.message);
}

// All three checks run, but only the first problem is reported, in the order login, name, level.
AccessResult checkEntry(std::string_view login, std::string_view name, Long level)
{
    for (const std::string& problem : { loginProblem(login), nameProblem(name), levelProblem(level) })
        if (!problem.empty())
            return AccessResult::refused(problem);
    return AccessResult::success();
}

} // namespace

UserAdministration::UserAdministration(AccessControl& access, Long handle)
    : access_(access)
    , handle_(handle)
{
}

// Nothing is remembered between calls, so a supervisor who is demoted or removed is refused at his
// next operation, even on an object made earlier.
AccessResult UserAdministration::mayAdminister()
{
    if (!access_.isSupervisor(handle_))
        return AccessResult::refused("Solo un supervisor puede administrar los usuarios y sus derechos.");
    return AccessResult::success(handle_);
}

AccessResult UserAdministration::users(std::vector<Usuario>& out)
{
    // Emptied before the check, so a refused caller is not left with an older list.
    out.clear();
    if (AccessResult may = mayAdminister(); !may)
        return may;
    if (Status s = access_.store().users(out); !s)
        return failed("No se pudo leer la lista de usuarios", s);
    return AccessResult::success(handle_);
}

AccessResult UserAdministration::addUser(
    std::string_view login, std::string_view name, Long level, std::string_view password, std::string_view repeated)
{
    if (AccessResult may = mayAdminister(); !may)
        return may;
    const std::string typed = typedLogin(login);
    const std::string fullName = typedLogin(name);
    if (AccessResult entry = checkEntry(typed, fullName, level); !entry)
        return entry;
    if (std::string problem = newPasswordProblem(password, repeated); !problem.empty())
        return AccessResult::refused(problem);

    Usuario user;
    user.LOGIN = typed;
    // A user without a full name goes by his login.
    user.NOMBRE = fullName.empty() ? typed : fullName;
    user.NIVEL = level;
    user.CLAVE = PasswordHasher::hash(typedPassword(password));
    // A blank hash means that hashing failed; stopping here keeps a user without a usable password
    // out of the store.
    if (user.CLAVE.blank())
        return AccessResult::refused("No se pudo proteger la contraseña.");
    // A duplicate key is an ordinary typing matter, so its message is shown as it is ("Ya existe
    // el usuario CAJERO."), without the failure prefix.
    if (Status s = access_.store().addUser(user); !s)
        return s.code == ErrorCode::DuplicateKey ? AccessResult::refused(s.message)
                                                 : failed("No se pudo agregar el usuario", s);
    return AccessResult::success(handle_);
}

AccessResult UserAdministration::changeUser(
    std::string_view login, std::string_view name, Long level, std::string_view password, std::string_view repeated)
{
    if (AccessResult may = mayAdminister(); !may)
        return may;
    const std::string fullName = typedLogin(name);
    if (AccessResult entry = checkEntry(typedLogin(login), fullName, level); !entry)
        return entry;
    Usuario user;
    // Starts from the stored record, so the ID, the login as first written and the old password
    // hash survive unless replaced below.
    if (Status s = access_.store().findUser(typedLogin(login), user); !s)
        return failed("No se pudo leer el usuario", s);
    // An empty name does not keep the old one: it puts the login in its place.
    user.NOMBRE = fullName.empty() ? user.LOGIN.str() : fullName;
    user.NIVEL = level;
    // Either field being filled asks for a new password. With both empty CLAVE stays as read.
    if (!password.empty() || !repeated.empty()) {
        if (std::string problem = newPasswordProblem(password, repeated); !problem.empty())
            return AccessResult::refused(problem);
        user.CLAVE = PasswordHasher::hash(typedPassword(password));
        if (user.CLAVE.blank())
            return AccessResult::refused("No se pudo proteger la contraseña.");
    }
    // The store answers AccessDenied when the change would leave no supervisor; that message is
    // meant for the user and goes through unchanged.
    if (Status s = access_.store().putUser(user); !s)
        return s.code == ErrorCode::AccessDenied ? AccessResult::refused(s.message)
                                                 : failed("No se pudo cambiar el usuario", s);
    return AccessResult::success(handle_);
}

AccessResult UserAdministration::removeUser(std::string_view login)
{
    if (AccessResult may = mayAdminister(); !may)
        return may;
    // Compared without regard to case, so "JEFE" is refused to the user signed on as "jefe". This
    // holds even when other supervisors remain.
    if (compareNoCase(typedLogin(login), access_.currentLogin(handle_)) == 0)
        return AccessResult::refused("No puede eliminar el usuario con el que está conectado.");
    if (Status s = access_.store().removeUser(typedLogin(login)); !s)
        return s.code == ErrorCode::AccessDenied ? AccessResult::refused(s.message)
                                                 : failed("No se pudo eliminar el usuario", s);
    return AccessResult::success(handle_);
}

AccessResult UserAdministration::rightLists(std::vector<Derecho>& out)
{
    out.clear();
    if (AccessResult may = mayAdminister(); !may)
        return may;
    if (Status s = access_.store().rightLists(out); !s)
        return failed("No se pudo leer las listas de derechos", s);
    return AccessResult::success(handle_);
}

AccessResult UserAdministration::grant(std::string_view login, std::string_view rightName, std::uint32_t& mask)
{
    // Cleared first, so that a refusal or an unknown user leaves no rights in the caller's
    // variable.
    mask = 0;
    if (AccessResult may = mayAdminister(); !may)
        return may;
    Usuario user;
    if (Status s = access_.store().findUser(login, user); !s)
        return failed("No se pudo leer el usuario", s);
    // Looked up by ID, so a new user under a removed login does not see his predecessor's grants.
    // Having no grant is a success with mask 0.
    if (Status s = access_.store().grant(user.ID.view(), rightName, mask); !s)
        return failed("No se pudo leer los derechos", s);
    return AccessResult::success(handle_);
}

AccessResult UserAdministration::setGrant(std::string_view login, std::string_view rightName, std::uint32_t mask)
{
    if (AccessResult may = mayAdminister(); !may)
        return may;
    Usuario user;
    if (Status s = access_.store().findUser(login, user); !s)
        return failed("No se pudo leer el usuario", s);
    Derecho rights;
    // An unregistered list gets a message of its own, since without it there are no named places
    // to check the mask against.
    if (Status s = access_.store().rightList(rightName, rights); !s)
        return s.code == ErrorCode::KeyNotFound
            ? AccessResult::refused("La lista de derechos de " + std::string(rightName) + " no está registrada.")
            : failed("No se pudo leer la lista de derechos", s);
    // Bits without a name in the list are dropped silently: with three named places, 0xF0F & 7
    // stores 7.
    const std::uint32_t kept = mask & RightList(rights.LISTA.view()).namedMask();
    // Saved under the name from the registered record, not as the caller wrote it, so "main" and
    // "Main" lead to the same grant.
    if (Status s = access_.store().setGrant(user.ID.view(), rights.DERECHO.view(), kept); !s)
        return failed("No se pudo grabar los derechos", s);
    return AccessResult::success(handle_);
}

} // namespace vlm
