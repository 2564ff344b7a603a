/*
 * Builds what the account reports have in common: paper and font, the page heading, and the
 * captioned totals in soles and dollars. The layout comes first, since draftPageHeader takes its
 * width from the orientation set there. Fields refer to their values by name only, and the report
 * that prints them must bind those names.
 */
#include "accounts/reports/account_report_layout.h"

namespace vlm::accounts {

namespace {

constexpr Mils margin = 300;

// The A4 side in thousandths of an inch less both side margins: 8268 - 600 = 7668 upright, 11693 -
// 600 = 11093 landscape.
Mils pageWidth(const ReportLayout& layout)
{
    return (layout.paper.orientation == PaperOrientation::Landscape ? 11693 : 8268) - 2 * margin;
}

} // namespace

ReportLayout draftLayout(PaperOrientation orientation)
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, orientation, margin, margin, margin };
    layout.font = condensedFont();
    return layout;
}

ReportBand draftPageHeader(
    const ReportLayout& layout, std::vector<ReportControl> thirdLine, std::vector<ReportControl> headings)
{
    const Mils width = pageWidth(layout);
    using C = ReportControl;
    ReportBand band;
    band.height = 6 * Line;
    band.controls = {
        C::field(0, 0, room(60), "LD_TITULO1", "@s60"),
        C::pageNumber(width - room(14), 0, room(14), "pPAGINA : <<<#p", ReportAlign::Right),
        C::field(0, Line, room(60), "LD_TITULO2", "@s60"),
    };
    // Any y the caller gave is overwritten, here and for the headings below.
    for (ReportControl& c : thirdLine) {
        c.y = 2 * Line;
        band.controls.push_back(std::move(c));
    }
    for (ReportControl& c : headings) {
        c.y = 4 * Line;
        band.controls.push_back(std::move(c));
    }
    band.controls.push_back(C::line(0, 5 * Line + Line / 2, width, 0));
    return band;
}

ReportBand bucketLines(
    const std::string& solesCaption, const std::string& dollarsCaption, const std::string& prefix, int at)
{
    using C = ReportControl;
    ReportBand band;
    band.height = 3 * Line;
    int row = 0;
    for (const auto& [caption, bucket] : { std::pair { solesCaption, "SOL" }, std::pair { dollarsCaption, "DOL" } }) {
        const Mils y = row++ * Line;
        // The caption starts 20 columns before the amounts and takes 19, so `at` must be at least
        // 20.
        band.controls.push_back(C::label(columns(at - 20), y, room(19), caption));
        int column = at;
        for (const char* amount : { "DEU", "PAG", "SAL" }) {
            // Prefix, amount and currency make the name: "LD_PAR", "DEU" and "SOL" give
            // LD_PARDEUSOL.
            band.controls.push_back(C::field(
                columns(column), y, room(amountWidth), prefix + amount + bucket, amountPicture, ReportAlign::Right));
            column += amountStep;
        }
    }
    return band;
}

} // namespace vlm::accounts
