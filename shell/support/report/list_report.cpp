/*
 * Builds the layout of a plain list report from its title and column descriptions: each column
 * yields a heading in the page header and a field in the detail band, sharing position, width and
 * alignment so they line up.
 */
#include "shell/support/report/list_report.h"

namespace vlm {

ReportLayout listLayout(const std::string& title, std::span<const ListReportColumn> columns)
{
    constexpr Mils listPageWidth = 8268 - 2 * 500; // A4 inside half-inch margins
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Portrait, 500, 500, 500 };
    layout.font = { "Arial", 10 };

    const ReportFont titleFont { "Arial", 14, true };
    const ReportFont headingFont { "Arial", 10, true };
    layout.pageHeader.height = 900;
    layout.pageHeader.controls = {
        ReportControl::label(0, 0, listPageWidth, title, ReportAlign::Center).withFont(titleFont),
        ReportControl::box(0, 450, listPageWidth, 300, 0xC0C0C0),
    };
    layout.detail.height = 200;
    // Headings sit at 500, inside the grey box that runs from 450 to 750.
    for (const ListReportColumn& c : columns) {
        layout.pageHeader.controls.push_back(
            ReportControl::label(c.x, 500, c.width, c.heading, c.align).withFont(headingFont));
        layout.detail.controls.push_back(ReportControl::field(c.x, 0, c.width, c.field, c.picture, c.align));
    }

    layout.pageFooter.height = 300;
    // The printable width is 7268, so the page number's box runs from 5268 to the right edge.
    layout.pageFooter.controls = {
        ReportControl::line(0, 0, listPageWidth, 0),
        ReportControl::pageNumber(listPageWidth - 2000, 80, 2000, "pPágina <<<#p", ReportAlign::Right),
    };
    return layout;
}

} // namespace vlm
