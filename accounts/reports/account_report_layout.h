#pragma once

#include "shell/support/report/draft_columns.h"
#include "shell/support/report/report_layout.h"

#include <string>

namespace vlm::accounts {

// The account reports are drawn for a dot-matrix printer's condensed face at 15 characters and 6 lines
// to the inch, so that a ten-year firm's amounts and names at full width fit across: positions are
// counted in its columns and lines, and a field of so many characters gets a little room to spare.
inline constexpr Mils Column = condensedColumn(1);
inline constexpr Mils Line = 1000 / 6;
constexpr Mils columns(int n)
{
    return condensedColumn(n);
}
constexpr Mils room(int characters)
{
    return condensedRoom(characters);
}

// An amount of the account reports, to a signed 999,999,999.99, and the step from one amount column to
// the next.
inline constexpr int amountWidth = 15;
inline constexpr int amountStep = amountWidth + 1;
inline constexpr const char* amountPicture = "@n15.2";

// A4 in the printer's condensed face, upright unless told, with the margins the firm's printers keep.
ReportLayout draftLayout(PaperOrientation orientation = PaperOrientation::Portrait);
// The page heading shared by the account reports and the collector's sheet: two title lines, the page
// number and, on a third line, the texts given, followed by the column headings and a rule across the
// layout's page.
ReportBand draftPageHeader(
    const ReportLayout& layout, std::vector<ReportControl> thirdLine, std::vector<ReportControl> headings);
// Two lines of a bucket's debt, payments and balance, captioned, with the amounts from column `at`.
ReportBand bucketLines(
    const std::string& solesCaption, const std::string& dollarsCaption, const std::string& prefix, int at);

} // namespace vlm::accounts
