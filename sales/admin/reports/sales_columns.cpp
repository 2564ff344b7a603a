/*
 * Builds a layout with paper, font and page heading set, leaving detail, groups and footer to the
 * caller.
 */
#include "sales/admin/reports/sales_columns.h"

namespace vlm::sales {

ReportLayout headedLayout(ReportPaper paper, ReportFont font, Mils width,
    const std::vector<std::pair<Mils, const char*>>& heads, const char* pagePicture, Mils lineHeight)
{
    using C = ReportControl;
    ReportLayout layout;
    layout.paper = paper;
    layout.font = font;
    // With the default height of 200 the heads stand at 800, between rules at 750 and 1050, and
    // the heading is 1200 high.
    const Mils headsY = 4 * lineHeight;
    layout.pageHeader.height = headsY + 2 * lineHeight;
    layout.pageHeader.controls = {
        C::field(0, 0, width / 2, "Gd_CFG_Empresa", "@s60"),
        C::pageNumber(width - 2000, 0, 2000, pagePicture, ReportAlign::Right),
        C::field(0, lineHeight, width, "LD_TITULO1", "@s80", ReportAlign::Center),
        C::field(0, 2 * lineHeight, width, "LD_TITULO2", "@s120", ReportAlign::Center),
        C::line(0, headsY - lineHeight / 4, width, 0),
        C::line(0, headsY + lineHeight + lineHeight / 4, width, 0),
    };
    // Each label is 1500 wide whatever the spacing, so a text must itself end before the next
    // head.
    for (const auto& [x, text] : heads)
        layout.pageHeader.controls.push_back(C::label(x, headsY, 1500, text));
    return layout;
}

} // namespace vlm::sales
