#pragma once

#include "shell/support/report/page_document.h"

#include <gtest/gtest.h>
#include <vector>

namespace vlm::test {

// Quantities of a line printed where a form's stationery leaves seven whole units: a whole one as it always
// printed, one with a fraction with its decimals, its sign and its separators; the widest a ten-year firm's
// files hold in a face narrowed for them alone.
struct UnitsQuantityCase {
    double quantity;
    const char* printed;
    bool narrowed;
};

inline const std::vector<UnitsQuantityCase> unitsQuantityCases = {
    { 2, "      2", false },
    { -3, "     -3", false },
    { 1.5, "1.5", false },
    { 0.125, "0.125", false },
    { 12.25, "12.25", false },
    { -1.5, "-1.5", false },
    { 1234.5, "1,234.5", false },
    { 9999999.999, "9,999,999.999", true },
    { -9999999.999, "-9,999,999.999", true },
};

// That `item` prints the case within the form's box of `room` in the form's `face`, narrowed (by half
// points, a fixed-pitch face setting each character in 0.6 of its size) only as far as the box needs.
inline void expectUnitsQuantity(
    const PageDocument& document, const PlacedItem& item, const UnitsQuantityCase& c, const ReportFont& face, Mils room)
{
    EXPECT_EQ(item.text, c.printed);
    EXPECT_EQ(item.width, room);
    const ReportFont& font = document.fonts.at(static_cast<std::size_t>(item.font));
    EXPECT_EQ(font.family, face.family);
    const double perPoint = static_cast<double>(item.text.size()) * 0.6 / 72.0 * milsPerInch;
    EXPECT_LE(font.pointSize * perPoint, room);
    if (c.narrowed) {
        EXPECT_LT(font.pointSize, face.pointSize);
        EXPECT_GT((font.pointSize + 0.5) * perPoint, room);
    } else
        EXPECT_EQ(font.pointSize, face.pointSize);
}

} // namespace vlm::test
