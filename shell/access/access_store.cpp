/*
 * Reads and writes users, grants and right lists, answering each operation with a Status. Lookups
 * fill the key fields of a file's record buffer and call get; scans step with next until it fails,
 * and the last status tells the end of the file from a real error. Finds, scans and writes on one
 * file share the buffer rec, so a scan loses the record found before it. Changes that must hold
 * together run in a Transaction and reach commit only when the steps before it succeeded.
 */
#include "shell/access/access_store.h"

#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/engine/transaction.h"
#include "shell/access/user_identity.h"
#include "shell/access/user_level.h"

namespace vlm {

namespace {

// UserKey finds by login, IdentityKey by user identity, GrantKey by user and right name, RightKey
// by right name.
constexpr const char* UserKey = "Usuari01";
constexpr const char* IdentityKey = "Usuari02";
constexpr const char* GrantKey = "Permis01";
constexpr const char* RightKey = "Derech01";

Status lastSupervisorRefused()
{
    return Status::error(ErrorCode::AccessDenied, "Debe quedar al menos un usuario supervisor.");
}

// Only AccessStore::open makes the store: a store that went missing afterwards is reported, never made
// again empty in its place.
Status openExisting(FileHandle& file)
{
    return file.open(OpenMode::Shared, false);
}

// A scan ends well only at the end of the file.
Status scanEnd(const Status& last)
{
    return last.code == ErrorCode::NoMoreRecords ? Status::ok() : last;
}

// Refuses a change that would leave no supervisor in the file but the one user.
Status requireAnotherSupervisor(File<Usuario>& users, std::string_view userId)
{
    // The scan moves users.rec, so the caller must find its record again before writing. With ana
    // the only supervisor, a check for ana skips her own record and refuses; a check for luis, a
    // plain user, finds ana and lets the change go on.
    bool another = false;
    users.set(UserKey);
    Status s;
    while ((s = users.next()))
        if (isSupervisorLevel(users.rec.NIVEL) && users.rec.ID != userId)
            another = true;
    if (Status end = scanEnd(s); !end)
        return end;
    return another ? Status::ok() : lastSupervisorRefused();
}

Status findIn(File<Usuario>& users, std::string_view login)
{
    users.clear();
    users.rec.LOGIN = login;
    return users.get(UserKey);
}

Status findById(File<Usuario>& users, std::string_view id)
{
    users.clear();
    users.rec.ID = id;
    return users.get(IdentityKey);
}

Status findIn(File<Permiso>& grants, std::string_view userId, std::string_view rightName)
{
    grants.rec.USUARIO = userId;
    grants.rec.DERECHO = rightName;
    return grants.get(GrantKey);
}

Status findIn(File<Derecho>& rights, std::string_view rightName)
{
    rights.rec.DERECHO = rightName;
    return rights.get(RightKey);
}

// Opens the file and copies out the one record `find` lands on.
template <class R, class Find> Status readOne(R& out, Find find)
{
    File<R> file;
    if (Status s = openExisting(file); !s)
        return s;
    Status s = find(file);
    if (s)
        out = file.rec;
    return s;
}

// Every record of the file in the order of one key.
template <class R> Status readAll(const char* key, std::vector<R>& out)
{
    out.clear();
    File<R> file;
    if (Status s = openExisting(file); !s)
        return s;
    file.set(key);
    Status s;
    // A failure partway leaves the records read so far in out, so the status must be looked at
    // before the list is used.
    while ((s = file.next()))
        out.push_back(file.rec);
    return scanEnd(s);
}

// Adds or rewrites the list unless the store holds it already as it is.
Status putRightList(File<Derecho>& rights, std::string_view rightName, std::string_view list)
{
    Status s = findIn(rights, rightName);
    if (s.code == ErrorCode::KeyNotFound) {
        // The add relies on the right name findIn put in the buffer; only the list is left to
        // fill.
        rights.rec.LISTA = list;
        return rights.add();
    }
    if (!s)
        return s;
    if (rights.rec.LISTA == list)
        return Status::ok();
    rights.rec.LISTA = list;
    return rights.put();
}

} // namespace

Status AccessStore::anyUser(bool& any)
{
    any = false;
    File<Usuario> users;
    if (Status s = openExisting(users); !s)
        return s;
    users.set();
    Status s = users.next();
    any = s.isOk();
    // An empty file is an answer and not an error: ok with any false.
    return any ? Status::ok() : scanEnd(s);
}

Status AccessStore::findUser(std::string_view login, Usuario& user)
{
    return readOne(user, [&](File<Usuario>& users) { return findIn(users, login); });
}

Status AccessStore::findUserById(std::string_view id, Usuario& user)
{
    if (id.empty())
        return Status::error(ErrorCode::KeyNotFound, "El usuario no existe.");
    return readOne(user, [&](File<Usuario>& users) { return findById(users, id); });
}

Status AccessStore::users(std::vector<Usuario>& out)
{
    return readAll(UserKey, out);
}

Status AccessStore::addUser(Usuario& user)
{
    File<Usuario> users;
    if (Status s = openExisting(users); !s)
        return s;
    user.ID = newUserIdentity();
    users.rec = user;
    Status s = users.add();
    if (s.code == ErrorCode::DuplicateKey)
        s.message = "Ya existe el usuario " + user.LOGIN.str() + ".";
    return s;
}

Status AccessStore::putUser(const Usuario& user)
{
    File<Usuario> users;
    if (Status s = openExisting(users); !s)
        return s;
    Transaction tx({ &users });
    if (!tx.started())
        return tx.status();
    // Checked inside the transaction that also writes. A record written with a supervisor level
    // cannot take the last supervisor away, so it skips the scan.
    if (!isSupervisorLevel(user.NIVEL)) {
        if (Status s = requireAnotherSupervisor(users, user.ID.view()); !s)
            return s;
    }
    // The scan above may have moved the buffer, so the user is found here, right before put
    // rewrites the record.
    if (Status s = findById(users, user.ID.view()); !s)
        return s;
    users.rec = user;
    if (Status s = users.put(); !s)
        return s;
    return tx.commit();
}

Status AccessStore::removeUser(std::string_view login)
{
    File<Usuario> users;
    File<Permiso> grants;
    if (Status s = openExisting(users); !s)
        return s;
    if (Status s = openExisting(grants); !s)
        return s;
    Transaction tx({ &users, &grants });
    if (!tx.started())
        return tx.status();
    if (Status s = findIn(users, login); !s)
        return s;
    // Copied out as a string because the scan for another supervisor overwrites users.rec.
    const std::string id = users.rec.ID.str();
    if (Status s = requireAnotherSupervisor(users, id); !s)
        return s;
    if (Status s = findById(users, id); !s)
        return s;
    if (Status s = users.remove(); !s)
        return s;

    // Clearing first leaves the right name blank, so the scan starts at the beginning of this
    // user's grants. Stopping at the first other user works because GrantKey keeps one user's
    // grants together.
    grants.clear();
    grants.rec.USUARIO = id;
    grants.setAtBuffer(GrantKey);
    Status s;
    while ((s = grants.next()) && grants.rec.USUARIO == id)
        if (s = grants.remove(); !s)
            return s;
    // s is ok here when another user's grant ended the loop, and NoMoreRecords when the file did;
    // other codes are real failures and leave before the commit.
    if (!s && s.code != ErrorCode::NoMoreRecords)
        return s;
    return tx.commit();
}

Status AccessStore::grant(std::string_view userId, std::string_view rightName, std::uint32_t& mask)
{
    mask = 0;
    File<Permiso> grants;
    if (Status s = openExisting(grants); !s)
        return s;
    Status s = findIn(grants, userId, rightName);
    if (s)
        mask = static_cast<std::uint32_t>(grants.rec.MASCARA);
    // No grant is a valid answer of 0; AccessControl::allowed counts on this to remember the 0
    // instead of falling back on an older mask.
    return s.code == ErrorCode::KeyNotFound ? Status::ok() : s;
}

Status AccessStore::setGrant(std::string_view userId, std::string_view rightName, std::uint32_t mask)
{
    File<Permiso> grants;
    if (Status s = openExisting(grants); !s)
        return s;
    Status s = findIn(grants, userId, rightName);
    if (s.code == ErrorCode::KeyNotFound) {
        // A zero mask is kept as no record at all: granting 5 adds one, setting 0 afterwards
        // removes it, and setting 0 again does nothing.
        if (mask == 0)
            return Status::ok();
        grants.rec.MASCARA = static_cast<Long>(mask);
        return grants.add();
    }
    if (!s)
        return s;
    if (mask == 0)
        return grants.remove();
    grants.rec.MASCARA = static_cast<Long>(mask);
    return grants.put();
}

Status AccessStore::registerRightList(std::string_view rightName, std::string_view list)
{
    File<Derecho> rights;
    if (Status s = openExisting(rights); !s)
        return s;
    return putRightList(rights, rightName, list);
}

Status AccessStore::registerRightLists(const std::vector<Derecho>& lists)
{
    File<Derecho> rights;
    if (Status s = openExisting(rights); !s)
        return s;
    Transaction tx({ &rights });
    if (!tx.started())
        return tx.status();
    // The first failure returns before the commit, so the lists already written in this batch are
    // not committed.
    for (const Derecho& list : lists)
        if (Status s = putRightList(rights, list.DERECHO.view(), list.LISTA.view()); !s)
            return s;
    return tx.commit();
}

Status AccessStore::rightList(std::string_view rightName, Derecho& out)
{
    return readOne(out, [&](File<Derecho>& rights) { return findIn(rights, rightName); });
}

Status AccessStore::rightLists(std::vector<Derecho>& out)
{
    return readAll(RightKey, out);
}

} // namespace vlm
