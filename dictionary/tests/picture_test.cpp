/*
 * Checks both directions of a picture: a value written as text, for paper or for the screen, and
 * typed text read back as a value, together with what is refused. The cases sit in tables that
 * expectFormats, expectReads and expectRefused run row by row, building each row's picture through
 * picture(), which reports a malformed one and goes on. Dates and times travel as plain numbers
 * made by toStdDate and toStdTime, so one double column serves them and the figures alike. The
 * reading helpers pin today to 15 June 2026 by default, because two-digit years are resolved
 * against it.
 */
#include "dictionary/picture.h"
#include "dictionary/whole_figures.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// A picture that fails to parse is reported and replaced by `@s1`, so the caller still has an
// object to work with and the remaining rows of its table run. EXPECT is needed here: gtest's
// fatal ASSERT macros return without a value and do not compile in a function that returns one.
vlm::Picture picture(const std::string& text)
{
    const auto parsed = vlm::Picture::parse(text);
    EXPECT_TRUE(parsed.ok()) << text << ": " << parsed.error();
    return parsed.ok() ? *parsed : *vlm::Picture::parse("@s1");
}

// `text` is the complete expected output, padding blanks included, so a row checks the width as
// well as the figure.
struct FormatCase {
    const char* picture;
    double value;
    const char* text;
};

// Taking the array by reference lets N be deduced, so a table can grow without a count to keep. A
// wrong row does not stop the ones after it.
template <std::size_t N> void expectFormats(const FormatCase (&cases)[N])
{
    for (const auto& c : cases)
        EXPECT_EQ(picture(c.picture).format(c.value), c.text) << c.picture << " of " << c.value;
}

// The width counts commas, point and padding: 1234.5 becomes `1,234.50`, eight characters, and
// gets two blanks in `@n10.2`. A figure too long with commas is written without them, and one too
// long even then fills the width with `#`: 12345678.90 needs 11 places. Rounding follows the
// decimal figure, so 2.675 gives 2.68 although its double lies slightly below; -0.004 rounds to
// zero and loses its sign, and NaN is written as zero.
TEST(Picture, WritesNumbersInTheirWidthWithCommaGrouping)
{
    const FormatCase cases[] = {
        { "@n10.2", 1234.5, "  1,234.50" },
        { "@n10.2", 0, "      0.00" },
        { "@n10.2", 2.675, "      2.68" },
        { "@N10.2", 999999.995, "1000000.00" }, // grouped it would not fit; the plain figure does
        { "@n10.2", 12345678.9, "##########" },
        { "@n10.2", -0.004, "      0.00" },
        { "@n10.2", std::numeric_limits<double>::quiet_NaN(), "      0.00" },
        { "@n10.3", 12.5, "    12.500" },
        { "@n13.5", 1.23456789, "      1.23457" },
        { "@n15.2", 1234567.891, "   1,234,567.89" },
        { "@n7", 1234, "  1,234" },
        { "@n4", 2024, "2024" },
        { "@n_9", 4550000, "  4550000" },
    };
    expectFormats(cases);
}

// A trailing sign or a closing parenthesis keeps its column: positive values leave a blank there,
// so the figures stay aligned with negative ones. The sign counts in the width, which is why -1000
// does not fit `@n-4` while -15 does. Halves round away from zero: -0.005 gives -0.01.
TEST(Picture, WritesSignsAsThePictureAsksAndNeverDropsOne)
{
    const FormatCase cases[] = {
        { "@n-12.3", -1234.5, "  -1,234.500" },
        { "@n-12.3", 1234.5, "   1,234.500" },
        { "@N-10.2", -0.005, "     -0.01" },
        { "@n-4", -15, " -15" },
        { "@n-4", -1000, "####" },
        { "@n12.2-", -5, "       5.00-" },
        { "@n12.2-", 5, "       5.00 " },
        { "@n(12.2)", -1234.5, "  (1,234.50)" },
        { "@n(12.2)", 1234.5, "   1,234.50 " },
        // No sign in the picture, yet the value is negative.
        { "@n10.2", -1234.5, " -1,234.50" },
    };
    expectFormats(cases);
}

// Zero fill drops the commas, and a minus takes the place of one zero instead of widening the
// figure: 1234.5 has five leading zeros in `@N012.2` and -1234.5 has four.
TEST(Picture, ZeroFillWritesFixedWidthFigures)
{
    const FormatCase cases[] = {
        { "@N012.2", 1234.5, "000001234.50" },
        { "@N012.2", 0, "000000000.00" },
        { "@N012.2", -1234.5, "-00001234.50" },
        { "@N010.7", 3.25, "03.2500000" },
        { "@N07", 345, "0000345" },
        { "@N03", 5, "005" },
        { "@N03", 1000, "###" },
    };
    expectFormats(cases);
}

// Whether a value is zero is decided on the rounded figure: with three decimals -0.0004 is zero
// and blank, while -0.0005 becomes -0.001 and shows. Blank means an empty text, not one padded to
// the width.
TEST(Picture, BlankWhenZeroAfterRounding)
{
    const FormatCase cases[] = {
        { "@N6.3B", 0, "" },
        { "@N6.3B", 3.25, " 3.250" },
        { "@N-12.3B", 0.0004, "" },
        { "@N-12.3B", -0.0004, "" },
        { "@N-12.3B", -0.0005, "      -0.001" },
        { "@N11.3B", 2, "      2.000" },
        { "@P####PB", 0, "" },
        { "@d06b", 0, "" },
        { "@T04B", 0, "" },
    };
    expectFormats(cases);
}

// The 0 before the format number fills the first part with a zero, so 5 March is `05/03/2024`
// under `@d06b` and `5/03/2024` under `@D6`. The leading `@` may be left out, and day number 0
// gives an empty text even without the `b`.
TEST(Picture, WritesDates)
{
    const double march5 = vlm::toStdDate(2024, 3, 5);
    const double december14 = vlm::toStdDate(2026, 12, 14);
    const FormatCase cases[] = {
        { "@d06b", march5, "05/03/2024" },
        { "@D06B", december14, "14/12/2026" },
        { "d06b", march5, "05/03/2024" },
        { "@D6", march5, "5/03/2024" },
        { "@D05", march5, "05/03/24" },
        { "@D05B", december14, "14/12/26" },
        { "@D01", march5, "03/05/24" },
        { "@D2", december14, "12/14/2026" },
        { "@D4", december14, "December 14, 2026" },
        { "@D4", march5, "March 5, 2024" },
        { "@D8", march5, "5 MAR 2024" },
        { "@D010", march5, "2024/03/05" },
        { "@D12", march5, "20240305" },
        { "@D014", march5, "03/2024" },
        { "@D6", 0, "" }, // 0 is "no date", not 28/12/1800
        { "@D6", 4, "1/01/1801" },
    };
    expectFormats(cases);
}

// Hundredths are dropped, not rounded: 9:05:09.99 is written 09:05:09. In the twelve-hour formats
// hour 0 is written as 12 AM and hour 12 as 12 PM. Value 1 is written as midnight, whereas 0 under
// a `B` picture is blank.
TEST(Picture, WritesTimes)
{
    const double afternoon = vlm::toStdTime(17, 5, 9);
    const double morning = vlm::toStdTime(9, 5, 9, 99);
    const FormatCase cases[] = {
        { "@T04", afternoon, "17:05:09" },
        { "@T04B", morning, "09:05:09" },
        { "@T4", morning, "9:05:09" },
        { "@T03B", afternoon, "05:05PM" },
        { "@T03B", morning, "09:05AM" },
        { "@T6", afternoon, "5:05:09PM" },
        { "@T6", vlm::toStdTime(0, 30, 0), "12:30:00AM" },
        { "@T6", vlm::toStdTime(12, 0, 0), "12:00:00PM" },
        { "@t1", morning, "9:05" },
        { "@T2", morning, "0905" },
        { "@T05", afternoon, "170509" },
        { "@T04", 1, "00:00:00" },
    };
    expectFormats(cases);
}

// Digits fill the places from the right. An unused `#` gives a zero and an unused `<` a blank, so
// 7 is `00-007` in `##-###` and three blanks and a 7 in `<<<#`. The value is rounded to a whole
// number first, 4.6 to 5; a negative one or one with too many digits turns the places into `#`.
TEST(Picture, WritesPatternsDigitByDigit)
{
    const FormatCase cases[] = {
        { "@p####p", 12, "0012" },
        { "@P#######P", 120, "0000120" },
        { "@p###########p", 20100066855, "20100066855" },
        { "@p##-###p", 12345, "12-345" },
        { "@p##-###p", 7, "00-007" },
        { "@pPágina <<<#p", 7, "Página    7" },
        { "@pPágina <<<#p", 1234, "Página 1234" },
        { "@pPágina <<<#p", 0, "Página    0" },
        { "@PPAGINA :  <<<<#P", 42, "PAGINA :     42" },
        { "@p###p", 1000, "###" },
        { "@p####p", -3, "####" },
        { "@p##p", 4.6, "05" },
    };
    expectFormats(cases);
}

// Widths count characters, not bytes, so `Ñ` takes one place and `@s5` keeps all of `ÑANDU`. Text
// given to a numeric picture is formatted as a number when it reads as one and passes through
// unchanged, without padding, when it does not.
TEST(Picture, WritesTextsInTheirCharacterWidth)
{
    EXPECT_EQ(picture("@s5").format("ÑANDU PEREZ"), "ÑANDU");
    EXPECT_EQ(picture("@s10").format("ABC"), "ABC       ");
    EXPECT_EQ(picture("@S2").format(""), "  ");
    EXPECT_EQ(picture("@s3").format(7.0), "7  ");
    EXPECT_EQ(picture("@n10.2").format("1234.5"), "  1,234.50");
    EXPECT_EQ(picture("@n10.2").format("no number"), "no number");
}

// For a format of varying length the width is that of its longest text: 18 for `@D4` is a
// September date with a two-digit day. Accented letters count once, so `Página <<<#` is 11.
TEST(Picture, KnowsItsWidth)
{
    EXPECT_EQ(picture("@n-12.3").width(), 12);
    EXPECT_EQ(picture("@d06b").width(), 10);
    EXPECT_EQ(picture("@D4").width(), 18);
    EXPECT_EQ(picture("@T6").width(), 10);
    EXPECT_EQ(picture("@s40").width(), 40);
    EXPECT_EQ(picture("@p##-###p").width(), 6);
    EXPECT_EQ(picture("@pPágina <<<#p").width(), 11);
}

// A window has no fixed columns: what a paper would print without its separators (or in '#') a
// window shows whole, as far as the picture holds the value at all.
TEST(Picture, OnScreenKeepsTheSeparatorsThePaperDrops)
{
    // Figures that can group lose their left padding too: 1234.5 is `1,234.50` with no blanks
    // before it. The limit is still the plain figure: 9999999.99 fills the ten places of `@n10.2`
    // and may grow to twelve characters, while 12345678.90 does not fit and stays `#`.
    const FormatCase cases[] = {
        { "@n10.2", 9999999.99, "9,999,999.99" },
        { "@n-13.2", -999999999.99, "-999,999,999.99" },
        { "@n10.2", 1234.5, "1,234.50" },
        { "@n10.2", 12345678.9, "##########" }, // beyond what the picture holds
        { "@n4", 2024, "2024" }, // a year: the picture never groups
        { "@n5", 12345, "12,345" },
        { "@n_9", 4550000, "  4550000" }, // a picture without grouping keeps its form
        { "@n07", 345, "0000345" },
        { "@n10.2b", 0, "" },
        { "@d06", 4, "01/01/1801" },
    };
    // expectFormats cannot serve here, since it checks format() and not formatOnScreen().
    for (const auto& c : cases)
        EXPECT_EQ(picture(c.picture).formatOnScreen(c.value), c.text) << c.picture << " of " << c.value;
    EXPECT_EQ(picture("@n10.2").screenWidth(), 12);
    // The widest figure is a positive one, which may use the sign's place for a digit: ten digits,
    // three commas, the point and three decimals make 17.
    EXPECT_EQ(picture("@n-14.3").screenWidth(), 17);
    EXPECT_EQ(picture("@n07").screenWidth(), 7);
    EXPECT_EQ(picture("@n4").screenWidth(), 4);
    EXPECT_EQ(picture("@s40").screenWidth(), 40);
}

TEST(Picture, RefusesMalformedPictures)
{
    // Among these are pictures with a part cut off (`@n10.`, `@p##` without its closing letter), a
    // sign given twice (`@n-10.2-`), leftovers after a complete picture (`@d6x`) and patterns with
    // no digit place (`@p-p`, `@pp`).
    for (const char* bad : { "", "@", "@x10", "@n", "@n3.2", "@n10.", "@n(10.2", "@n-10.2-", "@n10.2.", "@nabc", "@n99",
             "@d", "@d19", "@d0", "@d6x", "@t7", "@s", "@s10b", "@p##", "@p-p", "@pp" }) {
        // Parsed directly because picture() would report the expected refusal as a failure.
        const auto parsed = vlm::Picture::parse(bad);
        EXPECT_FALSE(parsed.ok()) << bad;
        EXPECT_FALSE(parsed.error().empty()) << bad;
    }
}

// `value` counts only in tables given to expectReads; expectRefused does not look at it, so the
// zeros there are filler.
struct ReadCase {
    const char* picture;
    const char* typed;
    double value;
};

// The result is compared exactly, which holds because reading rounds to the picture's decimals:
// `1234.567` under `@n10.2` must equal the literal 1234.57.
template <std::size_t N> void expectReads(const ReadCase (&cases)[N], vlm::StdDate today = vlm::toStdDate(2026, 6, 15))
{
    for (const auto& c : cases) {
        const auto read = picture(c.picture).readValue(c.typed, today);
        // Fatal because the next line dereferences the result. It leaves only this helper, so
        // later rows are skipped but the calling test goes on.
        ASSERT_TRUE(read.ok()) << c.picture << " «" << c.typed << "»: " << read.error();
        EXPECT_EQ(*read, c.value) << c.picture << " «" << c.typed << "»";
    }
}

// A refusal must also carry an error text. When a row is wrongly accepted, the message shows the
// value it gave.
template <std::size_t N>
void expectRefused(const ReadCase (&cases)[N], vlm::StdDate today = vlm::toStdDate(2026, 6, 15))
{
    for (const auto& c : cases) {
        const auto read = picture(c.picture).readValue(c.typed, today);
        EXPECT_FALSE(read.ok()) << c.picture << " «" << c.typed << "» gave " << (read.ok() ? *read : 0.0);
        EXPECT_FALSE(read.error().empty()) << c.picture << " «" << c.typed << "»";
    }
}

// A minus may be typed in front, behind or as parentheses, whichever form the picture itself
// writes. Extra decimals are rounded, not refused, empty input is zero, and `-0` passes a picture
// without a sign because its value is zero.
TEST(Picture, ReadsTypedNumbersWithOrWithoutGrouping)
{
    const ReadCase cases[] = {
        { "@n10.2", "1,234.50", 1234.5 },
        { "@n10.2", "1234.5", 1234.5 },
        { "@n10.2", "  1234.567 ", 1234.57 },
        { "@n10.2", "2.675", 2.68 },
        { "@n10.2", ".5", 0.5 },
        { "@n10.2", "", 0 },
        { "@n10.2", "999,999.99", 999999.99 },
        { "@n10.2", "1234567.89", 1234567.89 },
        { "@n-12.3", "-1,234.5", -1234.5 },
        { "@n-12.3", "1234.5-", -1234.5 },
        { "@n-12.3", "(12.5)", -12.5 },
        { "@n-12.3", "+7", 7 },
        { "@N07", "0000345", 345 },
        { "@n10.2", "-0", 0 },
    };
    expectReads(cases);
}

// Commas may be left out, but those typed must separate groups of three: `12,34`, `1,2345` and
// `,123` are refused, not read as if the commas were absent. A text picture reads no numbers at
// all.
TEST(Picture, RefusesNumbersItCannotHold)
{
    const ReadCase cases[] = {
        { "@n10.2", "-5", 0 }, // the picture has no sign
        { "@n10.2", "12,34", 0 },
        { "@n10.2", "1,2345", 0 },
        { "@n10.2", ",123", 0 },
        { "@n10.2", "1, 234", 0 },
        { "@n10.2", "1.2.3", 0 },
        { "@n10.2", "abc", 0 },
        { "@n10.2", "12a", 0 },
        { "@n10.2", "-", 0 },
        { "@n10.2", "12345678", 0 }, // 12345678.00 needs 11 places
        { "@s10", "12", 0 },
    };
    expectRefused(cases);
}

// The picture sets the order of the parts: day first for `@d06b`, month first for `@D2`, year
// first for `@D10`. Slash, dash and dot all separate, and without separators six or eight digits
// are split by position. `@D14` has no day and gives the first of the month.
TEST(Picture, ReadsDatesTypedDayFirst)
{
    const ReadCase cases[] = {
        { "@d06b", "31/12/2024", vlm::toStdDate(2024, 12, 31) },
        { "@d06b", "31/12/24", vlm::toStdDate(2024, 12, 31) },
        { "@d06b", "5/3/2024", vlm::toStdDate(2024, 3, 5) },
        { "@d06b", " 05/03/2024 ", vlm::toStdDate(2024, 3, 5) },
        { "@d06b", "31-12-2024", vlm::toStdDate(2024, 12, 31) },
        { "@d06b", "31.12.2024", vlm::toStdDate(2024, 12, 31) },
        { "@d06b", "31122024", vlm::toStdDate(2024, 12, 31) },
        { "@d06b", "311224", vlm::toStdDate(2024, 12, 31) },
        { "@d06b", "29/02/2024", vlm::toStdDate(2024, 2, 29) },
        { "@d06b", "1/1/46", vlm::toStdDate(2046, 1, 1) }, // 20 years ahead of 2026
        { "@d06b", "1/1/47", vlm::toStdDate(1947, 1, 1) },
        { "@D05", "01/01/00", vlm::toStdDate(2000, 1, 1) },
        { "@d06b", "", 0 },
        { "@D2", "12/31/2024", vlm::toStdDate(2024, 12, 31) },
        { "@D10", "2024/12/31", vlm::toStdDate(2024, 12, 31) },
        { "@D14", "03/2024", vlm::toStdDate(2024, 3, 1) },
    };
    expectReads(cases);
}

// Years take two or four digits, so `202` and the seven digits of `3112202` are refused, not
// guessed at. `@D4` writes month names but does not read them.
TEST(Picture, RefusesDatesThatDoNotExist)
{
    const ReadCase cases[] = {
        { "@d06b", "31/02/2024", 0 },
        { "@d06b", "29/02/2023", 0 },
        { "@d06b", "32/01/2024", 0 },
        { "@d06b", "00/01/2024", 0 },
        { "@d06b", "1/13/2024", 0 },
        { "@d06b", "12/2024", 0 },
        { "@d06b", "1/2/3/4", 0 },
        { "@d06b", "1/1/202", 0 },
        { "@d06b", "1/1/1799", 0 },
        { "@d06b", "hoy", 0 },
        { "@d06b", "3112202", 0 },
        { "@d06b", "1//2024", 0 },
        { "@D4", "March 5, 2024", 0 },
    };
    expectRefused(cases);
}

// A day that exists but lies outside the days a date holds is told with the range, not as no date.
TEST(Picture, ADateOutsideTheDaysTheFilesHoldNamesTheRange)
{
    for (const char* typed : { "31/12/1800", "1/1/1799", "01011000" }) {
        const auto read = picture("@d06b").readValue(typed, vlm::toStdDate(2026, 6, 15));
        ASSERT_FALSE(read.ok()) << typed;
        EXPECT_NE(read.error().find("del 1 de enero de 1801 al 31 de diciembre de 9999"), std::string::npos)
            << read.error();
    }
    // The first day of the range belongs to it.
    EXPECT_TRUE(picture("@d06b").readValue("1/1/1801", vlm::toStdDate(2026, 6, 15)).ok());
    // A day missing from the calendar is reported as such even when its year is also out of range:
    // 30 February 1700 gets the invalid-date message, not the range.
    const auto impossible = picture("@d06b").readValue("30/02/1700", vlm::toStdDate(2026, 6, 15));
    EXPECT_NE(impossible.error().find("Fecha no válida"), std::string::npos) << impossible.error();
}

// Seconds may be left out, and four digits alone are hours and minutes. 12:00AM is midnight and
// 12:30PM is half past noon.
TEST(Picture, ReadsTypedTimes)
{
    const ReadCase cases[] = {
        { "@T04", "17:05:09", vlm::toStdTime(17, 5, 9) },
        { "@T04", "17:05", vlm::toStdTime(17, 5, 0) },
        { "@T04", "1705", vlm::toStdTime(17, 5, 0) },
        { "@T03B", "5:05PM", vlm::toStdTime(17, 5, 0) },
        { "@T03B", "05:05 pm", vlm::toStdTime(17, 5, 0) },
        { "@T03B", "12:00AM", vlm::toStdTime(0, 0, 0) },
        { "@T03B", "12:30PM", vlm::toStdTime(12, 30, 0) },
        { "@T6", "11:59:59PM", vlm::toStdTime(23, 59, 59) },
        { "@T04B", "", 0 },
    };
    expectReads(cases);
    // The five digits of `17051` have no clear split, and 13 and 0 are not hours of a twelve-hour
    // clock.
    const ReadCase refused[] = {
        { "@T04", "25:00", 0 },
        { "@T04", "10:61", 0 },
        { "@T04", "13:00PM", 0 },
        { "@T04", "0:00AM", 0 },
        { "@T04", "10:00:00:00", 0 },
        { "@T04", "10h30", 0 },
        { "@T04", "17051", 0 },
    };
    expectRefused(refused);
}

// The literals of the pattern may be typed or omitted, but another character in their place is
// refused, as are more digits than the pattern has places.
TEST(Picture, ReadsPatternsTypedWithOrWithoutTheirLiterals)
{
    const ReadCase cases[] = {
        { "@p##-###p", "12-345", 12345 },
        { "@p##-###p", "12345", 12345 },
        { "@p##-###p", "00-007", 7 },
        { "@p####p", "12", 12 },
        { "@p####p", " 0012 ", 12 },
        { "@p####p", "", 0 },
    };
    expectReads(cases);
    const ReadCase refused[] = {
        { "@p##-###p", "123456", 0 },
        { "@p##-###p", "12/345", 0 },
        { "@p####p", "-12", 0 },
        { "@p####p", "1a", 0 },
    };
    expectRefused(refused);
}

TEST(Picture, WhatItWritesItReadsBack)
{
    const vlm::Picture signedQuantity = picture("@n-12.3");
    // 1000000.0 matters here: with commas it needs 13 places, so it is written without them in the
    // 12 of `@n-12.3`, and that form must read back as well.
    for (const double value : { 0.0, 1.5, -1.5, 1234.567, -99999.999, 1000000.0 })
        EXPECT_EQ(*signedQuantity.readValue(signedQuantity.format(value)), value) << value;

    // Four-digit years make this independent of today's date, which is why none is passed.
    const vlm::Picture date = picture("@d06b");
    for (const auto day : { vlm::toStdDate(1801, 1, 1), vlm::toStdDate(2024, 2, 29), vlm::toStdDate(2099, 12, 31) })
        EXPECT_EQ(*date.readValue(date.format(day)), day) << day;

    const vlm::Picture zeroFilled = picture("@N012.2");
    EXPECT_EQ(*zeroFilled.readValue(zeroFilled.format(1234.5)), 1234.5);
    const vlm::Picture time = picture("@T6");
    EXPECT_EQ(*time.readValue(time.format(vlm::toStdTime(23, 0, 1))), vlm::toStdTime(23, 0, 1));
}

} // namespace

// The pictures every list and form shows figures in: the largest figures a firm's files hold show whole at
// both ends, and only the signed ones take a minus typed.
TEST(Picture, TheWholeFiguresShowTheFilesExtremesAndTakeAMinusOnlyWhereSigned)
{
    // `typedMinusTaken` matters only in the negative rows, since a figure without a minus must be
    // read by every picture here.
    const struct {
        const char* picture;
        double value;
        const char* shown;
        bool typedMinusTaken;
    } cases[] = {
        { vlm::WholeAmountPicture, 999'999'999.99, "999,999,999.99", true },
        { vlm::WholeAmountPicture, -999'999'999.99, "-999,999,999.99", true },
        { vlm::WholePositiveAmountPicture, 999'999'999.99, "999,999,999.99", false },
        { vlm::WholePositiveAmountPicture, -999'999'999.99, "-999,999,999.99", false },
        { vlm::WholeQuantityPicture, -999'999'999.99, "-999,999,999.990", true },
        { vlm::WholePositiveQuantityPicture, 999'999'999.99, "999,999,999.990", false },
        { vlm::WholePositiveQuantityPicture, -999'999'999.99, "-999,999,999.990", false },
    };
    for (const auto& c : cases) {
        const vlm::Picture shown = picture(c.picture);
        // A picture for positive amounts still shows a negative value with its minus, so a wrong
        // figure on file stays visible even though the same text is refused when typed.
        EXPECT_EQ(shown.formatOnScreen(c.value), c.shown) << c.picture;
        EXPECT_EQ(shown.readValue(c.shown).ok(), c.value >= 0 || c.typedMinusTaken) << c.picture << " " << c.shown;
    }
}
