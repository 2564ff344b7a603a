// The users of a firm on a server, restored from a backup by the very commands the README gives the
// administrator: its backup taken, the users damaged, its restore run, and the users signing on again.

#include "dictionary/engine/server_admin.h"
#include "dictionary/tests/support/source_folder.h"
#include "shell/access/access_control.h"
#include "shell/access/user_administration.h"
#include "shell/access/user_level.h"
#include "temporary_installation.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace vlm::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* BossPassword = "clave del jefe";
constexpr const char* ClerkPassword = "clave de la cajera";
constexpr const char* IntruderPassword = "clave del intruso";
constexpr std::uint32_t ClerkGrant = 3;

// Whether a command line of the README runs one of the server's client programs, alone or after a
// command that prepares its file ("install -m 600 /dev/null velmor.dump && pg_dump ...").
bool runsAServerProgram(const std::string& command)
{
    for (const char* program : { "pg_dump ", "psql ", "pg_restore " })
        if (command.starts_with(program) || command.find(std::string("&& ") + program) != std::string::npos)
            return true;
    return false;
}

// The commands of the README's section on the users file that work on the server's database (its backup,
// and the restore of the users from it), in the order it gives them.
std::vector<std::string> documentedCommands()
{
    const fs::path readme = vlm::testing::sourceFolder("docs").parent_path() / "README.md";
    std::ifstream in(readme);
    std::vector<std::string> commands;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## "))
            inSection = line.starts_with("## Archivo de usuarios");
        if (!inSection || !line.starts_with("    "))
            continue;
        const std::string command = line.substr(4);
        if (runsAServerProgram(command))
            commands.push_back(command);
    }
    return commands;
}

// A command of the README run in `folder` against the test's database, which stands for the README's
// `velmor`, with the test cluster's own programs first on the path. Its output goes to the test's log.
int runDocumented(std::string command, const std::string& database, const fs::path& folder)
{
    const std::string named = "--dbname=velmor";
    for (auto at = command.find(named); at != std::string::npos; at = command.find(named, at + 1))
        command.replace(
            at, named.size(), "--dbname=\"" + onDatabase(std::getenv("VELMOR_TEST_SERVER"), database) + "\"");
    std::string path;
    if (const char* bin = std::getenv("VELMOR_TEST_SERVER_BIN"); bin && *bin)
        path = std::string("PATH='") + bin + "':\"$PATH\" ";
    const std::string shell = "cd '" + folder.string() + "' && " + path + command + " 2>&1";
    std::printf("$ %s\n", command.c_str());
    std::fflush(stdout);
    const int status = std::system(shell.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// A station that starts, works and closes: its server connection is its thread's own and ends with it,
// as a program's ends when it is closed.
void asStation(const std::function<void(AccessControl&)>& work)
{
    std::thread station([&] {
        AccessControl access;
        work(access);
    });
    station.join();
}

Long signedOn(AccessControl& access, const char* login, const char* password)
{
    const AccessResult signed_ = access.signOn(login, password);
    EXPECT_TRUE(signed_.ok) << login << ": " << signed_.message;
    return signed_.handle;
}

// The firm's users as its backup holds them: the supervisor, a clerk with a grant.
void makeUsers(AccessControl& access)
{
    ASSERT_TRUE(access.openStore(StoreBirth::NewInstallation).isOk());
    const AccessResult boss = access.createFirstSupervisor("jefe", "Jefe de Almacén", BossPassword, BossPassword);
    ASSERT_TRUE(boss.ok) << boss.message;
    ASSERT_TRUE(access.setAccess(boss.handle, "BrowseBoletas", "Access|Agregar").ok);
    UserAdministration admin(access, boss.handle);
    ASSERT_TRUE(admin.addUser("cajera", "Cajera Ñañez", 5, ClerkPassword, ClerkPassword).ok);
    ASSERT_TRUE(admin.setGrant("cajera", "BrowseBoletas", ClerkGrant).ok);
}

// Someone who could write in the users' schema made a supervisor of their own, took the supervisor's
// rank away and removed the clerk.
void takeOver(AccessControl& access, const std::string&, const fs::path&)
{
    ASSERT_TRUE(access.openStore(StoreBirth::ExistingInstallation).isOk());
    UserAdministration boss(access, signedOn(access, "jefe", BossPassword));
    ASSERT_TRUE(boss.addUser("intruso", "", SupervisorLevel, IntruderPassword, IntruderPassword).ok);
    UserAdministration intruder(access, signedOn(access, "intruso", IntruderPassword));
    ASSERT_TRUE(intruder.changeUser("jefe", "Jefe de Almacén", 5, "", "").ok);
    ASSERT_TRUE(intruder.removeUser("cajera").ok);
    EXPECT_FALSE(access.isSupervisor(signedOn(access, "jefe", BossPassword)));
}

// The users' schema dropped with everything in it: the station refuses to start.
void dropSchema(AccessControl& access, const std::string& database, const fs::path& folder)
{
    ASSERT_EQ(
        runDocumented("psql --dbname=velmor --quiet --command='DROP SCHEMA \".\\ACCESO\" CASCADE'", database, folder),
        0);
    EXPECT_FALSE(access.openStore(StoreBirth::ExistingInstallation).isOk());
}

// The firm's users as the backup held them, signing on again.
void signOnAsBackedUp(AccessControl& access)
{
    const Status opened = access.openStore(StoreBirth::ExistingInstallation);
    ASSERT_TRUE(opened.isOk()) << opened.message;
    EXPECT_TRUE(access.isSupervisor(signedOn(access, "jefe", BossPassword)));
    const Long clerk = signedOn(access, "cajera", ClerkPassword);
    EXPECT_EQ(access.currentName(clerk), "Cajera Ñañez");
    EXPECT_EQ(access.allowed(clerk, "BrowseBoletas"), ClerkGrant);
    EXPECT_FALSE(access.signOn("intruso", IntruderPassword).ok);
}

TEST(UsersRestore, TheReadmesCommandsBringBackTheBackedUpUsers)
{
    const std::vector<std::string> commands = documentedCommands();
    ASSERT_GE(commands.size(), 2u) << "the README's section on the users file gives no backup and restore";
    ASSERT_NE(commands.front().find("pg_dump "), std::string::npos) << commands.front();

    // The second backup is made over last night's, which a command without a mode of its own left
    // readable by every account: the backup holds every password hash.
    struct Damage {
        const char* what;
        void (*damage)(AccessControl&, const std::string&, const fs::path&);
        bool overAnOpenBackup;
    };
    const Damage damages[] = {
        { "a supervisor added, the first demoted and a clerk removed", takeOver, false },
        { "the users' schema dropped", dropSchema, true },
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        TemporaryInstallation installation;
        ASSERT_FALSE(installation.database().empty()) << "runs on the server store only";
        const fs::path folder = installation.folder();
        asStation(makeUsers);
        if (d.overAnOpenBackup) {
            std::ofstream(folder / "velmor.dump") << "la copia de anoche";
            fs::permissions(folder / "velmor.dump", fs::perms(0644));
        }
        ASSERT_EQ(runDocumented(commands.front(), installation.database(), folder), 0);
        const auto mode = static_cast<unsigned>(fs::status(folder / "velmor.dump").permissions());
        EXPECT_EQ(mode, 0600u) << "the backup's mode is " << std::oct << mode;
        asStation([&](AccessControl& access) { d.damage(access, installation.database(), folder); });
        for (std::size_t i = 1; i < commands.size(); ++i)
            ASSERT_EQ(runDocumented(commands[i], installation.database(), folder), 0);
        asStation(signOnAsBackedUp);
    }
}

} // namespace
} // namespace vlm::test
