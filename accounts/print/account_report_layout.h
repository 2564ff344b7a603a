#pragma once

#include "shell/support/report/report_layout.h"

#include <string>

namespace vlm::accounts {

// The account reports were drawn for a dot-matrix printer's draft face at 12 characters and 6 lines to
// the inch: positions are counted in its columns and lines.
inline constexpr Mils Column = 1000 / 12;
inline constexpr Mils Line = 1000 / 6;
constexpr Mils columns(int n)
{
    return n * Column;
}

// A4 upright in the printer's draft face, with the margins the firm's printers keep.
ReportLayout draftLayout();
// The page heading shared by the account reports and the collector's sheet: two title lines, the page
// number and, on a third line, the texts given, followed by the column headings and a rule.
ReportBand draftPageHeader(std::vector<ReportControl> thirdLine, std::vector<ReportControl> headings);
// Two lines of a bucket's debt, payments and balance, captioned, with the amounts from column `at`.
ReportBand bucketLines(
    const std::string& solesCaption, const std::string& dollarsCaption, const std::string& prefix, int at);

} // namespace vlm::accounts
