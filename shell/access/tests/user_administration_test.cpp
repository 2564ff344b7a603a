/*
 * These tests check who may manage users and grants, and what becomes of a session when its user
 * is changed or removed. Each starts from a signed-on supervisor "jefe", a level 5 user "cajero"
 * and one registered right list, "Main". They act through UserAdministration and then look at the
 * result from the other side, through AccessControl handles, fresh sign-ons or the grants file
 * itself. Handles signed on before a change are kept and asked again after it, which shows that
 * rank and rights follow the stored user and not the moment of sign-on.
 */
#include "access_fixture.h"
#include "dictionary/engine/file.h"

#include <functional>

namespace vlm::test {
namespace {

// Holds the supervisor's handle that the tests administer with; signing on "cajero" is left to the
// tests that need a second session.
class Administration : public AccessTest {
protected:
    // The base set-up comes first, and the supervisor before the rest, since adding a user and
    // registering a right list both go through his handle.
    void SetUp() override
    {
        AccessTest::SetUp();
        boss = firstSupervisor();
        addUser(boss, "cajero", 5);
        // Registers "Main" with three named places, so the full grant is 7 (binary 111). A failed
        // assertion here keeps the test body from running.
        ASSERT_TRUE(access.setAccess(boss, "Main", "Access|Tablas|Compras").ok);
    }

    // Reads the list with the supervisor's own handle, so it works only while "jefe" is still a
    // supervisor. The expected lists put "cajero" before "jefe", although "jefe" was created
    // first.
    std::vector<std::string> logins()
    {
        std::vector<Usuario> users;
        EXPECT_TRUE(UserAdministration(access, boss).users(users).ok);
        std::vector<std::string> out;
        for (const auto& u : users)
            out.push_back(u.LOGIN.str());
        return out;
    }

    // Set by SetUp; 0 until the supervisor has been created.
    Long boss = 0;
};

// Runs every administrative call with a clerk's handle, then checks that none of them left a
// trace.
TEST_F(Administration, OnlyASupervisorGetsThrough)
{
    const Long clerk = signOn("cajero");
    UserAdministration admin(access, clerk);
    std::vector<Usuario> users;
    std::vector<Derecho> lists;
    std::uint32_t mask = 0;
    // The lambdas share the variables above by reference, so the users list can be checked for
    // leaks after the loop.
    const std::pair<const char*, std::function<AccessResult()>> operations[] = {
        { "list", [&] { return admin.users(users); } },
        { "add", [&] { return admin.addUser("nuevo", "", 1, "clave nueva", "clave nueva"); } },
        { "change", [&] { return admin.changeUser("cajero", "", 1, "", ""); } },
        { "remove", [&] { return admin.removeUser("jefe"); } },
        { "right lists", [&] { return admin.rightLists(lists); } },
        { "read grant", [&] { return admin.grant("cajero", "Main", mask); } },
        { "grant", [&] { return admin.setGrant("cajero", "Main", 7); } },
    };
    for (const auto& [what, operation] : operations) {
        const AccessResult done = operation();
        EXPECT_FALSE(done.ok) << what;
        // The exact text matters: it shows that the supervisor check refused the call, not some
        // later check of the entries.
        EXPECT_EQ(done.message, "Solo un supervisor puede administrar los usuarios y sus derechos.") << what;
    }
    EXPECT_TRUE(users.empty());
    EXPECT_EQ(logins(), (std::vector<std::string> { "cajero", "jefe" }));
    // Still 5 and not the 1 that the refused change asked for; likewise the refused grant of 7
    // leaves 0 below.
    EXPECT_EQ(access.currentLevel(clerk), 5);
    EXPECT_EQ(access.allowed(clerk, "Main"), 0u);

    // A supervisor who is no longer one loses the right at once.
    addUser(boss, "segundo", SupervisorLevel);
    const Long second = signOn("segundo");
    ASSERT_TRUE(UserAdministration(access, second).mayAdminister().ok);
    ASSERT_TRUE(UserAdministration(access, boss).changeUser("segundo", "", 3, "", "").ok);
    // The sign-on is the same one that passed two lines above; only the stored level has changed
    // in between, to 3.
    EXPECT_FALSE(UserAdministration(access, second).mayAdminister().ok);
}

// Every case breaks one rule and keeps the others, so the message tells which check refused it.
TEST_F(Administration, AddingChecksTheEntries)
{
    UserAdministration admin(access, boss);
    struct Case {
        const char* what;
        const char* login;
        Long level;
        const char* password;
        const char* repeated;
        const char* says;
    };
    // The texts in the last column may be fragments, because the messages are searched and not
    // compared whole. Levels 0 and 10 lie just outside what is accepted.
    const Case cases[] = {
        { "taken login in other case", "CAJERO", 5, "clave nueva", "clave nueva", "Ya existe el usuario CAJERO." },
        { "empty login", "", 5, "clave nueva", "clave nueva", "Ingrese el nombre de usuario." },
        { "level 0", "nuevo", 0, "clave nueva", "clave nueva", "El nivel debe estar entre 1" },
        { "level 10", "nuevo", 10, "clave nueva", "clave nueva", "El nivel debe estar entre 1" },
        { "no password", "nuevo", 5, "", "", "Ingrese la contraseña." },
        { "different twice", "nuevo", 5, "clave nueva", "clave vieja", "no coinciden" },
    };
    for (const auto& c : cases) {
        const AccessResult added = admin.addUser(c.login, "", c.level, c.password, c.repeated);
        EXPECT_FALSE(added.ok) << c.what;
        EXPECT_NE(added.message.find(c.says), std::string::npos) << c.what << ": " << added.message;
    }
    EXPECT_EQ(logins(), (std::vector<std::string> { "cajero", "jefe" }));
}

// Two empty password fields mean "leave it alone", so the clerk still signs on with the password
// he was created with.
TEST_F(Administration, AChangeWithoutPasswordKeepsTheOldOne)
{
    UserAdministration admin(access, boss);
    ASSERT_TRUE(admin.changeUser("Cajero", "María Quispe", 3, "", "").ok);
    const Long clerk = signOn("cajero");
    EXPECT_EQ(access.currentName(clerk), "María Quispe");
    EXPECT_EQ(access.currentLevel(clerk), 3);

    ASSERT_TRUE(admin.changeUser("cajero", "María Quispe", 3, "clave cambiada", "clave cambiada").ok);
    EXPECT_FALSE(access.signOn("cajero", "clave secreta").ok);
    EXPECT_TRUE(access.signOn("cajero", "clave cambiada").ok);
    // One filled field already counts as a password change, and an empty repetition does not match
    // it.
    EXPECT_FALSE(admin.changeUser("cajero", "", 3, "clave cambiada", "").ok);
    // An unknown login is refused; a change never creates a user.
    EXPECT_FALSE(admin.changeUser("nadie", "", 3, "", "").ok);
}

// Demoting a supervisor is refused while he is the only one and allowed as soon as another exists,
// even when he demotes himself.
TEST_F(Administration, TheLastSupervisorStays)
{
    UserAdministration admin(access, boss);
    const AccessResult demoted = admin.changeUser("jefe", "", 2, "", "");
    EXPECT_FALSE(demoted.ok);
    EXPECT_EQ(demoted.message, "Debe quedar al menos un usuario supervisor.");
    EXPECT_FALSE(admin.removeUser("jefe").ok); // nor may anybody remove himself
    EXPECT_TRUE(access.isSupervisor(boss));

    addUser(boss, "segundo", SupervisorLevel);
    // Allowed because "jefe" remains. It also leaves him the only supervisor again, which is why
    // "tercero" is added before his own demotion.
    EXPECT_TRUE(admin.changeUser("segundo", "", 4, "", "").ok);
    addUser(boss, "tercero", SupervisorLevel);
    EXPECT_TRUE(admin.changeUser("jefe", "", 2, "", "").ok); // another supervisor remains
    EXPECT_FALSE(access.isSupervisor(boss));
}

// The clerk stays signed on across the removal, so the same handle is asked for the same right
// before (7) and after (0).
TEST_F(Administration, ARemovedUserTakesHisGrantsAlong)
{
    UserAdministration admin(access, boss);
    ASSERT_TRUE(admin.setGrant("cajero", "Main", 7).ok);
    const Long clerk = signOn("cajero");
    ASSERT_EQ(access.allowed(clerk, "Main"), 7u);

    ASSERT_TRUE(admin.removeUser("CAJERO").ok);
    EXPECT_EQ(logins(), (std::vector<std::string> { "jefe" }));
    EXPECT_EQ(access.allowed(clerk, "Main"), 0u); // signed on, but no longer a user
    EXPECT_FALSE(access.signOn("cajero", "clave secreta").ok);

    // A new user of the same login starts with nothing.
    addUser(boss, "cajero", 5);
    EXPECT_EQ(access.allowed(signOn("cajero"), "Main"), 0u);
}

// A user's sign-on and grants belong to him, not to his login: a new user under a removed login starts
// with nothing, and the removed user's session gets nothing of the newcomer.
TEST_F(Administration, ANewUserUnderARemovedLoginIsSomebodyElse)
{
    UserAdministration admin(access, boss);
    ASSERT_TRUE(access.setAccess(boss, "BrowseLinea", "Access|Agregar|Cambiar").ok);
    ASSERT_TRUE(admin.setGrant("cajero", "Main", 7).ok);
    ASSERT_TRUE(admin.setGrant("cajero", "BrowseLinea", 3).ok);
    const Long removed = signOn("cajero");
    // Only two places were named for this list after Access is counted in: bits 1 and 2 of the
    // mask 3 are both granted here, while Agregar and Cambiar fill the list.
    ASSERT_EQ(access.allowed(removed, "BrowseLinea"), 3u);

    ASSERT_TRUE(admin.removeUser("cajero").ok);
    addUser(boss, "CAJERO", 5, "clave del nuevo");
    const Long newcomer = signOn("cajero", "clave del nuevo");
    for (const char* right : { "Main", "BrowseLinea" }) {
        EXPECT_EQ(access.allowed(removed, right), 0u) << right;
        EXPECT_EQ(access.allowed(newcomer, right), 0u) << right;
    }
    // Starts at a value no grant has, so the 0 checked below must have been written by the call.
    std::uint32_t mask = 99;
    ASSERT_TRUE(admin.grant("cajero", "Main", mask).ok);
    EXPECT_EQ(mask, 0u);

    // What the newcomer is given is his alone.
    ASSERT_TRUE(admin.setGrant("cajero", "Main", 3).ok);
    EXPECT_EQ(access.allowed(newcomer, "Main"), 3u);
    EXPECT_EQ(access.allowed(removed, "Main"), 0u);
    EXPECT_EQ(access.currentLogin(removed), "");
    EXPECT_EQ(access.currentName(removed), "");
    EXPECT_EQ(access.currentLogin(newcomer), "CAJERO");
    // Even the newcomer's correct password does not work through the removed user's handle, though
    // both logins are the same but for case.
    EXPECT_FALSE(access.confirmPassword(removed, "clave del nuevo").ok);
    EXPECT_FALSE(access.changePassword(removed, "clave del nuevo", "clave robada", "clave robada").ok);
    // The refused change above must not have touched the newcomer's password either.
    EXPECT_TRUE(access.signOn("cajero", "clave del nuevo").ok);

    // The removed user's grants left the store with him.
    File<Permiso> grants;
    ASSERT_TRUE(grants.open().isOk());
    // Counts the records of the grants file directly. The removed user had two grants and the
    // newcomer has one, so anything left behind would make the count 2 or 3.
    grants.set();
    std::size_t left = 0;
    while (grants.next())
        ++left;
    EXPECT_EQ(left, 1u); // the newcomer's one
}

// A user removed while signed on keeps his handle but nothing it opened: no right, no administration,
// no password of his own to change or to unlock with.
TEST_F(Administration, ARemovedSupervisorStillSignedOnIsRefusedEverything)
{
    addUser(boss, "segundo", SupervisorLevel, "clave segunda");
    const Long second = signOn("segundo", "clave segunda");
    // A supervisor has every bit set without having been granted anything.
    ASSERT_EQ(access.allowed(second, "Main"), 0xFFFFFFFFu);
    ASSERT_TRUE(UserAdministration(access, boss).removeUser("segundo").ok);

    // The handle itself stays valid, so each refusal below comes from the missing user and not
    // from a closed session.
    EXPECT_TRUE(access.signedOn(second));
    EXPECT_EQ(access.allowed(second, "Main"), 0u);
    EXPECT_FALSE(access.isSupervisor(second));
    EXPECT_EQ(access.currentLogin(second), "");
    EXPECT_EQ(access.currentLevel(second), 0);
    UserAdministration removed(access, second);
    EXPECT_FALSE(removed.addUser("intruso", "", SupervisorLevel, "clave intrusa", "clave intrusa").ok);
    EXPECT_FALSE(removed.setGrant("cajero", "Main", 7).ok);
    EXPECT_FALSE(removed.removeUser("jefe").ok);
    EXPECT_FALSE(access.confirmPassword(second, "clave segunda").ok);
    EXPECT_FALSE(access.changePassword(second, "clave segunda", "otra clave", "otra clave").ok);
    EXPECT_FALSE(access.signOn("segundo", "clave segunda").ok);
    // Neither "intruso" was added nor "jefe" removed by the refused calls.
    EXPECT_EQ(logins(), (std::vector<std::string> { "cajero", "jefe" }));
    EXPECT_TRUE(access.isSupervisor(boss));
}

// However the login is written, a supervisor cannot take away the last supervisor's rights.
TEST_F(Administration, TheLastSupervisorStaysWhateverWayTheLoginIsWritten)
{
    UserAdministration admin(access, boss);
    // Case and surrounding blanks vary, so a plain comparison of the text with "jefe" would miss
    // all three.
    for (const char* written : { "JEFE", "  jefe  ", "Jefe" }) {
        EXPECT_FALSE(admin.changeUser(written, "", 9, "", "").ok) << written;
        EXPECT_FALSE(admin.removeUser(written).ok) << written;
    }
    EXPECT_TRUE(access.isSupervisor(boss));
    EXPECT_EQ(logins(), (std::vector<std::string> { "cajero", "jefe" }));
}

// Grants need a registered right list and an existing user, and keep only the bits the list gives
// a name to.
TEST_F(Administration, OnlyRegisteredNamesAreGranted)
{
    UserAdministration admin(access, boss);
    const AccessResult unknownList = admin.setGrant("cajero", "BrowseBoletas", 3);
    EXPECT_FALSE(unknownList.ok);
    EXPECT_NE(unknownList.message.find("no está registrada"), std::string::npos) << unknownList.message;
    EXPECT_FALSE(admin.setGrant("nadie", "Main", 3).ok);

    // The list is found as "main" and read back as "Main". Of 0xF0F only the low three bits have
    // names, so 7 is kept and the call still succeeds.
    ASSERT_TRUE(admin.setGrant("cajero", "main", 0xF0F).ok);
    std::uint32_t mask = 0;
    ASSERT_TRUE(admin.grant("cajero", "Main", mask).ok);
    EXPECT_EQ(mask, 7u); // "Access|Tablas|Compras" names three places
}

} // namespace
} // namespace vlm::test
