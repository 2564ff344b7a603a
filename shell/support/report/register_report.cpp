/*
 * Builds a register report from a RegisterReportKind: layoutOf turns the kind into a page header,
 * a detail row and one band of totals, and the constructor hands that layout to
 * RegisterWorkReport, which reads the rows. Field controls carry only names, whose values are
 * found through the bindings: the REG:, CON: and LD_COUNTED: names are bound by the base class,
 * the range line and the firm's globals by the constructor here. One set of column constants
 * places headings, fields and totals, so a column moves as a whole.
 */
#include "shell/support/report/register_report.h"

#include "dictionary/globals.h"
#include "dictionary/picture.h"

namespace vlm {

namespace {

using C = ReportControl;

// 11693 - 800 = 10893 mils; the 400s are the margins layoutOf gives the paper, so both must change
// together.
constexpr Mils registerWidth = 11693 - 2 * 400; // A4 lying down inside its margins
constexpr Mils registerLine = 170;

// Columns, left to right, shared by the headings, the detail and the totals.
constexpr Mils regDateX = 0;
constexpr Mils regDocumentX = 750;
constexpr Mils regRucX = 1850;
constexpr Mils regNameX = 2600;
constexpr Mils regAmountsX = 6050;
constexpr Mils regAmountWidth = 950;
// A row's amounts and the totals hold hundreds of millions, sign and separators included, in a face
// small enough for the name at its full width beside them.
constexpr const char* regRowAmount = "@n-15.2";
constexpr const char* regTotal = "@n-15.2";
const ReportFont registerFont { "Arial", 7 };

// The last of the five columns starts at 6050 + 4 * 950 = 9850 and ends at 10800, inside the 10893
// of registerWidth; a sixth would not fit.
constexpr Mils regAmountX(std::size_t column)
{
    return regAmountsX + static_cast<Mils>(column) * regAmountWidth;
}

// The title, the firm with its tax number and the range; the page number stands beside whichever of
// the title and the firm heads the page.
std::vector<ReportControl> registerMasthead(const RegisterReportKind& kind)
{
    const ReportFont titleFont { "Arial", 12, true };
    const ReportFont boldFont { "Arial", 8, true };
    const ReportControl title
        = C::label(0, kind.titleY, registerWidth, kind.title, ReportAlign::Center).withFont(titleFont);
    const ReportControl firm = C::field(0, kind.firmY, 5000, "Gd_CFG_Empresa", "@s60").withFont(boldFont);
    const bool titleOnTop = kind.titleY < kind.firmY;
    std::vector<ReportControl> controls { titleOnTop ? title : firm,
        C::pageNumber(registerWidth - 1500, 0, 1500, "pPAGINA : <<<#p", ReportAlign::Right) };
    if (titleOnTop)
        controls.push_back(firm);
    controls.push_back(C::label(0, kind.taxNumberY, 600, "RUC Nº"));
    controls.push_back(C::field(600, kind.taxNumberY, 1400, "Gd_CFG_RUC", "@p###########p"));
    if (!titleOnTop)
        controls.push_back(title);
    controls.push_back(C::field(0, kind.rangeY, registerWidth, "LD_TITULO", "@s50", ReportAlign::Center));
    return controls;
}

} // namespace

RegisterReport::RegisterReport(const RegisterReportKind& kind, StdDate from, StdDate to)
    : RegisterWorkReport(kind.title, layoutOf(kind))
    , LD_TITULO(rangeLine(from, to, kind.rangeGap))
{
    // The getter holds this report's address, so the object must stay where it was built while its
    // bindings are in use.
    ownBindings().bind("LD_TITULO", [this] { return ReportValue(LD_TITULO); });
    ownBindings().bind("Gd_CFG_Empresa", [] { return ReportValue(Gd_CFG_Empresa.str()); });
    ownBindings().bind("Gd_CFG_RUC", [] { return ReportValue(Gd_CFG_RUC.str()); });
}

std::string RegisterReport::rangeLine(StdDate from, StdDate to, const char* gap)
{
    static const Picture date = *Picture::parse("@d06b");
    const std::string text
        = "DESDE : " + date.format(static_cast<double>(from)) + gap + "HASTA : " + date.format(static_cast<double>(to));
    // A last date that formats as blanks leaves the line ending in "HASTA :"; the search cannot
    // fail, because the text holds "DESDE".
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

ReportLayout RegisterReport::layoutOf(const RegisterReportKind& kind)
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Landscape, 400, 400, 400 };
    layout.font = registerFont;
    const ReportFont boldFont { "Arial", 8, true };

    layout.pageHeader.height = 1150;
    layout.pageHeader.controls = registerMasthead(kind);
    layout.pageHeader.controls.insert(layout.pageHeader.controls.end(),
        {
            C::line(0, 880, registerWidth, 0),
            C::label(regDateX, 920, regDocumentX - regDateX, "FECHA").withFont(boldFont),
            C::label(regDocumentX, 920, regRucX - regDocumentX, "DOCUMENTO").withFont(boldFont),
            C::label(regRucX, 920, regNameX - regRucX, "RUC").withFont(boldFont),
            C::label(regNameX, 920, regAmountsX - regNameX, "RAZON SOCIAL").withFont(boldFont),
            C::line(0, 1120, registerWidth, 0),
        });
    layout.detail.height = registerLine;
    // The document column, 1100 wide, is shared by DOCCOD, SERIE and NUMERO as 250 + 350 + 500,
    // the number taking what the first two leave.
    layout.detail.controls = {
        C::field(regDateX, 0, regDocumentX - regDateX, "REG:FECHA", "@d06b"),
        C::field(regDocumentX, 0, 250, "REG:DOCCOD", "@s2"),
        C::field(regDocumentX + 250, 0, 350, "REG:SERIE", "@p###p"),
        C::field(regDocumentX + 600, 0, regRucX - regDocumentX - 600, "REG:NUMERO", "@p#######p"),
        C::field(regRucX, 0, regNameX - regRucX, "CON:CONRUC", "@s11"),
        C::field(regNameX, 0, regAmountsX - regNameX, "REG:CONTACTO", "@s60"),
    };
    // A reference, so what follows fills the chosen band of the layout itself.
    ReportBand& totals = kind.totalsOnEveryPage ? layout.pageFooter : layout.reportFooter;
    totals.height = kind.totalsHeight;
    totals.controls = {
        C::line(regAmountsX, 50, static_cast<Mils>(kind.amounts.size()) * regAmountWidth, 0),
        C::label(regNameX, 120, kind.totalsTextWidth, kind.totalsText, ReportAlign::Right).withFont(boldFont),
    };
    for (std::size_t i = 0; i < kind.amounts.size(); ++i) {
        // One name serves as heading, as REG: field and as LD_COUNTED: total, so it must be one of
        // the amounts RegisterWorkReport binds.
        const std::string name = kind.amounts[i];
        layout.pageHeader.controls.push_back(
            C::label(regAmountX(i), 920, regAmountWidth, name, ReportAlign::Right).withFont(boldFont));
        layout.detail.controls.push_back(
            C::field(regAmountX(i), 0, regAmountWidth, "REG:" + name, regRowAmount, ReportAlign::Right));
        // The total is 200 wider than its column and starts 200 further left, so their right edges
        // still meet: for column 0, 5850 + 1150 = 6050 + 950 = 7000.
        const Mils x = regAmountX(i) - 200;
        const std::string counted = "LD_COUNTED:" + name;
        totals.controls.push_back(
            (kind.totalsOnEveryPage ? C::runningSum(x, 120, regAmountWidth + 200, counted, regTotal)
                                    : C::sum(x, 120, regAmountWidth + 200, counted, regTotal))
                .withFont(boldFont));
    }
    return layout;
}

} // namespace vlm
