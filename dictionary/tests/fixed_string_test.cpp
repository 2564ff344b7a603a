/*
 * Pins down how fixed-width text is stored, cleaned and compared, then how a record describes its
 * own fields. Each table-driven test assigns or converts one input per row and compares the exact
 * UTF-8 bytes that come back, so a cut inside a character shows up as a mismatch. Widths are
 * counted in characters, not bytes, and the later comparison and padding checks rely on that same
 * count. The tests share no state and need no store, so they run in any order.
 */
#include "dictionary/fixed_string.h"
#include "dictionary/records/document.h"
#include "dictionary/whole_characters.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedString, CutsToItsWidthInCharacters)
{
    struct Case {
        std::string in;
        std::string stored;
    };
    // Trailing blanks are dropped on storing while leading ones stay. In the Ñ row, 59 letters
    // plus one two-byte Ñ give 60 characters in 61 bytes, so a limit in bytes would lose that last
    // letter.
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

// Hostile names at the cut of a STRING(10): whatever a reader sees as one character (a letter and its
// accent, a flag, a skin tone, a joined emoji, a Windows line end) is kept whole or left out whole, and
// an emoji counts as one character.
TEST(FixedString, CutsAtWholeCharacters)
{
    struct Case {
        const char* what;
        std::string in;
        std::string stored;
    };
    // Nine letters leave room for exactly one more character, so whatever follows stands on the
    // cut. An accent takes a place of its own: E and its accent would make eleven, and both go.
    const std::string nine = "ABCDEFGHI";
    std::string smiles;
    // Eleven emoji of four bytes each: the ten that fit are the first 40 bytes.
    for (int i = 0; i < 11; ++i)
        smiles += "\U0001F600";
    const Case cases[] = {
        { "a combining accent after the tenth", nine + "E\u0301Z", nine },
        { "a combining accent on the ninth", "ABCDEFGHE\u0301Z", "ABCDEFGHE\u0301" },
        { "two accents on the tenth", nine + "N\u0303\u0301", nine },
        { "a flag across the cut", nine + "\U0001F1F5\U0001F1EA", nine },
        { "a flag after a flag", "ABCDEFGH\U0001F1F5\U0001F1EA\U0001F1EA\U0001F1F8", "ABCDEFGH\U0001F1F5\U0001F1EA" },
        { "a skin tone", nine + "\U0001F44D\U0001F3FD", nine },
        { "a joined family", "ABCDEFG\U0001F468\u200D\U0001F469\u200D\U0001F467", "ABCDEFG" },
        { "a Windows line end", nine + "\r\n", nine },
        { "eleven emoji", smiles, smiles.substr(0, 10 * 4) },
        { "full-width name with Ñ", "ÑUFLO PÉREZ JOSÉ", "ÑUFLO PÉRE" },
        { "one joined emoji wider than the field",
            "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"
            "\u200D\U0001F468\u200D\U0001F469",
            "" },
    };
    for (const Case& c : cases) {
        vlm::String<10> s = c.in;
        EXPECT_EQ(s.str(), c.stored) << c.what;
        EXPECT_LE(vlm::characterCount(s.str()), 10u) << c.what;
    }
}

// Each control character a name can be given becomes a blank, a Windows line end one blank; letters,
// accents and emoji stay.
TEST(FixedString, ANameKeepsOneLine)
{
    struct Case {
        const char* what;
        std::string in;
        std::string kept;
    };
    // The nul row passes its length, since a plain literal would end at the nul. The last row
    // holds neighbours of the replaced ranges, and Ñ and À, whose second UTF-8 bytes (91 and 80
    // hex) would look like C1 controls to a byte-by-byte check.
    const Case cases[] = {
        { "tab", "ÑUFLO\tPÉREZ", "ÑUFLO PÉREZ" },
        { "line feed", "ÑUFLO\nPÉREZ", "ÑUFLO PÉREZ" },
        { "carriage return", "ÑUFLO\rPÉREZ", "ÑUFLO PÉREZ" },
        { "Windows line end", "ÑUFLO\r\nPÉREZ", "ÑUFLO PÉREZ" },
        { "escape and delete", "A\x1B[2JB\x7F", "A [2JB " },
        { "nul", std::string("A\0B", 3), "A B" },
        { "next line U+0085", "A\u0085B", "A B" },
        { "a C1 control U+009B", "A\u009BB", "A B" },
        { "line separator U+2028", "A\u2028B", "A B" },
        { "paragraph separator U+2029", "A\u2029B", "A B" },
        { "letters beside them", "\u00A0Ñ\u00C0\u2027\u202F\U0001F600", "\u00A0Ñ\u00C0\u2027\u202F\U0001F600" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(vlm::oneLine(c.in), c.kept) << c.what;
}

// Only trailing blanks are ignored; a leading one makes the texts differ. Padding counts
// characters too: "Ñu" is three bytes but still gets one blank to reach width 3.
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
    // Stops the test here on a wrong count, before the fixed indexes below read past the end.
    ASSERT_EQ(decl.fields.size(), 6u);
    EXPECT_EQ(decl.fields[0].name, "DOCCOD");
    EXPECT_EQ(decl.fields[3].type, vlm::FieldType::Long);
    // Key and field names are found whatever their case, and the result is a position counted from
    // 0.
    EXPECT_EQ(decl.keyIndex("keydocumento"), 2);
    EXPECT_EQ(decl.fieldIndex("numero"), 4);

    vlm::Document doc;
    doc.DOCCOD = "BV";
    doc.NUMERO = 7;
    std::vector<int> seen;
    // Fields left unset are visited as well, and the indexes match the positions in the
    // declaration.
    doc.forEachField([&](int index, auto&) { seen.push_back(index); });
    EXPECT_EQ(seen, (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
}

} // namespace
