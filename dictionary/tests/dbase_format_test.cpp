/*
 * Pins what the dBase layer puts on disk and reads back, down to the byte. The table tests write a
 * file and compare it with bytes assembled by hand, while the codec tests run tables of values
 * through one function at a time, refusals included. Small records declared with the dictionary's
 * own macros serve the file tests and the layout tests. A refusal is checked by its code: BadValue
 * for a value, LayoutMismatch for a declaration or a column spec.
 */
#include "dbase_test_support.h"
#include "dictionary/dbase/dbf_field_codec.h"
#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/dbf_layout.h"
#include "dictionary/dbase/dbf_table.h"
#include "dictionary/fixed_string.h"

#include <gtest/gtest.h>

namespace {

using namespace vlm; // the layouts below name the field types as the dictionary does

using vlm::DbfCode;
using vlm::DbfColumn;

using vlm::testing::expectFileBytes;
using vlm::testing::todayStamp;

// The 32 fixed bytes that open a dBase file. Both lengths are little-endian, so a header of 65
// bytes goes in as 41 00 hexadecimal. The count fills only its lowest byte, enough for the tables
// here. Bytes 1 to 3, the date of last update, stay zero, and the tests hand expectFileBytes the
// day separately.
std::string header(std::uint32_t count, std::uint16_t headerLength, std::uint16_t recordLength, char languageDriver)
{
    std::string bytes(32, '\0');
    bytes[0] = 0x03;
    bytes[4] = static_cast<char>(count);
    bytes[8] = static_cast<char>(headerLength & 0xFF);
    bytes[9] = static_cast<char>(headerLength >> 8);
    bytes[10] = static_cast<char>(recordLength & 0xFF);
    bytes[11] = static_cast<char>(recordLength >> 8);
    bytes[29] = languageDriver;
    return bytes;
}

// One 32-byte column entry: name from byte 0, type at 11, width at 16, decimals at 17. The name
// replaces as many NULs as it has characters, so the entry keeps its length.
std::string descriptor(const std::string& name, char type, int width, int decimals)
{
    std::string bytes(32, '\0');
    bytes.replace(0, name.size(), name);
    bytes[11] = type;
    bytes[16] = static_cast<char>(width);
    bytes[17] = static_cast<char>(decimals);
    return bytes;
}

#define VLM_RATE_FIELDS(X) X(FECHA, Date, "")
VLM_RECORD(DateOnly, VLM_RATE_FIELDS)
inline constexpr vlm::FileDecl DateOnly_file { "DateOnly", "DAT", vlm::FileKind::DBase, vlm::FilePlace::RunTime,
    vlm::Create, "", nullptr, DateOnly::fieldDefs, {} };

using DbaseFormat = vlm::testing::ScratchFolder;

TEST_F(DbaseFormat, EmptyTableWithoutColumnsIs34Bytes)
{
    const std::string before = todayStamp();
    ASSERT_TRUE(vlm::DbfTable::create(file("empty.dbf"), {}, 0x03));
    // 33 is the 32 fixed bytes and the 0D terminator, the record length of 1 is the deletion flag
    // alone, and the 1A end mark is the 34th byte.
    expectFileBytes(bytesOf(file("empty.dbf")), header(0, 33, 1, 0x03) + "\x0D\x1A", before);
}

TEST_F(DbaseFormat, OneDateColumnWithOneRecord)
{
    const std::string before = todayStamp();
    const DateOnly records[] = { DateOnly { vlm::Date { vlm::toStdDate(2024, 3, 15) } } };
    ASSERT_TRUE(vlm::DbfFile<DateOnly>::writeAll(file("fecha.dbf"), DateOnly_file, records));
    // Header 32 + one column 32 + terminator; a record is the deletion flag and eight date characters.
    const std::string expected
        = header(1, 65, 9, 0x03) + descriptor("FECHA", 'D', 8, 0) + "\x0D" + " 20240315" + "\x1A";
    expectFileBytes(bytesOf(file("fecha.dbf")), expected, before);
}

TEST_F(DbaseFormat, StandardDateZeroIsWrittenAsAnEmptyDate)
{
    const DateOnly records[] = { DateOnly {} };
    ASSERT_TRUE(vlm::DbfFile<DateOnly>::writeAll(file("fecha.dbf"), DateOnly_file, records));
    const std::string bytes = bytesOf(file("fecha.dbf"));
    // The header ends at byte 65 (32 + 32 + 1); a blank deletion flag and eight blank date
    // characters make the nine blanks.
    EXPECT_EQ(bytes.substr(65), std::string(9, ' ') + "\x1A");
    auto back = vlm::DbfFile<DateOnly>::readAll(file("fecha.dbf"), DateOnly_file);
    ASSERT_TRUE(back) << back.message();
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ(back->front().FECHA.value, 0);
}

TEST(DbaseNumbers, AreRoundedAndRightAlignedOrRefused)
{
    struct Case {
        double value;
        int width, decimals;
        const char* text; // nullptr when refused
    };
    // Halves round away from zero in the decimal figure, not in its binary form: 2.675 is held
    // slightly below itself yet gives 2.68. Width is judged after rounding, so 9.995 becomes 10.00
    // and needs five places, and -9.5 becomes -10 and needs three. A value that rounds to zero
    // drops its minus sign, as -0.0049 does.
    const Case cases[] = {
        { 3.4567891, 12, 7, "   3.4567891" },
        { 12.5, 4, 0, "  13" }, // an origin number is stored whole, rounded as on paper
        { 2.675, 6, 2, "  2.68" },
        { -1234.5, 10, 2, "  -1234.50" },
        { -0.001, 6, 2, "  0.00" },
        { 0, 19, 8, "         0.00000000" },
        { 9999, 4, 0, "9999" },
        { 10000, 4, 0, nullptr },
        { -999, 4, 0, "-999" },
        { -1000, 4, 0, nullptr },
        { 1e300, 19, 8, nullptr },
        { std::numeric_limits<double>::quiet_NaN(), 12, 2, nullptr },
        // Rounding at the last decimal can carry into a place the column does not have.
        { 9.995, 4, 2, nullptr },
        { 9.995, 5, 2, "10.00" },
        { 99.5, 2, 0, nullptr },
        { -9.5, 2, 0, nullptr },
        { -9.4, 2, 0, "-9" },
        { 0.125, 4, 2, "0.13" },
        { -0.005, 5, 2, "-0.01" },
        { -0.0049, 5, 2, " 0.00" },
        { 1.0000005, 9, 6, " 1.000001" },
        { 3.45678905, 12, 7, "   3.4567891" },
        // The sign takes a place, as dBase counts it.
        { -1, 1, 0, nullptr },
        { 7, 1, 0, "7" },
        { -0.5, 4, 2, nullptr },
        { -0.5, 5, 2, "-0.50" },
        { 1e19, 20, 0, "10000000000000000000" },
        { 1e20, 20, 0, nullptr },
        { std::numeric_limits<double>::infinity(), 19, 8, nullptr },
        { -std::numeric_limits<double>::infinity(), 19, 8, nullptr },
        { std::numeric_limits<double>::denorm_min(), 19, 8, "         0.00000000" },
    };
    for (const Case& c : cases) {
        auto text = vlm::dbfcodec::encodeNumeric(c.value, c.width, c.decimals);
        if (c.text) {
            // ASSERT leaves the test on a refusal, before *text is read from a result that holds
            // no value.
            ASSERT_TRUE(text) << c.value << ": " << text.message();
            EXPECT_EQ(*text, c.text);
        } else {
            EXPECT_EQ(text.code(), DbfCode::BadValue) << c.value;
        }
    }
}

TEST(DbaseNumbers, ReadWhatOtherWritersPutThere)
{
    struct Case {
        std::string_view raw;
        double value;
        bool ok;
    };
    // Leading blanks and trailing NULs are padding, a blank column is 0, and a decimal comma
    // counts as a point. The row with NULs states its length, since a plain literal would end at
    // the first one. Asterisks, which dBase writes for a number too wide for its column, are
    // refused rather than read as 0.
    const Case cases[] = {
        { "   3.4567891", 3.4567891, true },
        { "          ", 0, true },
        { "  -12.50", -12.5, true },
        { "+7", 7, true },
        { "12,25", 12.25, true },
        { std::string_view("  5\0\0", 5), 5, true },
        { "****", 0, false },
        { "1.2.3", 0, false },
        { "12-", 0, false },
        { "abc", 0, false },
        { "-", 0, false },
        { " inf", 0, false },
        { "nan", 0, false },
    };
    for (const Case& c : cases) {
        auto value = vlm::dbfcodec::decodeNumeric(c.raw);
        EXPECT_EQ(value.ok(), c.ok) << c.raw;
        if (c.ok && value) {
            EXPECT_DOUBLE_EQ(*value, c.value) << c.raw;
        }
    }
}

TEST(DbaseDates, ReadEmptyAndValidDatesAndRefuseOthers)
{
    struct Case {
        const char* raw;
        vlm::StdDate date;
        bool ok;
    };
    // Eight digits must name a real day, or the column must be one of the two empty forms. 29
    // February exists in 2024 but not in 2023, 2024-1-1 has eight characters but not eight digits,
    // and 2024011 is one short.
    const Case cases[] = {
        { "20240229", vlm::toStdDate(2024, 2, 29), true },
        { "18010101", 4, true },
        { "        ", 0, true },
        { "00000000", 0, true },
        { "20230229", 0, false },
        { "2024-1-1", 0, false },
        { "2024011", 0, false },
    };
    for (const Case& c : cases) {
        auto date = vlm::dbfcodec::decodeDate(c.raw);
        EXPECT_EQ(date.ok(), c.ok) << c.raw;
        if (c.ok && date) {
            EXPECT_EQ(*date, c.date) << c.raw;
        }
    }
    EXPECT_EQ(*vlm::dbfcodec::encodeDate(vlm::toStdDate(1999, 12, 31)), "19991231");
    // The farthest dates a YYYYMMDD column holds come back as they went; standard date 0 is the empty one.
    for (const vlm::StdDate date : { vlm::StdDate { 0 }, vlm::toStdDate(1, 1, 1), vlm::toStdDate(1800, 12, 28),
             vlm::toStdDate(1900, 2, 28), vlm::toStdDate(2000, 2, 29), vlm::toStdDate(9999, 12, 31) }) {
        // 28 December 1800 is itself count 0, so it goes out as eight blanks. Days before it are
        // negative counts and still real dates: only 0 is empty.
        auto text = vlm::dbfcodec::encodeDate(date);
        ASSERT_TRUE(text) << date;
        auto back = vlm::dbfcodec::decodeDate(*text);
        ASSERT_TRUE(back) << *text;
        EXPECT_EQ(*back, date) << *text;
    }
    EXPECT_EQ(*vlm::dbfcodec::encodeDate(0), "        ");
    // The day before 1 January of year 1 falls in year 0, and year 10000 needs a fifth digit. The
    // largest count lies millions of years past what chrono::year can hold, so a check on the
    // converted year alone could not be relied on.
    EXPECT_EQ(vlm::dbfcodec::encodeDate(vlm::toStdDate(1, 1, 1) - 1).code(), DbfCode::BadValue);
    EXPECT_EQ(vlm::dbfcodec::encodeDate(vlm::toStdDate(10000, 1, 1)).code(), DbfCode::BadValue);
    EXPECT_EQ(vlm::dbfcodec::encodeDate(vlm::toStdDate(12000, 1, 1)).code(), DbfCode::BadValue);
    EXPECT_EQ(vlm::dbfcodec::encodeDate(std::numeric_limits<vlm::StdDate>::max()).code(), DbfCode::BadValue);
}

TEST(DbaseColumnSpecs, ReadTheFormsTheDeclarationsUse)
{
    struct Case {
        const char* external;
        const char* name;
        char type;
        int width, decimals;
    };
    // Point and comma both part width from decimals, and letter case and blanks do not matter.
    // Zeros in the type or width mark what a spec leaves open, as a bare name does.
    const Case good[] = {
        { "CANTIDAD=N(11.3)", "CANTIDAD", 'N', 11, 3 },
        { "STOCK=N(12,3)", "STOCK", 'N', 12, 3 },
        { "CODIGO=N(7.0)", "CODIGO", 'N', 7, 0 },
        { "numero00 = n(4.0)", "NUMERO00", 'N', 4, 0 },
        { "NOMBRE", "NOMBRE", 0, 0, 0 },
        { "FECING=D", "FECING", 'D', 0, 0 },
        { "RAZON=C(60)", "RAZON", 'C', 60, 0 },
    };
    for (const Case& c : good) {
        auto spec = vlm::parseColumnSpec(c.external);
        ASSERT_TRUE(spec) << c.external << ": " << spec.message();
        EXPECT_EQ(spec->name, c.name);
        EXPECT_EQ(spec->type, c.type);
        EXPECT_EQ(spec->width, c.width);
        EXPECT_EQ(spec->decimals, c.decimals);
    }
    // A name written in a spec must fit as it stands: the fourteen characters of NOMBRE_LARGO_X
    // are refused, while a field name without a spec is cut to ten.
    for (const char* bad : { "", "=N(4.0)", "X=N", "X=N(4.0", "X=Q(4)", "X=N(a.b)", "NOMBRE_LARGO_X", "1ABC" })
        EXPECT_EQ(vlm::parseColumnSpec(bad).code(), DbfCode::LayoutMismatch) << bad;
}

#define VLM_EXPORT_FIELDS(X)                                                                                           \
    X(CODIGO, Long, "")                                                                                                \
    X(DESCRIPCION, String<20>, "")                                                                                     \
    X(PRECIO, Real, "")                                                                                                \
    X(STOCK, Real, "STOCK=N(12,3)")                                                                                    \
    X(CANTIDAD, Real, "CANT=N(11.3)")                                                                                  \
    X(MARCA, vlm::Byte, "")                                                                                            \
    X(FECHA, Date, "")
VLM_RECORD(ExportRow, VLM_EXPORT_FIELDS)
inline constexpr vlm::FileDecl ExportRow_file { "ExportRow", "EXR", vlm::FileKind::DBase, vlm::FilePlace::LocalExport,
    vlm::Create | vlm::Oem, "", nullptr, ExportRow::fieldDefs, {} };

TEST(DbaseLayout, DerivesTheColumnsFromTheDeclaration)
{
    auto layout = vlm::DbfLayout::of(ExportRow_file);
    ASSERT_TRUE(layout) << layout.message();
    // Offsets begin at 1, after the deletion flag, and each adds the width before it: 1 + 11 = 12,
    // 12 + 20 = 32, and so on to 77 + 8 = 85, the record length. Changing one width moves every
    // later offset.
    const std::vector<DbfColumn> expected = {
        { "CODIGO", 'N', 11, 0, 1 },
        { "DESCRIPCIO", 'C', 20, 0, 12 }, // a dBase name holds ten characters
        { "PRECIO", 'N', vlm::DbfLayout::RealWidth, vlm::DbfLayout::RealDecimals, 32 },
        { "STOCK", 'N', 12, 3, 51 },
        { "CANT", 'N', 11, 3, 63 },
        { "MARCA", 'N', 3, 0, 74 },
        { "FECHA", 'D', 8, 0, 77 },
    };
    EXPECT_EQ(layout->newHeader().columns, expected);
    EXPECT_EQ(layout->newHeader().recordLength, 85);
    EXPECT_EQ(layout->newHeader().languageDriver, 0x02); // OEM: DOS code page 850
}

// Each record breaks one rule: text declared as a numeric column, two names that are both
// OBSERVACIO once cut to ten characters, and a width of 300, which the one-byte width of a
// descriptor cannot hold.
#define VLM_BAD_FIELDS(X) X(NOMBRE, String<10>, "NOMBRE=N(10.0)")
VLM_RECORD(BadRow, VLM_BAD_FIELDS)
#define VLM_CLASH_FIELDS(X) X(OBSERVACION1, String<10>, "") X(OBSERVACION2, String<10>, "")
VLM_RECORD(ClashRow, VLM_CLASH_FIELDS)
#define VLM_WIDE_FIELDS(X) X(TEXTO, String<300>, "")
VLM_RECORD(WideRow, VLM_WIDE_FIELDS)

TEST(DbaseLayout, RefusesDeclarationsNoDbaseTableCanHold)
{
    const vlm::FileDecl decls[] = {
        { "Bad", "BAD", vlm::FileKind::DBase, vlm::FilePlace::RunTime, 0, "", nullptr, BadRow::fieldDefs, {} },
        { "Clash", "CLA", vlm::FileKind::DBase, vlm::FilePlace::RunTime, 0, "", nullptr, ClashRow::fieldDefs, {} },
        { "Wide", "WID", vlm::FileKind::DBase, vlm::FilePlace::RunTime, 0, "", nullptr, WideRow::fieldDefs, {} },
        { "Text", "TXT", vlm::FileKind::Text, vlm::FilePlace::RunTime, 0, "", nullptr, WideRow::fieldDefs, {} },
    };
    for (const auto& decl : decls) {
        auto layout = vlm::DbfLayout::of(decl);
        EXPECT_EQ(layout.code(), DbfCode::LayoutMismatch) << decl.label;
        EXPECT_NE(layout.message().find(decl.label), std::string::npos) << layout.message();
    }
}

// Every byte the other program can store in a text column reads as one character and is written back as
// the same byte, so rewriting a record never changes text nobody touched. NUL (padding) reads as a blank;
// the five bytes the Windows set leaves undefined are the only ones that cannot come back.
TEST(DbaseCodePages, EveryDefinedByteComesBackAsItWent)
{
    for (const vlm::CodePage page : { vlm::CodePage::Dos850, vlm::CodePage::Windows1252 }) {
        for (int byte = 1; byte < 256; ++byte) {
            const std::string raw(1, static_cast<char>(byte));
            const std::string text = vlm::decodeText(raw, page);
            // Characters are counted, not bytes, because one decoded character may take several
            // bytes.
            EXPECT_EQ(vlm::characterCount(text), 1u) << "byte " << byte;
            const bool undefined = page == vlm::CodePage::Windows1252
                && (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D);
            EXPECT_EQ(vlm::encodeFixedText(text, page, 1), undefined ? "?" : raw)
                << "byte " << byte << (page == vlm::CodePage::Dos850 ? " (850)" : " (1252)");
        }
        EXPECT_EQ(vlm::decodeText(std::string(1, '\0'), page), " ");
    }
    // Three characters go into four places, so a blank fills the last. Page 850 has no euro sign
    // and gives a question mark; 1252 holds it at 80 hexadecimal.
    EXPECT_EQ(vlm::encodeFixedText("ñá€", vlm::CodePage::Dos850, 4), "\xA4\xA0? ");
    EXPECT_EQ(vlm::encodeFixedText("ñá€", vlm::CodePage::Windows1252, 4), "\xF1\xE1\x80 ");
}

} // namespace
