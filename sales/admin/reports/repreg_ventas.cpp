#include "sales/admin/reports/repreg_ventas.h"

#include "dictionary/globals.h"
#include "dictionary/picture.h"

namespace vlm::sales {

namespace {

using C = ReportControl;

constexpr Mils registerWidth = 11693 - 2 * 400; // A4 lying down inside its margins
constexpr Mils registerLine = 170;

// Columns, left to right, shared by the headings, the detail and the footer.
constexpr Mils regDateX = 0;
constexpr Mils regDocumentX = 750;
constexpr Mils regRucX = 2050;
constexpr Mils regNameX = 2950;
constexpr Mils regAmountsX = 6050;
constexpr Mils regAmountWidth = 950;
// The page sums are wider than a row's amount: a register of a busy month passes a million.
constexpr const char* regRowAmount = "@n-11.2";
constexpr const char* regPageSum = "@n-14.2";

constexpr Mils regAmountX(std::size_t column)
{
    return regAmountsX + static_cast<Mils>(column) * regAmountWidth;
}

const char* const registerAmountNames[] = { "BIOG", "BIOE", "IGV", "TOTAL", "RETENCION" };

} // namespace

REPREG_VENTAS::REPREG_VENTAS(SalesReportRange range)
    : RegisterWorkReport("REGISTRO DE VENTAS", makeLayout())
    , LD_TITULO(heading(range))
{
    ownBindings().bind("LD_TITULO", [this] { return ReportValue(LD_TITULO); });
    ownBindings().bind("Gd_CFG_Empresa", [] { return ReportValue(Gd_CFG_Empresa.str()); });
    ownBindings().bind("Gd_CFG_RUC", [] { return ReportValue(Gd_CFG_RUC.str()); });
}

std::string REPREG_VENTAS::heading(SalesReportRange range)
{
    static const Picture date = *Picture::parse("@d06b");
    const std::string text = "DESDE : " + date.format(static_cast<double>(range.from))
        + "  HASTA : " + date.format(static_cast<double>(range.to));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

ReportLayout REPREG_VENTAS::makeLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Landscape, 400, 400, 400 };
    layout.font = { "Arial", 8 };
    const ReportFont titleFont { "Arial", 12, true };
    const ReportFont boldFont { "Arial", 8, true };

    layout.pageHeader.height = 1150;
    layout.pageHeader.controls = {
        C::label(0, 0, registerWidth, "REGISTRO DE VENTAS", ReportAlign::Center).withFont(titleFont),
        C::pageNumber(registerWidth - 1500, 0, 1500, "pPAGINA : <<<#p", ReportAlign::Right),
        C::field(0, 300, 5000, "Gd_CFG_Empresa", "@s60").withFont(boldFont),
        C::label(0, 480, 600, "RUC Nº"),
        C::field(600, 480, 1400, "Gd_CFG_RUC", "@p###########p"),
        C::field(0, 680, registerWidth, "LD_TITULO", "@s50", ReportAlign::Center),
        C::line(0, 880, registerWidth, 0),
        C::label(regDateX, 920, regDocumentX - regDateX, "FECHA").withFont(boldFont),
        C::label(regDocumentX, 920, regRucX - regDocumentX, "DOCUMENTO").withFont(boldFont),
        C::label(regRucX, 920, regNameX - regRucX, "RUC").withFont(boldFont),
        C::label(regNameX, 920, regAmountsX - regNameX, "RAZON SOCIAL").withFont(boldFont),
        C::line(0, 1120, registerWidth, 0),
    };
    layout.detail.height = registerLine;
    layout.detail.controls = {
        C::field(regDateX, 0, regDocumentX - regDateX, "REG:FECHA", "@d06b"),
        C::field(regDocumentX, 0, 250, "REG:DOCCOD", "@s2"),
        C::field(regDocumentX + 250, 0, 350, "REG:SERIE", "@p###p"),
        C::field(regDocumentX + 600, 0, 700, "REG:NUMERO", "@p#######p"),
        C::field(regRucX, 0, regNameX - regRucX, "CON:CONRUC", "@s11"),
        C::field(regNameX, 0, regAmountsX - regNameX, "REG:CONTACTO", "@s60"),
    };
    layout.pageFooter.height = 350;
    layout.pageFooter.controls = {
        C::line(regAmountsX, 50, 5 * regAmountWidth, 0),
        C::label(regNameX, 120, regAmountsX - regNameX - 200, "TOTAL S/.", ReportAlign::Right).withFont(boldFont),
    };
    for (std::size_t i = 0; i < std::size(registerAmountNames); ++i) {
        const std::string name = registerAmountNames[i];
        layout.pageHeader.controls.push_back(
            C::label(regAmountX(i), 920, regAmountWidth, name, ReportAlign::Right).withFont(boldFont));
        layout.detail.controls.push_back(
            C::field(regAmountX(i), 0, regAmountWidth, "REG:" + name, regRowAmount, ReportAlign::Right));
        layout.pageFooter.controls.push_back(
            C::runningSum(regAmountX(i) - 200, 120, regAmountWidth + 200, "LD_COUNTED:" + name, regPageSum)
                .withFont(boldFont));
    }
    return layout;
}

} // namespace vlm::sales
