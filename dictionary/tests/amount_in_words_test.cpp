/*
 * Pins the Spanish wording NUMALET gives an amount: the whole part in words, the cents as figures
 * over 100, then the currency. Tables of amounts and exact texts run through expectWords, so a new
 * case is one more row. The longest text is also measured against the constant NumaletLongest, and
 * a sweep over all hundred cents builds its expected texts with centsText.
 */
#include "dictionary/amount_in_words.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct Case {
    double amount;
    const char* words;
};

// Takes the table by reference so that its length N is deduced; a failed row names its amount and
// the others still run.
template <std::size_t N> void expectWords(const Case (&cases)[N])
{
    for (const Case& c : cases)
        EXPECT_EQ(vlm::NUMALET(c.amount), c.words) << "amount " << c.amount;
}

TEST(NUMALET, WritesTheDocumentAmountsTable)
{
    // A whole part of 0 has no word, so the text starts at CON. CIEN stands for exactly 100 and
    // turns into CIENTO before more units, and 1 is UNO but UN before MILLON.
    const Case cases[] = {
        { 0, "CON 00/100 NUEVOS SOLES" },
        { 0.50, "CON 50/100 NUEVOS SOLES" },
        { 1, "UNO CON 00/100 NUEVOS SOLES" },
        { 10.29, "DIEZ CON 29/100 NUEVOS SOLES" },
        { 16, "DIECISEIS CON 00/100 NUEVOS SOLES" },
        { 20, "VEINTE CON 00/100 NUEVOS SOLES" },
        { 21, "VEINTIUNO CON 00/100 NUEVOS SOLES" },
        { 31, "TREINTA Y UNO CON 00/100 NUEVOS SOLES" },
        { 45.07, "CUARENTA Y CINCO CON 07/100 NUEVOS SOLES" },
        { 100, "CIEN CON 00/100 NUEVOS SOLES" },
        { 101, "CIENTO UNO CON 00/100 NUEVOS SOLES" },
        { 200, "DOSCIENTOS CON 00/100 NUEVOS SOLES" },
        { 1000, "MIL CON 00/100 NUEVOS SOLES" },
        { 1100, "MIL CIEN CON 00/100 NUEVOS SOLES" },
        { 2000, "DOS MIL CON 00/100 NUEVOS SOLES" },
        { 101000, "CIENTO UNO MIL CON 00/100 NUEVOS SOLES" },
        { 1000000, "UN MILLON CON 00/100 NUEVOS SOLES" },
        { 1500000, "UN MILLON QUINIENTOS MIL CON 00/100 NUEVOS SOLES" },
        { 2000000, "DOS MILLONES CON 00/100 NUEVOS SOLES" },
        { 123456789.12,
            "CIENTO VEINTITRES MILLONES CUATROCIENTOS CINCUENTA Y SEIS MIL SETECIENTOS OCHENTA Y NUEVE "
            "CON 12/100 NUEVOS SOLES" },
    };
    expectWords(cases);
}

TEST(NUMALET, GroupsAndTensJoinAsTheFirmsDocumentsRead)
{
    // A thousands group of 1 is a bare MIL, even after UN MILLON, while 21 keeps its full
    // VEINTIUNO before MIL and MILLONES.
    const Case cases[] = {
        { 21000, "VEINTIUNO MIL CON 00/100 NUEVOS SOLES" },
        { 21000000, "VEINTIUNO MILLONES CON 00/100 NUEVOS SOLES" },
        { 1001, "MIL UNO CON 00/100 NUEVOS SOLES" },
        { 1000001, "UN MILLON UNO CON 00/100 NUEVOS SOLES" },
        { 1001000, "UN MILLON MIL CON 00/100 NUEVOS SOLES" },
        { 100100, "CIEN MIL CIEN CON 00/100 NUEVOS SOLES" },
        { 129, "CIENTO VEINTINUEVE CON 00/100 NUEVOS SOLES" },
        { 120, "CIENTO VEINTE CON 00/100 NUEVOS SOLES" },
        { 990, "NOVECIENTOS NOVENTA CON 00/100 NUEVOS SOLES" },
        { 115, "CIENTO QUINCE CON 00/100 NUEVOS SOLES" },
        { 300000000, "TRESCIENTOS MILLONES CON 00/100 NUEVOS SOLES" },
    };
    expectWords(cases);
}

// A legal document states its total whole: the longest words of the range keep their cents and
// their currency, the sign's word too.
TEST(NUMALET, WritesTheLongestTextsWhole)
{
    EXPECT_EQ(vlm::NUMALET(454454454.77),
        "CUATROCIENTOS CINCUENTA Y CUATRO MILLONES CUATROCIENTOS CINCUENTA Y CUATRO MIL "
        "CUATROCIENTOS CINCUENTA Y CUATRO CON 77/100 NUEVOS SOLES");
    const std::string longest = vlm::NUMALET(-454454454.77);
    EXPECT_EQ(longest,
        "MENOS CUATROCIENTOS CINCUENTA Y CUATRO MILLONES CUATROCIENTOS CINCUENTA Y CUATRO MIL "
        "CUATROCIENTOS CINCUENTA Y CUATRO CON 77/100 NUEVOS SOLES");
    // Ties the constant to the wording: a longer currency or sign word has to change
    // NumaletLongest with it.
    EXPECT_EQ(longest.size(), vlm::NumaletLongest);
}

std::string centsText(int cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "CON %02d/100 NUEVOS SOLES", cents);
    return text;
}

// Every cent of the smallest and the largest whole amount, reached both by arithmetic and by a
// typed figure: a cent lost to the binary form of .29 or .57 shows here.
TEST(NUMALET, WritesEveryCentAtBothEndsOfTheRange)
{
    const std::string largest = "NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS "
                                "NOVENTA Y NUEVE ";
    // 0.29 * 100 comes out just below 29 in binary, so cutting instead of rounding would give 28.
    // Dividing by 100.0 and multiplying by 0.01 may land on neighbouring doubles, and both must
    // give the same cents. Near 999,999,999 doubles lie about 0.0000001 apart, still fine enough
    // to tell the cents.
    for (int cents = 0; cents < 100; ++cents) {
        char typed[32];
        std::snprintf(typed, sizeof typed, "999999999.%02d", cents);
        const std::string atLargest = largest + centsText(cents);

        EXPECT_EQ(vlm::NUMALET(cents / 100.0), centsText(cents)) << cents;
        EXPECT_EQ(vlm::NUMALET(cents * 0.01), centsText(cents)) << cents;
        EXPECT_EQ(vlm::NUMALET(999999999 + cents / 100.0), atLargest) << cents;
        EXPECT_EQ(vlm::NUMALET(std::stod(typed)), atLargest) << typed;
    }
}

TEST(NUMALET, AmountsOutsideTheUsualRangeStayReadable)
{
    // Rounding to cents comes before the split and the sign: 0.999 carries into UNO, and -0.001
    // becomes zero and loses its MENOS. From 1,000,000,000 on the millions are themselves counted
    // in thousands, so 2,500 of them read DOS MIL QUINIENTOS MILLONES. NaN and infinity read as
    // zero.
    const Case cases[] = {
        { 0.999, "UNO CON 00/100 NUEVOS SOLES" }, // an unrounded total never reads "100/100"
        { 10.294, "DIEZ CON 29/100 NUEVOS SOLES" },
        { -1.5, "MENOS UNO CON 50/100 NUEVOS SOLES" },
        { -0.001, "CON 00/100 NUEVOS SOLES" },
        { 1000000000, "MIL MILLONES CON 00/100 NUEVOS SOLES" },
        { 2500000000.25, "DOS MIL QUINIENTOS MILLONES CON 25/100 NUEVOS SOLES" },
        { std::numeric_limits<double>::quiet_NaN(), "CON 00/100 NUEVOS SOLES" },
        { std::numeric_limits<double>::infinity(), "CON 00/100 NUEVOS SOLES" },
    };
    expectWords(cases);
}

} // namespace
