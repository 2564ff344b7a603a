#include "access_fixture.h"
#include "dictionary/engine/server_admin.h"
#include "shell/access/right_list.h"

#include <cstdlib>

namespace vlm::test {
namespace {

constexpr const char* MainList = "Access|Tablas|Compras|Almacen|Ventas|Caja|Informes|Seguridad|Sistemas|Concesionario|"
                                 "Utilitarios|||||||||||||||||||||";
constexpr const char* BoletasList = "Access|Agregar|Cambiar|Eliminar|Imprimir|Anular";

std::string thirtyTwoNames()
{
    std::string list = "Access";
    for (int n = 1; n < 32; ++n)
        list += "|Derecho " + std::to_string(n);
    return list;
}

// A supervisor, two clerks and a cashier, with grants under three registered right lists.
class RightsMask : public AccessTest {
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        boss = firstSupervisor();
        for (const char* login : { "vendedor", "almacenero", "cajero" })
            addUser(boss, login, 5);
        ASSERT_TRUE(access.setAccess(boss, "Main", MainList).ok);
        ASSERT_TRUE(access.setAccess(boss, "BrowseBoletas", BoletasList).ok);
        ASSERT_TRUE(access.setAccess(boss, "Amplio", thirtyTwoNames()).ok);

        UserAdministration admin(access, boss);
        struct Grant {
            const char* login;
            const char* right;
            std::uint32_t mask;
        };
        const Grant grants[] = {
            { "vendedor", "Main", 1 | 16 }, // the program and "Ventas"
            { "vendedor", "BrowseBoletas", 1 | 2 | 16 }, // open, add, print
            { "almacenero", "Main", 1 | 8 }, // the program and "Almacen"
            { "almacenero", "BrowseBoletas", 2 | 4 }, // names without Access: the window stays shut
            { "cajero", "Main", 0xFFFFFFFF }, // only the eleven named places are kept
            { "cajero", "Amplio", 0x80000001 }, // the last of 32 names
        };
        for (const auto& g : grants) {
            const AccessResult stored = admin.setGrant(g.login, g.right, g.mask);
            ASSERT_TRUE(stored.ok) << stored.message;
        }
    }

    Long boss = 0;
};

TEST_F(RightsMask, EachUserGetsTheMaskGrantedUnderEachRightName)
{
    struct Case {
        const char* login;
        const char* right;
        std::uint32_t mask;
    };
    const Case cases[] = {
        { "vendedor", "Main", 17 },
        { "vendedor", "MAIN", 17 }, // right names compare without regard to case
        { "vendedor", "Main  ", 17 }, // and without the blanks after them, as the store keeps them
        { "vendedor", " Main", 0 }, // but a name that starts otherwise is another name
        { "vendedor", "Mai", 0 },
        { "vendedor", "BrowseBoletas", 19 },
        { "vendedor", "BrowseFacturas", 0 }, // never granted
        { "almacenero", "Main", 9 },
        { "almacenero", "BrowseBoletas", 6 },
        { "cajero", "Main", 0x7FF },
        { "cajero", "Amplio", 0x80000001 },
        { "cajero", "BrowseBoletas", 0 },
    };
    for (const auto& c : cases) {
        const Long handle = signOn(c.login);
        EXPECT_EQ(access.allowed(handle, c.right), c.mask) << c.login << " / " << c.right;
        access.logout(handle);
    }
}

TEST_F(RightsMask, AButtonIsAllowedOnlyWithItsBitAndAccess)
{
    const RightList boletas(BoletasList);
    struct Case {
        const char* login;
        const char* name;
        bool allowed;
    };
    const Case cases[] = {
        { "vendedor", "Agregar", true }, { "vendedor", "Imprimir", true }, { "vendedor", "Cambiar", false },
        { "almacenero", "Agregar", false }, // granted, but the window itself is not
        { "almacenero", "Cambiar", false }, { "cajero", "Agregar", false },
        { "jefe", "Anular", true }, // a supervisor holds every right
    };
    for (const auto& c : cases) {
        const Long handle = c.login == std::string("jefe") ? boss : signOn(c.login);
        EXPECT_EQ(boletas.allows(access.allowed(handle, "BrowseBoletas"), c.name), c.allowed)
            << c.login << " / " << c.name;
    }
}

TEST_F(RightsMask, ASupervisorHoldsEveryRightEvenOfListsNeverRegistered)
{
    EXPECT_EQ(access.allowed(boss, "Main"), 0xFFFFFFFFu);
    EXPECT_EQ(access.allowed(boss, "NuncaRegistrado"), 0xFFFFFFFFu);
}

TEST_F(RightsMask, NobodyIsAllowedAnythingWithoutASignOn)
{
    const Long handle = signOn("vendedor");
    access.logout(handle);
    EXPECT_EQ(access.allowed(handle, "Main"), 0u);
    EXPECT_EQ(access.allowed(0, "Main"), 0u);
    EXPECT_EQ(access.allowed(12345, "Main"), 0u);
}

TEST_F(RightsMask, RegisteringAListNeverGrantsAnything)
{
    const Long clerk = signOn("almacenero");
    // Any user may register a window's list (Ctrl+F8), including a changed list of a known window.
    ASSERT_TRUE(access.setAccess(clerk, "BrowseGuias", "Access|Agregar").ok);
    ASSERT_TRUE(access.setAccess(clerk, "Main", "Access|Tablas|Compras|Almacen|Ventas").ok);
    EXPECT_EQ(access.allowed(clerk, "BrowseGuias"), 0u);
    EXPECT_EQ(access.allowed(clerk, "Main"), 9u);

    std::vector<Derecho> lists;
    ASSERT_TRUE(UserAdministration(access, boss).rightLists(lists).ok);
    std::vector<std::string> names;
    for (const auto& l : lists)
        names.push_back(l.DERECHO.str());
    EXPECT_EQ(names, (std::vector<std::string> { "Amplio", "BrowseBoletas", "BrowseGuias", "Main" }));
    EXPECT_EQ(lists[3].LISTA.str(), "Access|Tablas|Compras|Almacen|Ventas");

    EXPECT_FALSE(access.setAccess(0, "Otra", "Access").ok);
    EXPECT_FALSE(access.setAccess(clerk, "", "Access").ok);
}

TEST_F(RightsMask, AGrantTakesEffectAtTheNextQuestion)
{
    const Long clerk = signOn("almacenero");
    ASSERT_EQ(access.allowed(clerk, "Main"), 9u);
    ASSERT_TRUE(UserAdministration(access, boss).setGrant("almacenero", "Main", 1 | 8 | 64).ok);
    EXPECT_EQ(access.allowed(clerk, "Main"), 73u);
    ASSERT_TRUE(UserAdministration(access, boss).setGrant("almacenero", "Main", 0).ok);
    EXPECT_EQ(access.allowed(clerk, "Main"), 0u);
}

// A server stopped while users work is no right taken away: what was read last still answers, the
// user stays who he was, and a question never answered before is refused saying why, not as a right
// the supervisor must grant. Once the server is back, a grant changed meanwhile counts again.
TEST_F(RightsMask, AStoreOutOfReachIsNoRightTakenAway)
{
    if (!TemporaryInstallation::onServer())
        GTEST_SKIP() << "a server store's case";
    const std::string server = std::getenv("VELMOR_TEST_SERVER");
    const Long clerk = signOn("vendedor");
    ASSERT_EQ(access.allowed(clerk, "BrowseBoletas"), 19u);
    ASSERT_EQ(access.currentName(clerk), "vendedor");

    ASSERT_TRUE(allowConnections(server, installation().database(), false));
    ASSERT_TRUE(endSessions(server, installation().database()));
    EXPECT_EQ(access.allowed(clerk, "BrowseBoletas"), 19u);
    EXPECT_EQ(access.allowed(boss, "Amplio"), 0xFFFFFFFFu);
    EXPECT_EQ(access.currentName(clerk), "vendedor");
    EXPECT_TRUE(access.unreadable().isOk()) << access.unreadable().message;
    EXPECT_EQ(access.allowed(clerk, "Main"), 0u); // never read before: nothing to answer with
    const Status why = access.unreadable();
    EXPECT_FALSE(why.isOk());
    EXPECT_NE(why.message.find(installation().database()), std::string::npos) << why.message;
    EXPECT_NE(why.message.find("vuelva a intentarlo"), std::string::npos) << why.message;

    ASSERT_TRUE(allowConnections(server, installation().database(), true));
    EXPECT_EQ(access.allowed(clerk, "Main"), 17u);
    EXPECT_TRUE(access.unreadable().isOk());
    ASSERT_TRUE(UserAdministration(access, boss).setGrant("vendedor", "BrowseBoletas", 0).ok);
    EXPECT_EQ(access.allowed(clerk, "BrowseBoletas"), 0u);
}

} // namespace
} // namespace vlm::test
