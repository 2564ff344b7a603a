#include "dictionary/fixed_string.h"
#include "dictionary/records/document.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedString, CutsToItsWidthInCharacters)
{
    struct Case {
        std::string in;
        std::string stored;
    };
    const Case cases[] = {
        { std::string(61, 'x'), std::string(60, 'x') },
        { "SALIDA    ", "SALIDA" },
        { "  con blancos delante", "  con blancos delante" },
        { std::string(59, 'a') + "ÑÑ", std::string(59, 'a') + "Ñ" }, // never half a letter
        { "", "" },
    };
    for (const auto& c : cases) {
        vlm::String<60> s = c.in;
        EXPECT_EQ(s.str(), c.stored) << c.in;
    }
}

TEST(FixedString, ComparesAsIfBlankPadded)
{
    vlm::String<10> tipmov = "SALIDA";
    EXPECT_TRUE(tipmov == "SALIDA");
    EXPECT_TRUE(tipmov == "SALIDA   ");
    EXPECT_FALSE(tipmov == " SALIDA");
    EXPECT_EQ(tipmov.padded(), "SALIDA    ");
    EXPECT_EQ(vlm::String<3>("Ñu").padded(), "Ñu ");
    EXPECT_TRUE(vlm::String<5>("   ").blank());
}

TEST(RecordLayout, YieldsFieldsInOrderWithTheirWidths)
{
    const auto& decl = vlm::FileOf<vlm::Document>::decl;
    ASSERT_EQ(decl.fields.size(), 6u);
    EXPECT_EQ(decl.fields[0].name, "DOCCOD");
    EXPECT_EQ(decl.fields[3].type, vlm::FieldType::Long);
    EXPECT_EQ(decl.keyIndex("keydocumento"), 2);
    EXPECT_EQ(decl.fieldIndex("numero"), 4);

    vlm::Document doc;
    doc.DOCCOD = "BV";
    doc.NUMERO = 7;
    std::vector<int> seen;
    doc.forEachField([&](int index, auto&) { seen.push_back(index); });
    EXPECT_EQ(seen, (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
}

} // namespace
