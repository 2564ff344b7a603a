#include "dictionary/engine/file.h"
#include "dictionary/engine/host_path.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/engine/store_file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/std_date.h"
#include "shell/access/access_store.h"
#include "shell/access/records/instalacion_nueva.h"
#include "shell/access/records/login_keyed_layout.h"
#include "shell/access/user_identity.h"

#include <array>

namespace vlm {

namespace {

constexpr std::array<const FileDecl*, 3> StoreFiles { &Usuario_file, &Permiso_file, &Derecho_file };

const std::string Restore
    = "un supervisor debe reponerlo desde una copia de seguridad (vea «Archivo de usuarios» en el README).";
const std::string LeftAlone = "No se usará ni se cambiará: " + Restore;

Status refused(const StoreInspection& found)
{
    const std::string file = AccessStore::name();
    if (found.state == StoreState::Missing)
        return Status::error(ErrorCode::FileMissing,
            "No existe el archivo de usuarios " + file
                + ". Esta instalación ya está configurada, así que no se tomará como una instalación nueva: "
                + Restore);
    // Nothing is known of a store its server does not answer for: it is not called damaged.
    if (found.state == StoreState::Unreachable)
        return Status::error(
            ErrorCode::FileSystemError, "No se puede leer el archivo de usuarios " + file + ": " + found.detail);
    const ErrorCode code = found.state == StoreState::Foreign ? ErrorCode::LayoutMismatch : ErrorCode::KeysDamaged;
    return Status::error(code, "El archivo de usuarios " + file + " " + found.detail + ". " + LeftAlone);
}

Status unusable(const Status& s)
{
    return Status::error(
        s.code, "El archivo de usuarios " + AccessStore::name() + " no se puede usar: " + s.message + ". " + LeftAlone);
}

// Refused as an empty store is: a store without users that no installation awaits a first supervisor
// for was emptied or brought from elsewhere, and the first to sign on must not become its supervisor.
Status withoutUsers()
{
    return Status::error(ErrorCode::KeysDamaged,
        "El archivo de usuarios " + AccessStore::name() + " no tiene ningún usuario y esta instalación no espera a su "
            + "primer supervisor. " + LeftAlone);
}

// Whether the installation holds its mark that it awaits the first supervisor.
Status installationMarked(bool& marked)
{
    marked = false;
    File<InstalacionNueva> mark;
    Status s = mark.open(OpenMode::Shared, false);
    if (s.code == ErrorCode::FileMissing)
        return Status::ok();
    if (!s)
        return s;
    mark.set();
    s = mark.next();
    marked = s.isOk();
    return marked || s.code == ErrorCode::NoMoreRecords ? Status::ok() : s;
}

// Takes every mark out inside the caller's transaction. A store whose installation holds none does
// not await a first supervisor.
Status takeMarkAway(File<InstalacionNueva>& mark)
{
    if (!mark.isOpen())
        return withoutUsers();
    bool any = false;
    mark.set();
    Status s;
    while ((s = mark.next())) {
        any = true;
        if (s = mark.remove(); !s)
            return s;
    }
    if (s.code != ErrorCode::NoMoreRecords)
        return s;
    return any ? Status::ok() : withoutUsers();
}

// Marks the installation as awaiting its first supervisor while the store holds no user.
Status awaitFirstSupervisor()
{
    bool any = false;
    bool marked = false;
    if (Status s = AccessStore().anyUser(any); !s || any)
        return s;
    if (Status s = installationMarked(marked); !s || marked)
        return s;
    File<InstalacionNueva> mark;
    if (Status s = mark.open(); !s)
        return s;
    mark.clear();
    mark.rec.INSTALADA = momentNow();
    return mark.add();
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
    return storeFile(dataLocation(Usuario_file.name()).folder);
}

std::string AccessStore::name()
{
    return storeNameOf(Usuario_file);
}

std::vector<const FileDecl*> AccessStore::firmFiles()
{
    std::vector<const FileDecl*> files(StoreFiles.begin(), StoreFiles.end());
    files.push_back(&InstalacionNueva_file);
    return files;
}

Status AccessStore::open(StoreBirth birth)
{
    const StoreInspection found = inspectStore(StoreFiles);
    if (found.state == StoreState::Missing && birth == StoreBirth::NewInstallation) {
        Status s = createStore(StoreFiles);
        return s ? awaitFirstSupervisor() : s;
    }
    if (found.state != StoreState::Sound)
        return refused(found);
    if (Status s = bringUpToDate(); !s)
        return s;
    // Nothing is configured yet, so nothing of the firm's is at stake: a store made by an
    // installation interrupted before its mark was written awaits its first supervisor too.
    if (birth == StoreBirth::NewInstallation)
        return awaitFirstSupervisor();
    bool awaits = false;
    return AccessStore().awaitsFirstSupervisor(awaits);
}

Status AccessStore::awaitsFirstSupervisor(bool& awaits)
{
    awaits = false;
    bool any = false;
    if (Status s = anyUser(any); !s || any)
        return s;
    bool marked = false;
    if (Status s = installationMarked(marked); !s)
        return unusable(s);
    if (!marked)
        return withoutUsers();
    awaits = true;
    return Status::ok();
}

Status AccessStore::addFirstUser(Usuario& user, bool& added)
{
    added = false;
    File<Usuario> users;
    if (Status s = users.open(OpenMode::Shared, false); !s)
        return s;
    File<InstalacionNueva> mark;
    if (Status s = mark.open(OpenMode::Shared, false); !s && s.code != ErrorCode::FileMissing)
        return s;
    // The mark's store commits first: a failure between the two leaves neither the mark nor a user,
    // which is refused, never a store that makes a supervisor again. Two stations starting for the
    // first time at once take turns here, and the second finds the first one's supervisor.
    std::vector<FileHandle*> files;
    if (mark.isOpen())
        files.push_back(&mark);
    files.push_back(&users);
    Transaction tx(files);
    if (!tx.started())
        return tx.status();
    users.set();
    Status s = users.next();
    if (s)
        return Status::ok();
    if (s.code != ErrorCode::NoMoreRecords)
        return s;
    if (s = takeMarkAway(mark); !s)
        return s;
    user.ID = newUserIdentity();
    users.rec = user;
    if (s = users.add(); !s)
        return s;
    if (s = tx.commit(); !s)
        return s;
    added = true;
    return s;
}

} // namespace vlm
