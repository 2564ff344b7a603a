#include "shell/access/right_list.h"

#include <gtest/gtest.h>

namespace {

const vlm::RightList boletas{
    "Access|Agregar|Cambiar|Eliminar|Imprimir|Anular|Agrega Det|Cambia Det|Elimina Det"};

TEST(RightList, TheNthNameAfterAccessIsBitN)
{
    struct Case { const char* name; std::uint32_t value; };
    const Case cases[] = {
        {"Access", 1}, {"Agregar", 2}, {"Cambiar", 4}, {"Eliminar", 8},
        {"Imprimir", 16}, {"Elimina Det", 256}, {"Consultar", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boletas.bitValue(c.name), c.value) << c.name;
}

TEST(RightList, AButtonNeedsItsBitAndAccess)
{
    EXPECT_TRUE(boletas.allows(1 | 2, "Agregar"));
    EXPECT_FALSE(boletas.allows(2, "Agregar"));      // no Access: nothing opens
    EXPECT_FALSE(boletas.allows(1 | 4, "Agregar"));
    EXPECT_FALSE(boletas.allows(0xFFFFFFFF, "Consultar"));
}

} // namespace
