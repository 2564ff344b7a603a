#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/engine/store_file.h"
#include "dictionary/engine/transaction.h"
#include "shell/access/access_store.h"
#include "shell/access/records/login_keyed_layout.h"
#include "shell/access/user_identity.h"

#include <array>

namespace vlm {

namespace {

constexpr std::array<const FileDecl*, 3> StoreFiles { &Usuario_file, &Permiso_file, &Derecho_file };

std::filesystem::path storeFolder()
{
    return dataLocation(Usuario_file.name()).folder;
}

const std::string Restore
    = "un supervisor debe reponerlo desde una copia de seguridad (vea «Archivo de usuarios» en el README).";
const std::string LeftAlone = "No se usará ni se cambiará: " + Restore;

Status refused(const StoreInspection& found)
{
    const std::string file = AccessStore::file().string();
    if (found.state == StoreState::Missing)
        return Status::error(ErrorCode::FileMissing,
            "No existe el archivo de usuarios " + file
                + ". Esta instalación ya está configurada, así que no se tomará como una instalación nueva: " + Restore);
    const ErrorCode code = found.state == StoreState::Foreign ? ErrorCode::LayoutMismatch : ErrorCode::KeysDamaged;
    return Status::error(code, "El archivo de usuarios " + file + " " + found.detail + ". " + LeftAlone);
}

Status unusable(const Status& s)
{
    return Status::error(
        s.code, "El archivo de usuarios " + AccessStore::file().string() + " no se puede usar: " + s.message + ". " + LeftAlone);
}

// Reads a file of the first layout whole and lets go of it, so that it can be removed. `found` tells
// whether the file still has that layout.
template <class R> Status readFirstLayout(std::vector<R>& out, bool& found)
{
    File<R> file;
    Status s = file.open(OpenMode::Shared, false);
    found = s.isOk();
    if (!s)
        return s.code == ErrorCode::LayoutMismatch ? Status::ok() : s;
    file.set();
    while ((s = file.next()))
        out.push_back(file.rec);
    return s.code == ErrorCode::NoMoreRecords ? Status::ok() : s;
}

// Each user of the first layout under an identity of his own, as he was.
Status refileUsers(const std::vector<UsuarioPorLogin>& before, std::vector<Usuario>& after)
{
    File<Usuario> users;
    if (Status s = users.open(); !s)
        return s;
    for (const UsuarioPorLogin& old : before) {
        users.clear();
        users.rec.ID = newUserIdentity();
        users.rec.LOGIN = old.LOGIN;
        users.rec.NOMBRE = old.NOMBRE;
        users.rec.NIVEL = old.NIVEL;
        users.rec.CLAVE = old.CLAVE;
        if (Status s = users.add(); !s)
            return s;
        after.push_back(users.rec);
    }
    return Status::ok();
}

// Each grant under the identity of the user whose login it was filed under. A grant of a login that
// no user has grants nothing and is not carried over.
Status refileGrants(const std::vector<PermisoPorLogin>& before, const std::vector<Usuario>& users)
{
    File<Permiso> grants;
    if (Status s = grants.open(); !s)
        return s;
    for (const PermisoPorLogin& old : before)
        for (const Usuario& user : users)
            if (compareNoCase(user.LOGIN.view(), old.LOGIN.view()) == 0) {
                grants.clear();
                grants.rec.USUARIO = user.ID;
                grants.rec.DERECHO = old.DERECHO;
                grants.rec.MASCARA = old.MASCARA;
                if (Status s = grants.add(); !s)
                    return s;
            }
    return Status::ok();
}

// Brings a store of the first layout to the present one in one transaction, so that it is found either
// as it was or whole in the new layout, and only once: a station that finds it done meanwhile leaves it.
Status upgradeFirstLayout()
{
    File<Derecho> rights; // the same in both layouts: it holds the store for the transaction
    if (Status s = rights.open(OpenMode::Shared, false); !s)
        return s;
    Transaction tx({ &rights });
    if (!tx.started())
        return tx.status();
    std::vector<UsuarioPorLogin> oldUsers;
    std::vector<PermisoPorLogin> oldGrants;
    bool usersOld = false;
    bool grantsOld = false;
    if (Status s = readFirstLayout(oldUsers, usersOld); !s || !usersOld)
        return s;
    if (Status s = readFirstLayout(oldGrants, grantsOld); !s)
        return s;
    if (!grantsOld)
        return Status::error(ErrorCode::LayoutMismatch, "el archivo de permisos no tiene la estructura esperada");
    for (const FileDecl* old : { &UsuarioPorLogin_file, &PermisoPorLogin_file })
        if (Status s = removeFile(*old); !s)
            return s;
    std::vector<Usuario> users;
    if (Status s = refileUsers(oldUsers, users); !s)
        return s;
    if (Status s = refileGrants(oldGrants, users); !s)
        return s;
    return tx.commit();
}

template <class R> Status opensAsDeclared()
{
    File<R> file;
    return file.open(OpenMode::Shared, false);
}

Status bringUpToDate()
{
    Status s = opensAsDeclared<Usuario>();
    if (s.code == ErrorCode::LayoutMismatch)
        s = upgradeFirstLayout();
    for (auto opens : { opensAsDeclared<Usuario>, opensAsDeclared<Permiso>, opensAsDeclared<Derecho> })
        if (s)
            s = opens();
    return s ? s : unusable(s);
}

} // namespace

std::filesystem::path AccessStore::file()
{
    return storeFile(storeFolder());
}

Status AccessStore::open(StoreBirth birth)
{
    const StoreInspection found = inspectStore(storeFolder(), StoreFiles);
    if (found.state == StoreState::Missing && birth == StoreBirth::NewInstallation)
        return createStore(storeFolder(), StoreFiles);
    if (found.state != StoreState::Sound)
        return refused(found);
    return bringUpToDate();
}

} // namespace vlm
