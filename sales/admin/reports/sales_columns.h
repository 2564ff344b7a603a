#pragma once

#include "shell/support/report/report_layout.h"

#include <utility>
#include <vector>

namespace vlm::sales {

// The page heading the sales reports share: the firm, the page number at the right, the two heading
// lines (LD_TITULO1, LD_TITULO2) and the column heads, each at its column's place, between two rules.
// Each heading line is `lineHeight` high; `width` is the printed width of the page.
ReportLayout headedLayout(ReportPaper paper, ReportFont font, Mils width,
    const std::vector<std::pair<Mils, const char*>>& heads, const char* pagePicture = "@pPágina <<<#p",
    Mils lineHeight = 200);

} // namespace vlm::sales
