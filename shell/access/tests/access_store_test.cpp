#include "access_fixture.h"
#include "dictionary/engine/dynamic_record.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/record_ops.h"
#include "dictionary/engine/store_copy.h"
#include "dictionary/engine/store_file.h"
#include "dictionary/firm_copy.h"
#include "dictionary/records/config.h"
#include "dictionary/tests/support/source_folder.h"
#include "shell/access/access_library.h"
#include "shell/access/password_hasher.h"
#include "shell/access/records/login_keyed_layout.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace vlm::test {
namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every record of a file on the server, or why it cannot be read.
std::string serverRows(const FileDecl& decl)
{
    DynamicFile file(decl);
    if (const Status s = file.open(OpenMode::Shared, false); !s)
        return "<" + std::to_string(static_cast<int>(s.code)) + ">";
    std::string rows;
    file.set(-1);
    while (file.next()) {
        for (const FieldValue& value : file.rec.values)
            rows += detail::asText(value) + "|";
        rows += "\n";
    }
    return rows;
}

// Every folder and every file's bytes under the installation's folder and, while the installation names
// a server, every record of its files there: to tell that nothing was written.
std::map<std::string, std::string> everything(const fs::path& folder)
{
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        all[fs::relative(entry.path(), folder).string()]
            = entry.is_regular_file() ? fileBytes(entry.path()) : "<carpeta>";
    if (storeFor(Usuario_file) == StoreKind::Server) {
        std::vector<const FileDecl*> files = AccessStore::firmFiles();
        files.push_back(&Config_file);
        for (const FileDecl* decl : files)
            all["servidor: " + decl->name()] = serverRows(*decl);
    }
    return all;
}

void configure()
{
    File<Config> cfg;
    ASSERT_TRUE(cfg.open().isOk());
    cfg.rec.CFGCIA = "COMERCIAL ANDINA SAC";
    ASSERT_TRUE(cfg.add().isOk());
}

// A store as the program leaves it after some work: a supervisor, a clerk and a grant, every handle
// let go so that it is one file again.
std::string storeInUse()
{
    AccessControl access;
    EXPECT_TRUE(access.openStore(StoreBirth::NewInstallation).isOk());
    const Long boss = access.createFirstSupervisor("jefe", "", "clave del jefe", "clave del jefe").handle;
    UserAdministration admin(access, boss);
    EXPECT_TRUE(admin.addUser("cajero", "María Quispe", 5, "clave secreta", "clave secreta").ok);
    EXPECT_TRUE(access.setAccess(boss, "Main", "Access|Tablas").ok);
    EXPECT_TRUE(admin.setGrant("cajero", "Main", 3).ok);
    return fileBytes(AccessStore::file());
}

// A configured installation whose users were all removed behind the program's back.
void usersEmptied()
{
    storeInUse();
    configure();
    File<Usuario> users;
    ASSERT_TRUE(users.open(OpenMode::Exclusive).isOk());
    const Status emptied = users.empty();
    ASSERT_TRUE(emptied.isOk()) << emptied.message;
}

constexpr std::array<const FileDecl*, 3> StoreFiles { &Usuario_file, &Permiso_file, &Derecho_file };

// The firm's store replaced by the one `velmor --instalar` made in another folder of this machine, where
// nobody signed on yet: over the file here, over the folder's files on the server.
void anotherInstallationsStoreCopiedIn()
{
    storeInUse();
    configure();
    const fs::path firm = pathSettings().currentFolder;
    const char* server = std::getenv("VELMOR_SERVER");
    const std::string firmServer = server ? server : "";
    TemporaryInstallation other(TemporaryInstallation::Where::ThisMachine);
    ASSERT_TRUE(AccessControl().openStore(StoreBirth::NewInstallation).isOk());
    const std::string fresh = fileBytes(AccessStore::file());
    const fs::path otherFolder = pathSettings().currentFolder;
    pathSettings().currentFolder = firm;
    if (other.onServer()) {
        ::setenv("VELMOR_SERVER", firmServer.c_str(), 1);
        for (const FileDecl* decl : StoreFiles)
            ASSERT_TRUE(removeFile(*decl).isOk());
        pathSettings().currentFolder = otherFolder;
        std::ostringstream report;
        const Status copied = copyFiles(StoreFiles, StoreKind::Local, StoreKind::Server, report);
        ASSERT_TRUE(copied.isOk()) << copied.message;
        pathSettings().currentFolder = firm;
    } else {
        writeBytes(AccessStore::file(), fresh);
    }
}

enum class Stores { Both, LocalFile };

struct StoreCase {
    const char* what;
    Stores stores;
    std::function<void()> arrange;
    ErrorCode refusedWith; // None: the store opens
    const char* says; // part of the message, beside the store's name
};

// Only a store that does not exist in a folder that was never configured is a first start. Whatever
// else is found is refused, the message names the store, and not a byte of the installation changes.
TEST(AccessStoreStates, OnlyAMissingStoreOfANewInstallationIsAFirstStart)
{
    const StoreCase cases[] = {
        { "missing, no configuration", Stores::Both, [] {}, ErrorCode::None, "" },
        { "missing, with a configuration", Stores::Both, [] { configure(); }, ErrorCode::FileMissing,
            "ya está configurada" },
        { "a file of it missing", Stores::Both,
            [] {
                storeInUse();
                configure();
                ASSERT_TRUE(removeFile(Usuario_file).isOk());
            },
            ErrorCode::KeysDamaged, "le faltan archivos: Usuarios" },
        { "users emptied", Stores::Both, usersEmptied, ErrorCode::KeysDamaged, "no tiene ningún usuario" },
        { "another installation's store copied in", Stores::Both, anotherInstallationsStoreCopiedIn,
            ErrorCode::KeysDamaged, "no tiene ningún usuario" },
        { "zero bytes", Stores::LocalFile, [] { writeBytes(AccessStore::file(), ""); }, ErrorCode::KeysDamaged,
            "no tiene ningún byte" },
        { "zero bytes, with a configuration", Stores::LocalFile,
            [] {
                configure();
                writeBytes(AccessStore::file(), "");
            },
            ErrorCode::KeysDamaged, "no tiene ningún byte" },
        { "cut in the middle of a record", Stores::LocalFile,
            [] {
                const std::string store = storeInUse();
                writeBytes(AccessStore::file(), store.substr(0, store.find("María Quispe") + 3));
            },
            ErrorCode::KeysDamaged, "está cortado" },
        { "cut at the end of a page", Stores::LocalFile,
            [] {
                const std::string store = storeInUse();
                writeBytes(AccessStore::file(), store.substr(0, store.size() - 4096));
            },
            ErrorCode::KeysDamaged, "está cortado" },
        { "another program's text file", Stores::LocalFile,
            [] { writeBytes(AccessStore::file(), "Esto no es una base de datos\n" + std::string(5000, 'x')); },
            ErrorCode::LayoutMismatch, "no es un archivo de datos del sistema" },
        { "the store of another folder", Stores::LocalFile,
            [] {
                configure();
                writeBytes(AccessStore::file(), fileBytes(storeFile(pathSettings().currentFolder)));
            },
            ErrorCode::LayoutMismatch, "guarda los datos de otro programa" },
    };
    for (const StoreCase& c : cases) {
        if (c.stores == Stores::LocalFile && TemporaryInstallation::onServer())
            continue;
        SCOPED_TRACE(c.what);
        TemporaryInstallation installation;
        c.arrange();
        const auto before = everything(installation.folder());

        const Status opened = ds_CreSec();
        bool firstStart = false;
        if (c.refusedWith == ErrorCode::None) {
            ASSERT_TRUE(opened.isOk()) << opened.message;
            ASSERT_TRUE(accessControl().needsFirstSupervisor(firstStart).isOk());
            EXPECT_TRUE(firstStart);
            continue;
        }
        EXPECT_EQ(opened.code, c.refusedWith) << opened.message;
        EXPECT_NE(opened.message.find(AccessStore::name()), std::string::npos) << opened.message;
        EXPECT_NE(opened.message.find(c.says), std::string::npos) << opened.message;
        EXPECT_NE(opened.message.find("copia de seguridad"), std::string::npos) << opened.message;
        EXPECT_FALSE(accessControl().needsFirstSupervisor(firstStart).isOk());
        EXPECT_FALSE(firstStart);
        EXPECT_FALSE(accessControl().createFirstSupervisor("intruso", "", "clave intrusa", "clave intrusa").ok);
        EXPECT_TRUE(everything(installation.folder()) == before);
    }
}

// A firm that worked on one station takes its users and their rights to the server with its data: the
// same people sign on there with the same passwords and grants, and no station is asked for a first
// supervisor.
TEST(AccessStoreStates, TheCopyToTheServerCarriesTheUsers)
{
    if (!TemporaryInstallation::onServer())
        GTEST_SKIP() << "a copy between this machine and the server";
    TemporaryInstallation installation;
    const std::string server = std::getenv("VELMOR_SERVER");
    ::unsetenv("VELMOR_SERVER");
    storeInUse();
    configure();
    ::setenv("VELMOR_SERVER", server.c_str(), 1);

    std::ostringstream report;
    const Status copied = copyFirmData(StoreKind::Local, StoreKind::Server, report, AccessStore::firmFiles());
    ASSERT_TRUE(copied.isOk()) << copied.message;
    fs::remove_all(installation.accessFolder());
    const Status opened = ds_CreSec();
    ASSERT_TRUE(opened.isOk()) << opened.message;
    bool firstStart = true;
    ASSERT_TRUE(accessControl().needsFirstSupervisor(firstStart).isOk());
    EXPECT_FALSE(firstStart);
    const AccessResult clerk = accessControl().signOn("cajero", "clave secreta");
    ASSERT_TRUE(clerk.ok) << clerk.message;
    EXPECT_EQ(accessControl().allowed(clerk.handle, "Main"), 3u);
    EXPECT_EQ(accessControl().currentName(clerk.handle), "María Quispe");
    EXPECT_TRUE(accessControl().isSupervisor(accessControl().signOn("jefe", "clave del jefe").handle));
}

// A server that does not answer tells nothing of the store: it is not sent to be restored from a backup.
TEST(AccessStoreStates, AServerThatDoesNotAnswerIsNotCalledDamaged)
{
    if (!TemporaryInstallation::onServer())
        GTEST_SKIP() << "a server's answer";
    TemporaryInstallation installation;
    storeInUse();
    ::setenv("VELMOR_SERVER", ("host=" + installation.folder().string() + " dbname=velmor").c_str(), 1);
    EXPECT_EQ(inspectStore(StoreFiles).state, StoreState::Unreachable);
    const Status opened = AccessStore::open(StoreBirth::ExistingInstallation);
    EXPECT_FALSE(opened.isOk());
    EXPECT_NE(opened.message.find("No se puede conectar"), std::string::npos) << opened.message;
    EXPECT_EQ(opened.message.find("copia de seguridad"), std::string::npos) << opened.message;
}

// The users file holds the password hashes and grants: no other account of the machine reads or writes
// it, whether this version made it or an older one left it open to everyone.
TEST(AccessStoreStates, TheUsersFileIsClosedToTheMachinesOtherAccounts)
{
    if (TemporaryInstallation::onServer())
        GTEST_SKIP() << "a file of this machine";
    TemporaryInstallation installation;
    const fs::path users = installation.accessFolder() / "velmor.db";
    const auto others = [](const fs::path& file) { return fs::status(file).permissions() & fs::perms::others_all; };
    {
        AccessControl access;
        ASSERT_TRUE(access.openStore(StoreBirth::NewInstallation).isOk());
        ASSERT_TRUE(access.createFirstSupervisor("jefe", "Jefe", "clave del jefe", "clave del jefe").ok);
        EXPECT_EQ(others(users), fs::perms::none);
        for (const char* beside : { "velmor.db-wal", "velmor.db-shm" }) {
            if (fs::exists(installation.accessFolder() / beside)) {
                EXPECT_EQ(others(installation.accessFolder() / beside), fs::perms::none) << beside;
            }
        }
    }
    fs::permissions(users, fs::perms::others_read | fs::perms::others_write, fs::perm_options::add);
    AccessControl again;
    ASSERT_TRUE(again.openStore(StoreBirth::ExistingInstallation).isOk());
    EXPECT_TRUE(again.signOn("jefe", "clave del jefe").ok);
    EXPECT_EQ(others(users), fs::perms::none);
    EXPECT_EQ(fs::status(users).permissions() & fs::perms::owner_all, fs::perms::owner_read | fs::perms::owner_write);
}

// A store that went missing after it was opened is never made again, empty, by the next operation.
TEST(AccessStoreStates, AStoreRemovedWhileInUseIsNotMadeAgain)
{
    TemporaryInstallation installation;
    AccessControl access;
    ASSERT_TRUE(access.openStore(StoreBirth::NewInstallation).isOk());
    const Long boss = access.createFirstSupervisor("jefe", "", "clave del jefe", "clave del jefe").handle;
    if (installation.onServer())
        for (const FileDecl* decl : StoreFiles)
            ASSERT_TRUE(removeFile(*decl).isOk());
    else
        fs::remove_all(installation.accessFolder());

    EXPECT_EQ(access.allowed(boss, "Main"), 0u);
    bool firstStart = false;
    EXPECT_FALSE(access.needsFirstSupervisor(firstStart).isOk());
    EXPECT_FALSE(access.createFirstSupervisor("intruso", "", "clave intrusa", "clave intrusa").ok);
    EXPECT_FALSE(fs::exists(installation.accessFolder()));
    EXPECT_EQ(inspectStore(StoreFiles).state, StoreState::Missing);
}

// The store as the program kept it before users had identities: users by login, grants under logins.
class FirstLayoutStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(installation.accessFolder());
        addOld("jefe", "Juan Pérez", SupervisorLevel, "clave del jefe");
        addOld("cajero", "María Quispe", 5, "clave secreta");
        addOld("almacenero", "", 3, "otra clave");
        grantOld("jefe", "Main", 0x7FF);
        grantOld("CAJERO", "Main", 1 | 32); // filed in another case than the login
        grantOld("cajero", "BrowseLinea", 7);
        grantOld("nadie", "Main", 1); // left behind by a user removed long ago
        File<Derecho> rights;
        ASSERT_TRUE(rights.open().isOk());
        rights.rec.DERECHO = "Main";
        rights.rec.LISTA = "Access|Tablas|Compras|Almacen|Ventas|Caja";
        ASSERT_TRUE(rights.add().isOk());
    }

    void addOld(const char* login, const char* name, Long level, const char* password)
    {
        File<UsuarioPorLogin> users(creatable(UsuarioPorLogin_file));
        ASSERT_TRUE(users.open().isOk());
        users.rec.LOGIN = login;
        users.rec.NOMBRE = name;
        users.rec.NIVEL = level;
        users.rec.CLAVE = PasswordHasher::hash(password);
        ASSERT_TRUE(users.add().isOk());
        hashes[login] = users.rec.CLAVE.str();
    }

    void grantOld(const char* login, const char* right, Long mask)
    {
        File<PermisoPorLogin> grants(creatable(PermisoPorLogin_file));
        ASSERT_TRUE(grants.open().isOk());
        grants.rec.LOGIN = login;
        grants.rec.DERECHO = right;
        grants.rec.MASCARA = mask;
        ASSERT_TRUE(grants.add().isOk());
    }

    // The declarations of the first layout never make a file; the test makes them as the program did.
    static const FileDecl& creatable(FileDecl decl)
    {
        static std::map<std::string, FileDecl> made;
        decl.attrs |= Create;
        return made.insert_or_assign(std::string(decl.label), decl).first->second;
    }

    std::vector<Usuario> users()
    {
        std::vector<Usuario> out;
        EXPECT_TRUE(AccessStore().users(out).isOk());
        return out;
    }

    TemporaryInstallation installation;
    std::map<std::string, std::string> hashes;
};

TEST_F(FirstLayoutStore, IsUpgradedOnceKeepingEveryUserHashAndGrant)
{
    configure();
    ASSERT_TRUE(ds_CreSec().isOk());
    const std::vector<Usuario> upgraded = users();
    ASSERT_EQ(upgraded.size(), 3u);
    std::set<std::string> identities;
    for (const Usuario& user : upgraded) {
        EXPECT_EQ(user.CLAVE.str(), hashes[user.LOGIN.str()]) << user.LOGIN.str();
        EXPECT_EQ(user.ID.str().size(), 32u);
        identities.insert(user.ID.str());
    }
    EXPECT_EQ(identities.size(), 3u);

    AccessControl& access = accessControl();
    const Long boss = access.signOn("jefe", "clave del jefe").handle;
    const Long clerk = access.signOn("cajero", "clave secreta").handle;
    const Long storeman = access.signOn("almacenero", "otra clave").handle;
    EXPECT_TRUE(access.isSupervisor(boss));
    EXPECT_EQ(access.currentName(clerk), "María Quispe");
    EXPECT_EQ(access.currentLevel(storeman), 3);
    EXPECT_EQ(access.allowed(clerk, "Main"), 33u);
    EXPECT_EQ(access.allowed(clerk, "BrowseLinea"), 7u);
    EXPECT_EQ(access.allowed(storeman, "Main"), 0u);
    Derecho main;
    ASSERT_TRUE(access.store().rightList("Main", main).isOk());
    EXPECT_EQ(main.LISTA.str(), "Access|Tablas|Compras|Almacen|Ventas|Caja");

    // Once: a second start finds the present layout and changes nothing.
    const std::string afterUpgrade = fileBytes(AccessStore::file());
    ASSERT_TRUE(ds_CreSec().isOk());
    EXPECT_TRUE(fileBytes(AccessStore::file()) == afterUpgrade);
    std::set<std::string> again;
    for (const Usuario& user : users())
        again.insert(user.ID.str());
    EXPECT_EQ(again, identities);
}

// The store exactly as the program wrote it before users had identities (a supervisor, a cashier with
// grants on two windows, a storeman with one), brought up to date on its first opening.
TEST(StoreWrittenByLogin, OpensWithEveryUserPasswordAndGrant)
{
    if (TemporaryInstallation::onServer())
        GTEST_SKIP() << "a file of this machine as an older version wrote it";
    TemporaryInstallation installation;
    fs::create_directories(installation.accessFolder());
    fs::copy_file(vlm::testing::sourceFolder(VELMOR_ACCESS_FIXTURES) / "store_by_login.db", AccessStore::file());
    configure();
    const Status opened = ds_CreSec();
    ASSERT_TRUE(opened.isOk()) << opened.message;

    AccessControl& access = accessControl();
    const Long boss = access.signOn("jefe", "clave del jefe").handle;
    const Long cashier = access.signOn("cajero", "clave secreta").handle;
    const Long storeman = access.signOn("almacenero", "otra clave").handle;
    ASSERT_NE(boss * cashier * storeman, 0);
    EXPECT_TRUE(access.isSupervisor(boss));
    EXPECT_EQ(access.currentName(boss), "Juan Pérez");
    EXPECT_EQ(access.currentName(cashier), "María Quispe");
    EXPECT_EQ(access.currentLevel(storeman), 3);
    EXPECT_EQ(access.allowed(cashier, "Main"), 33u);
    EXPECT_EQ(access.allowed(cashier, "BrowseLinea"), 7u);
    EXPECT_EQ(access.allowed(storeman, "Main"), 9u);
    EXPECT_EQ(access.allowed(storeman, "BrowseLinea"), 0u);
    std::vector<Derecho> lists;
    ASSERT_TRUE(access.store().rightLists(lists).isOk());
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].DERECHO.str(), "BrowseLinea");
    EXPECT_EQ(lists[1].LISTA.str(), "Access|Tablas|Compras|Almacen|Ventas|Caja");
}

// A store of the first layout that lost its grants file is refused whole, and left as it was.
TEST_F(FirstLayoutStore, MissingPartIsRefusedAndLeftAsItWas)
{
    configure();
    {
        File<Derecho> rights;
        ASSERT_TRUE(rights.open().isOk());
    }
    ASSERT_TRUE(removeFile(PermisoPorLogin_file).isOk());
    const auto before = everything(installation.folder());
    const Status opened = ds_CreSec();
    EXPECT_FALSE(opened.isOk());
    EXPECT_NE(opened.message.find("le faltan archivos: Permisos"), std::string::npos) << opened.message;
    EXPECT_TRUE(everything(installation.folder()) == before);
}

} // namespace
} // namespace vlm::test
