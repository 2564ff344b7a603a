/*
 * Checks how a list of names split by "|" turns into bits of a 32-bit mask, with no store and no
 * user involved. The place of a name gives its bit, and a mask held by a user is then asked about
 * one name.
 */
#include "shell/access/right_list.h"

#include <gtest/gtest.h>

namespace {

const vlm::RightList boletas { "Access|Agregar|Cambiar|Eliminar|Imprimir|Anular|Agrega Det|Cambia Det|Elimina Det|||" };

TEST(RightList, TheNthNameAfterAccessIsBitN)
{
    struct Case {
        const char* name;
        std::uint32_t value;
    };
    const Case cases[] = {
        { "Access", 1 }, { "Agregar", 2 }, { "Cambiar", 4 }, { "Eliminar", 8 }, { "Imprimir", 16 },
        { "Elimina Det", 256 }, { "Consultar", 0 }, { "", 0 }, // the empty places at the end are no right
    };
    for (const auto& c : cases)
        EXPECT_EQ(boletas.bitValue(c.name), c.value) << c.name;
}

TEST(RightList, AButtonNeedsItsBitAndAccess)
{
    EXPECT_TRUE(boletas.allows(1 | 2, "Agregar"));
    EXPECT_FALSE(boletas.allows(2, "Agregar")); // no Access: nothing opens
    // Access and Cambiar, 1 + 4 = 5, leave bit 2 clear.
    EXPECT_FALSE(boletas.allows(1 | 4, "Agregar"));
    EXPECT_FALSE(boletas.allows(0xFFFFFFFF, "Consultar"));
    EXPECT_FALSE(boletas.allows(0xFFFFFFFF, ""));
}

TEST(RightList, OnlyNamedPlacesCanBeGranted)
{
    EXPECT_EQ(boletas.namedMask(), 0x1FFu);
    // The empty place still takes bit 1, so Cambiar keeps 4 and the mask is 1 + 4 = 5.
    EXPECT_EQ(vlm::RightList("Access||Cambiar").namedMask(), 0x5u);

    // Access and N1 to N39 make 40 names, eight too many.
    std::string full = "Access";
    for (int n = 1; n < 40; ++n)
        full += "|N" + std::to_string(n);
    const vlm::RightList longest(full);
    EXPECT_EQ(longest.names().size(), vlm::RightList::MaxNames); // names past the 32nd are not kept
    EXPECT_EQ(longest.namedMask(), 0xFFFFFFFFu);
    // N31 is the 32nd name, so its bit is 1 << 31.
    EXPECT_EQ(longest.bitValue("N31"), 0x80000000u);
    EXPECT_EQ(longest.bitValue("N32"), 0u);
}

} // namespace
