/*
 * Runs the life of a user against a temporary store: the first supervisor, sign-on, change of user
 * and of password, unlocking and sign-off. A successful sign-on gives a handle, and the later
 * questions about the user are asked with that handle. The FirstStart tests begin before there is
 * a user, while the SignOn tests begin with one supervisor whose handle is in boss. Two tests also
 * open the user file directly, to look at the stored hash or to spoil it. The damaged store has a
 * test without a fixture, because its file must be bad before the store is opened.
 */
#include "access_fixture.h"
#include "dictionary/engine/file.h"
#include "shell/access/password_hasher.h"

#include <fstream>
#include <iterator>

namespace vlm::test {
namespace {

namespace fs = std::filesystem;

// Every byte the access store keeps on disk, its journal included.
std::string storeBytes(const fs::path& folder)
{
    std::string all;
    // The walk has no fixed order and the files are joined with nothing between them, so the
    // result serves to search for a text, not to compare two stores.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            all += fileBytes(entry.path());
    return all;
}

using FirstStart = AccessTest;

TEST_F(FirstStart, TheFirstSignOnMakesTheFirstSupervisor)
{
    // Starts as the opposite of the expected answer, so a call that left it untouched would fail
    // the test. The answer comes back here, and the returned status only says whether the store
    // could be read.
    bool needed = false;
    ASSERT_TRUE(access.needsFirstSupervisor(needed));
    ASSERT_TRUE(needed);

    // The blanks around the login are dropped, and it is kept as "jefe".
    const AccessResult made = access.createFirstSupervisor("  jefe ", "Juan Pérez", "clave del jefe", "clave del jefe");
    ASSERT_TRUE(made.ok) << made.message;
    EXPECT_NE(made.handle, 0);
    EXPECT_EQ(access.currentLogin(made.handle), "jefe");
    EXPECT_EQ(access.currentName(made.handle), "Juan Pérez");
    EXPECT_EQ(access.currentLevel(made.handle), SupervisorLevel);
    EXPECT_TRUE(access.isSupervisor(made.handle));

    ASSERT_TRUE(access.needsFirstSupervisor(needed));
    EXPECT_FALSE(needed);
    // The entries are good in themselves, so the refusal comes from the supervisor already there.
    // The sign-on after it shows that no user was left behind.
    const AccessResult again = access.createFirstSupervisor("intruso", "", "otra clave", "otra clave");
    EXPECT_FALSE(again.ok);
    EXPECT_FALSE(access.signOn("intruso", "otra clave").ok);
    EXPECT_TRUE(access.signOn("JEFE", "clave del jefe").ok); // the login in any case
}

TEST_F(FirstStart, BadEntriesMakeNoUser)
{
    struct Case {
        const char* what;
        const char* login;
        const char* password;
        const char* repeated;
        const char* says;
    };
    // Each entry breaks one rule. "abcdefghijklmnopqrstu" has 21 letters, one over the limit.
    // "ñandú" has 5 characters but 7 bytes in UTF-8, so a check that counted bytes would let it
    // pass the minimum of 6.
    const Case cases[] = {
        { "empty login", "", "clave del jefe", "clave del jefe", "Ingrese el nombre de usuario." },
        { "blank login", "   ", "clave del jefe", "clave del jefe", "Ingrese el nombre de usuario." },
        { "login with a blank", "juan perez", "clave del jefe", "clave del jefe", "solo puede tener" },
        { "login too long", "abcdefghijklmnopqrstu", "clave del jefe", "clave del jefe", "más de 20" },
        { "no password", "jefe", "", "", "Ingrese la contraseña." },
        { "short password", "jefe", "ñandú", "ñandú", "al menos 6" },
        { "typed twice differently", "jefe", "clave del jefe", "clave del jefa", "no coinciden" },
    };
    for (const auto& c : cases) {
        const AccessResult made = access.createFirstSupervisor(c.login, "", c.password, c.repeated);
        EXPECT_FALSE(made.ok) << c.what;
        EXPECT_NE(made.message.find(c.says), std::string::npos) << c.what << ": " << made.message;
        // Declared anew for each case, so a true answer must come from this call. It also shows
        // that the next case still starts without a user.
        bool needed = false;
        ASSERT_TRUE(access.needsFirstSupervisor(needed));
        EXPECT_TRUE(needed) << c.what;
    }
}

TEST_F(FirstStart, ALoginWithSpanishLettersIsAccepted)
{
    const AccessResult made = access.createFirstSupervisor("Muñoz", "", "clave del jefe", "clave del jefe");
    ASSERT_TRUE(made.ok) << made.message;
    EXPECT_EQ(access.currentName(made.handle), "Muñoz"); // without a name, the login stands for it
    // Ñ must match ñ here, so folding only the letters A to Z would not be enough.
    EXPECT_TRUE(access.signOn("MUÑOZ", "clave del jefe").ok);
}

class SignOn : public AccessTest {
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        boss = firstSupervisor("jefe", Password);
    }
    // Has blanks at both ends, capitals, ñ and ú, so a trim, a change of case or a lost accent on
    // the way to the hash shows up as a failed sign-on.
    static constexpr const char* Password = "  Contraseña de Ñandú  ";
    // The supervisor's handle; 0 stands for no sign-on.
    Long boss = 0;
};

TEST_F(SignOn, AWrongPasswordAndAnUnknownLoginAreRefusedAlike)
{
    const AccessResult wrongPassword = access.signOn("jefe", "Contraseña de Ñandu");
    // The password is right for "jefe", so only the login is at fault. Both refusals must read the
    // same, or the message would tell which logins exist.
    const AccessResult unknownLogin = access.signOn("jefa", Password);
    EXPECT_FALSE(wrongPassword.ok);
    EXPECT_FALSE(unknownLogin.ok);
    EXPECT_EQ(wrongPassword.handle, 0);
    EXPECT_EQ(wrongPassword.message, unknownLogin.message);
    EXPECT_EQ(wrongPassword.message, "Usuario o contraseña incorrectos.");
}

TEST_F(SignOn, APasswordKeepsItsAccentsAndBlanks)
{
    struct Case {
        const char* what;
        std::string password;
        bool ok;
    };
    // In the second case CC 83 is the combining tilde and CC 81 the combining acute, so both
    // spellings must become the same text before hashing. The literal is cut before each "a"
    // because a hex escape would take that letter as one more digit.
    const Case cases[] = {
        { "as typed", Password, true },
        { "accents written as letter and mark",
            "  Contrasen\xCC\x83"
            "a de N\xCC\x83"
            "andu\xCC\x81  ",
            true },
        { "without the blanks around", "Contraseña de Ñandú", false },
        { "without the accent", "  Contraseña de Ñandu  ", false },
        { "other case", "  CONTRASEÑA DE ÑANDÚ  ", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(access.signOn("jefe", c.password).ok, c.ok) << c.what;
}

// Lengths count the characters a person typed, however the keyboard encoded them.
TEST_F(SignOn, ANewPasswordIsMeasuredInCharacters)
{
    auto times = [](std::string_view piece, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += piece;
        return out;
    };
    // One ñ of three bytes and two code points. Five of them are 15 bytes and 10 code points but
    // still 5 characters, so they are refused.
    const std::string decomposedEnye = "n\xCC\x83";
    struct Case {
        const char* what;
        std::string password;
        bool ok;
    };
    const Case cases[] = {
        { "six letters", "abcdef", true },
        { "five letters", "abcde", false },
        { "six blanks", "      ", true },
        { "six ñ of two bytes each", times("ñ", 6), true },
        { "five ñ, ten bytes", times("ñ", 5), false },
        { "five ñ typed as letter and mark", times(decomposedEnye, 5), false },
        { "128 ñ", times("ñ", 128), true },
        { "129 letters", times("a", 129), false },
    };
    UserAdministration admin(access, boss);
    int n = 0;
    for (const auto& c : cases) {
        // A new login for each case, so a refusal cannot come from a login already taken.
        const std::string login = "usuario" + std::to_string(++n);
        EXPECT_EQ(admin.addUser(login, "", 5, c.password, c.password).ok, c.ok) << c.what;
        if (c.ok) {
            EXPECT_TRUE(access.signOn(login, c.password).ok) << c.what;
        }
    }
    // Whatever is typed at the sign-on is only compared, never refused for its length.
    const AccessResult huge = access.signOn("jefe", times("x", 100000));
    EXPECT_FALSE(huge.ok);
    EXPECT_EQ(huge.message, "Usuario o contraseña incorrectos.");
}

TEST_F(SignOn, AnEmptyLoginOrPasswordIsAskedFor)
{
    EXPECT_EQ(access.signOn("", Password).message, "Ingrese su usuario.");
    // A login of blanks counts as empty, unlike a password, where blanks are characters like the
    // others.
    EXPECT_EQ(access.signOn("   ", Password).message, "Ingrese su usuario.");
    EXPECT_EQ(access.signOn("jefe", "").message, "Ingrese su contraseña.");
}

TEST_F(SignOn, TheStoreKeepsAHashAndNeverThePassword)
{
    File<Usuario> users;
    ASSERT_TRUE(users.open());
    // The key field is filled first, then get looks the record up by it.
    users.rec.LOGIN = "jefe";
    ASSERT_TRUE(users.get("Usuari01"));
    EXPECT_TRUE(users.rec.CLAVE.str().starts_with("$argon2id$")) << users.rec.CLAVE.str();
    EXPECT_TRUE(PasswordHasher::verify(users.rec.CLAVE.view(), Password));
    users.close();

    if (installation().onServer())
        return; // the server's files are not read as bytes here
    const std::string bytes = storeBytes(installation().accessFolder());
    // Without this, a store with nothing to read would pass the search below.
    ASSERT_FALSE(bytes.empty());
    // The blanks at the ends are left out, so the text is found whether or not they were kept.
    // "Contrase" stops before the ñ and would be found in other encodings too.
    for (const char* secret : { "Contraseña de Ñandú", "Contrase", "de Ñandú" })
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
}

TEST_F(SignOn, EachHashHasItsOwnSalt)
{
    const std::string first = PasswordHasher::hash("misma clave");
    const std::string second = PasswordHasher::hash("misma clave");
    // The salt is part of the hash text, so equal passwords give different texts. Two hashes can
    // therefore not be compared with each other, and a password is checked with verify.
    EXPECT_NE(first, second);
    EXPECT_TRUE(PasswordHasher::verify(first, "misma clave"));
    EXPECT_TRUE(PasswordHasher::verify(second, "misma clave"));
    EXPECT_FALSE(PasswordHasher::verify("no es un hash", "misma clave"));
    EXPECT_FALSE(PasswordHasher::verify("", ""));
}

TEST_F(SignOn, AChangeOfUserKeepsTheHandle)
{
    addUser(boss, "cajero", 5);
    // The handle passes to the cashier. From here boss has level 5 and no longer stands for a
    // supervisor.
    const AccessResult changed = access.changeLogin(boss, "cajero", "clave secreta");
    ASSERT_TRUE(changed.ok) << changed.message;
    EXPECT_EQ(changed.handle, boss);
    EXPECT_EQ(access.currentLogin(boss), "cajero");
    EXPECT_EQ(access.currentLevel(boss), 5);

    // A refused change leaves the user there was.
    EXPECT_FALSE(access.changeLogin(boss, "jefe", "mala clave").ok);
    EXPECT_EQ(access.currentLogin(boss), "cajero");
    // Login and password are right, so it is the missing sign-on that refuses the change.
    EXPECT_FALSE(access.changeLogin(0, "jefe", Password).ok);
}

TEST_F(SignOn, APasswordChangeNeedsTheCurrentOne)
{
    struct Case {
        const char* what;
        const char* current;
        const char* password;
        const char* repeated;
        const char* says;
    };
    const Case cases[] = {
        { "wrong current", "otra", "nueva clave", "nueva clave", "La contraseña actual no es correcta." },
        { "no current", "", "nueva clave", "nueva clave", "La contraseña actual no es correcta." },
        { "different twice", Password, "nueva clave", "nueva llave", "no coinciden" },
        { "too short", Password, "corta", "corta", "al menos 6" },
    };
    for (const auto& c : cases) {
        const AccessResult changed = access.changePassword(boss, c.current, c.password, c.repeated);
        EXPECT_FALSE(changed.ok) << c.what;
        EXPECT_NE(changed.message.find(c.says), std::string::npos) << c.what << ": " << changed.message;
    }
    // The four refusals left the old password in force.
    EXPECT_TRUE(access.signOn("jefe", Password).ok);

    ASSERT_TRUE(access.changePassword(boss, Password, "nueva clave", "nueva clave").ok);
    EXPECT_FALSE(access.signOn("jefe", Password).ok);
    EXPECT_TRUE(access.signOn("jefe", "nueva clave").ok);
    EXPECT_TRUE(access.isSupervisor(boss)); // nothing else of the user changed
}

TEST_F(SignOn, UnlockingTakesTheSignedOnUsersPassword)
{
    addUser(boss, "cajero", 5);
    EXPECT_TRUE(access.confirmPassword(boss, Password).ok);
    EXPECT_FALSE(access.confirmPassword(boss, "clave secreta").ok); // another user's password
    EXPECT_FALSE(access.confirmPassword(boss, "").ok);
}

TEST_F(SignOn, SignOffForgetsTheHandle)
{
    // The same user signed on twice has two handles, and the sign-off ends only the one it is
    // given.
    const Long other = signOn("jefe", Password);
    access.logout(other);
    EXPECT_FALSE(access.signedOn(other));
    EXPECT_EQ(access.currentName(other), "");
    EXPECT_EQ(access.currentLogin(other), "");
    EXPECT_EQ(access.currentLevel(other), 0);
    EXPECT_TRUE(access.signedOn(boss)); // the other sign-on is untouched
    access.logout(0); // the sign-off after a refused sign-on
}

TEST(DamagedStore, IsReportedAndLeftAsItWas)
{
    if (TemporaryInstallation::onServer())
        GTEST_SKIP() << "the bytes of a file of this machine";
    TemporaryInstallation installation;
    fs::create_directories(installation.accessFolder());
    const fs::path store = installation.accessFolder() / "velmor.db";
    const std::string garbage = "Esto no es una base de datos\n" + std::string(5000, 'x');
    {
        // Binary mode keeps the line end as one byte, so the comparison at the end holds on
        // Windows too. The block closes the file, and so writes it out, before the store is
        // opened.
        std::ofstream out(store, std::ios::binary);
        out << garbage;
    }
    AccessControl access;
    // Even when asked for the store of a new installation, opening must not replace a file already
    // there.
    const Status created = access.openStore(StoreBirth::NewInstallation);
    EXPECT_FALSE(created.isOk());
    EXPECT_EQ(created.code, ErrorCode::LayoutMismatch) << created.message;

    // Starts as true, so the call has to clear it even though it fails.
    bool needed = true;
    EXPECT_FALSE(access.needsFirstSupervisor(needed).isOk());
    EXPECT_FALSE(needed); // a store that cannot be read never offers to make a supervisor

    const AccessResult signed_ = access.signOn("jefe", "clave del jefe");
    EXPECT_FALSE(signed_.ok);
    // Not the message of a wrong password: the user learns that the file is at fault and not what
    // he typed.
    EXPECT_NE(signed_.message.find("No se puede leer el archivo de usuarios"), std::string::npos) << signed_.message;
    EXPECT_FALSE(access.createFirstSupervisor("jefe", "", "clave del jefe", "clave del jefe").ok);
    EXPECT_EQ(fileBytes(store), garbage);
}

TEST_F(SignOn, AUserWhoseHashWasDamagedCannotSignOn)
{
    File<Usuario> users;
    ASSERT_TRUE(users.open());
    users.rec.LOGIN = "jefe";
    ASSERT_TRUE(users.get("Usuari01"));
    // Keeps the prefix of a real hash, but what follows cannot be read as one. It counts as a
    // password that does not match, and the sign-on gives the usual refusal.
    users.rec.CLAVE = "$argon2id$v=19$m=8,t=1,p=1$dañado";
    ASSERT_TRUE(users.put());
    users.close();
    const AccessResult signed_ = access.signOn("jefe", Password);
    EXPECT_FALSE(signed_.ok);
    EXPECT_EQ(signed_.message, "Usuario o contraseña incorrectos.");
}

} // namespace
} // namespace vlm::test
