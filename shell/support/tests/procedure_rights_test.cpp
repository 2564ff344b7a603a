/*
 * Checks how a procedure's right list is turned into bits, read from the rights service and
 * registered, and which window positions are remembered between openings. The rights tests set a
 * mask in the fake service, call read, and only then ask what is allowed, because the answers come
 * from the mask last read. The position test works on a shared instance, so it clears it before
 * and after.
 */
#include "shell/support/form_positions.h"
#include "shell/support/procedure_rights.h"
#include "shell/support/tests/support_test_kit.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vlm::test {
namespace {

TEST(ProcedureRights, EachNameAfterAccessIsTheNextBit)
{
    FakeRights service;
    ProcedureRights rights("BrowseZona", "Access|Agregar|Cambiar|Eliminar");
    EXPECT_EQ(rights.valueOf("Access"), 1u);
    EXPECT_EQ(rights.valueOf("Agregar"), 2u);
    EXPECT_EQ(rights.valueOf("Cambiar"), 4u);
    EXPECT_EQ(rights.valueOf("Eliminar"), 8u);

    // Mask 5 is 1 + 4, Access and Cambiar, so Agregar (2) and Eliminar (8) are refused.
    service.masks["BrowseZona"] = 1 | 4;
    rights.read();
    EXPECT_TRUE(rights.hasAccess());
    EXPECT_FALSE(rights.allows("Agregar"));
    EXPECT_TRUE(rights.allows("Cambiar"));
    EXPECT_FALSE(rights.allows("Eliminar"));
    // A name that is not in the list throws instead of answering false, so a misspelt right is
    // noticed rather than seen as a refusal.
    EXPECT_THROW(rights.allows("Imprimir"), std::invalid_argument);
}

// The mask of a window already open is read again when another user signs on or a supervisor takes
// "Access" away; the names granted beside it must then open nothing either.
TEST(ProcedureRights, NoNameIsAllowedWithoutAccess)
{
    FakeRights service;
    ProcedureRights rights("BrowseZona", "Access|Agregar|Cambiar|Eliminar");
    service.masks["BrowseZona"] = 1 | 2 | 4 | 8;
    rights.read();
    ASSERT_TRUE(rights.allows("Agregar"));

    // Mask 14 still has the bits of the three actions, but not bit 1, so all four names must be
    // refused.
    service.masks["BrowseZona"] = 2 | 4 | 8;
    rights.read();
    EXPECT_FALSE(rights.hasAccess());
    for (const char* name : { "Access", "Agregar", "Cambiar", "Eliminar" })
        EXPECT_FALSE(rights.allows(name)) << name;
    EXPECT_THROW(rights.allows("Imprimir"), std::invalid_argument); // a wrong name stays a mistake
}

TEST(ProcedureRights, TheRegisteredListAlwaysHoldsThirtyTwoNames)
{
    FakeRights service;
    ProcedureRights("BrowseZona", "Access|Agregar|Cambiar|Eliminar").registerList();
    ProcedureRights("UpdateZona", "Access").registerList();
    ASSERT_EQ(service.registered.size(), 2u);
    EXPECT_EQ(service.registered[0].first, "BrowseZona");
    // Places without a name are kept as empty ones: 3 bars between four names plus 28 give 31
    // bars, and "Access" alone needs all 31.
    EXPECT_EQ(service.registered[0].second, "Access|Agregar|Cambiar|Eliminar" + std::string(28, '|'));
    EXPECT_EQ(service.registered[1].second, "Access" + std::string(31, '|'));
}

TEST(ProcedureRights, AWindowWithoutRightsNeverAsksAndIsAllowedEverything)
{
    FakeRights service;
    // Made without a name or list, it stands for a window that has no rights to check. Its mask
    // reads 0, yet everything is allowed, and neither reading nor registering reaches the service.
    ProcedureRights none;
    EXPECT_EQ(none.read(), 0u);
    EXPECT_TRUE(none.hasAccess());
    EXPECT_TRUE(none.allows("Agregar"));
    none.registerList();
    EXPECT_EQ(service.reads, 0);
    EXPECT_TRUE(service.registered.empty());
}

TEST(ProcedureRights, AMalformedListIsRefused)
{
    // "Access" plus 32 further names makes 33, one more than the 32 bits can hold.
    std::string tooLong = "Access";
    for (int i = 1; i <= 32; ++i)
        tooLong += "|N" + std::to_string(i);
    EXPECT_THROW(ProcedureRights("X", "Agregar|Access"), std::invalid_argument);
    EXPECT_THROW(ProcedureRights("X", tooLong), std::invalid_argument);
    EXPECT_THROW(ProcedureRights("", "Access"), std::invalid_argument);
    // Empty places at the end are accepted; only a list that does not begin with Access, has too
    // many names or comes without a procedure name is refused.
    EXPECT_NO_THROW(ProcedureRights("X", "Access|Agregar||||"));
}

TEST(FormPositions, OnlyTheFormsThatKeepTheirPlaceAreRemembered)
{
    FormPositions& positions = FormPositions::instance();
    positions.forgetAll();
    positions.remember("UPDATECABECERA_BOLETAS", { 40, 30 });
    positions.remember("UPDATEZONA", { 10, 10 });
    // Remembering the same form again replaces the earlier point, so 45, 35 is expected and not
    // 40, 30.
    positions.remember("UPDATECABECERA_BOLETAS", { 45, 35 });
    EXPECT_EQ(positions.position("UPDATECABECERA_BOLETAS"), QPoint(45, 35));
    EXPECT_FALSE(positions.position("UPDATEZONA"));
    EXPECT_FALSE(positions.position("UPDATEBANCO"));
    for (const char* name :
        { "CAMBIACABMOV", "CAMBIADCTACTE", "UPDATEMDH_TC", "UPDATECABOTRAS_COMPRAS", "UPDATEASISTENC" })
        EXPECT_TRUE(FormPositions::keepsPosition(name)) << name;
    // The match is on the exact capital letters: "updatebanco" is refused, and so is an empty
    // name.
    for (const char* name : { "UPDATEZONA", "BROWSEBOLETAS", "updatebanco", "" })
        EXPECT_FALSE(FormPositions::keepsPosition(name)) << name;
    positions.forgetAll();
}

} // namespace
} // namespace vlm::test
