#pragma once

#include "shell/support/report/page_document.h"
#include "shell/support/report/painted_face.h"
#include "shell/support/tests/printed_faces.h"

#include <gtest/gtest.h>
#include <vector>

namespace vlm::test {

// Quantities of a line printed where a form's stationery counts whole units: a whole one without decimals,
// one with a fraction with its decimals, each with its sign and its separators; up to the widest a ten-year
// firm's files hold.
struct UnitsQuantityCase {
    double quantity;
    const char* printed;
};

inline const std::vector<UnitsQuantityCase> unitsQuantityCases = {
    { 2, "2" },
    { -3, "-3" },
    { 1.5, "1.5" },
    { 0.125, "0.125" },
    { 12.25, "12.25" },
    { -1.5, "-1.5" },
    { 1234.5, "1,234.5" },
    { 1234567, "1,234,567" },
    { -1000000, "-1,000,000" },
    { -9999999, "-9,999,999" },
    { 9999999.999, "9,999,999.999" },
    { -9999999.999, "-9,999,999.999" },
};

// That `item` prints the case within the form's box of `room`: in the form's `face` when it fits there,
// otherwise in the largest half point that holds it, measured with the face that paints it.
inline void expectUnitsQuantity(
    const PageDocument& document, const PlacedItem& item, const UnitsQuantityCase& c, const ReportFont& face, Mils room)
{
    EXPECT_EQ(item.text, c.printed);
    EXPECT_EQ(item.width, room);
    const ReportFont& font = document.fonts.at(static_cast<std::size_t>(item.font));
    EXPECT_EQ(font.family, face.family);
    EXPECT_LE(vlm::printedWidth(font, item.text), room);
    EXPECT_GE(font.pointSize, smallestFigureFace);
    if (vlm::printedWidth(face, item.text) <= room)
        EXPECT_EQ(font.pointSize, face.pointSize);
    else {
        ReportFont larger = font;
        larger.pointSize += 0.5;
        EXPECT_GT(vlm::printedWidth(larger, item.text), room);
    }
}

} // namespace vlm::test
