/*
 * Lays out and feeds the printed purchase register. The constructor binds names to the record
 * buffers and totals, and makeLayout places controls that refer to those same names, so a name
 * changed in one must change in the other. For each row of the view, beforeDetail reads the
 * supplier and adds to the totals, which the report footer prints. openView sets the totals back
 * to zero, so it has to come before the first row.
 */
#include "purchases/print/repreg_compras.h"

#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "shell/support/report/report_frame.h"

namespace vlm::purchases {

namespace {

using C = ReportControl;

// Widths are in thousandths of an inch: 11693 less two margins of 400 leaves 10893. The 400 must
// agree with the margins given in makeLayout.
constexpr Mils pageWidth = 11693 - 2 * 400; // A4 lying down inside its margins
constexpr Mils lineHeight = 170;

// Columns, left to right, shared by the headings, the detail and the totals.
constexpr Mils dateX = 0;
constexpr Mils documentX = 750;
constexpr Mils rucX = 2050;
constexpr Mils nameX = 2950;
constexpr Mils amountsX = 6050;
// Five amount columns of 950 starting at 6050 end at 10800, just inside the page width of 10893.
constexpr Mils amountWidth = 950;
constexpr const char* amountPicture = "@n-11.2";
constexpr const char* totalPicture = "@n-14.2";

// Columns count from 0: column 2 starts at 6050 + 2 * 950 = 7950.
constexpr Mils amountX(int column)
{
    return amountsX + column * amountWidth;
}

// These names serve as column headings, as REG fields and, after "LD_", as the names of the
// totals. Their order must match the array of totals in the constructor.
const char* const amountNames[] = { "BIOG", "BIOE", "IGV", "BV", "TOTAL" };

std::string heading(StdDate from, StdDate to)
{
    static const Picture date = *Picture::parse("@d06b");
    const std::string text
        = "DESDE : " + date.format(static_cast<double>(from)) + "     HASTA : " + date.format(static_cast<double>(to));
    // Cuts the trailing spaces, which would otherwise count in the width when the line is centred.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

} // namespace

// REG is declared before view_, so it exists when the view is given it. The bindings keep `this`
// and the addresses of members, so the object must stay where it was built.
REPREG_COMPRAS::REPREG_COMPRAS(RegisterRange range)
    : view_(REG, "KeyFecha")
    , layout_(makeLayout())
    , LD_TITULO(heading(range.from, range.to))
{
    bindings_.bindRecord("REG", REG.rec);
    bindings_.bindRecord("CON", CON.rec);
    bindings_.bind("LD_TITULO", [this] { return ReportValue(LD_TITULO); });
    bindings_.bind("Gd_CFG_Empresa", [] { return ReportValue(Gd_CFG_Empresa.str()); });
    bindings_.bind("Gd_CFG_RUC", [] { return ReportValue(Gd_CFG_RUC.str()); });
    const Real* totals[] = { &LD_BIOG, &LD_BIOE, &LD_IGV, &LD_BV, &LD_TOTAL };
    // The lambda copies the pointer, not the amount: the local array is gone by printing time, and
    // the total is read when the footer asks for it.
    for (int i = 0; i < 5; ++i)
        bindings_.bind(std::string("LD_") + amountNames[i], [total = totals[i]] { return ReportValue(*total); });
}

ReportLayout REPREG_COMPRAS::makeLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Landscape, 400, 400, 400 };
    layout.font = { "Arial", 8 };
    const ReportFont titleFont { "Arial", 12, true };
    const ReportFont boldFont { "Arial", 8, true };

    layout.pageHeader.height = 1150;
    layout.pageHeader.controls = {
        C::field(0, 0, 5000, "Gd_CFG_Empresa", "@s60").withFont(boldFont),
        C::pageNumber(pageWidth - 1500, 0, 1500, "pPAGINA : <<<#p", ReportAlign::Right),
        C::label(0, 200, 600, "RUC Nº"),
        C::field(600, 200, 1400, "Gd_CFG_RUC", "@p###########p"),
        C::label(0, 400, pageWidth, "REGISTRO DE COMPRAS", ReportAlign::Center).withFont(titleFont),
        C::field(0, 650, pageWidth, "LD_TITULO", "@s50", ReportAlign::Center),
        C::line(0, 880, pageWidth, 0),
        C::label(dateX, 920, documentX - dateX, "FECHA").withFont(boldFont),
        C::label(documentX, 920, rucX - documentX, "DOCUMENTO").withFont(boldFont),
        C::label(rucX, 920, nameX - rucX, "RUC").withFont(boldFont),
        C::label(nameX, 920, amountsX - nameX, "RAZON SOCIAL").withFont(boldFont),
        C::line(0, 1120, pageWidth, 0),
    };
    for (int i = 0; i < 5; ++i)
        layout.pageHeader.controls.push_back(
            C::label(amountX(i), 920, amountWidth, amountNames[i], ReportAlign::Right).withFont(boldFont));

    layout.detail.height = lineHeight;
    layout.detail.controls = {
        C::field(dateX, 0, documentX - dateX, "REG:FECHA", "@d06b"),
        C::field(documentX, 0, 250, "REG:DOCCOD", "@s2"),
        C::field(documentX + 250, 0, 350, "REG:SERIE", "@p###p"),
        C::field(documentX + 600, 0, 700, "REG:NUMERO", "@p#######p"),
        C::field(rucX, 0, nameX - rucX, "CON:CONRUC", "@s11"),
        C::field(nameX, 0, amountsX - nameX, "REG:CONTACTO", "@s60"),
    };
    for (int i = 0; i < 5; ++i)
        layout.detail.controls.push_back(C::field(
            amountX(i), 0, amountWidth, std::string("REG:") + amountNames[i], amountPicture, ReportAlign::Right));

    layout.reportFooter.height = 400;
    layout.reportFooter.controls = {
        C::line(amountsX, 50, 5 * amountWidth, 0),
        C::label(nameX, 120, amountsX - nameX, "TOTALES S/.", ReportAlign::Right).withFont(boldFont),
    };
    // The total fields start 200 further left and are 200 wider, to make room for the longer
    // picture while the right edges still line up. The first runs from 5850 to 7000, where its
    // column also ends.
    for (int i = 0; i < 5; ++i)
        layout.reportFooter.controls.push_back(C::field(amountX(i) - 200, 120, amountWidth + 200,
            std::string("LD_") + amountNames[i], totalPicture, ReportAlign::Right)
                                                   .withFont(boldFont));
    return layout;
}

bool REPREG_COMPRAS::openFiles(ReportFrame& frame)
{
    regUse_.emplace(RepRegCV_file);
    conUse_.emplace(Contacto_file);
    return frame.openFile(REG) && frame.openFile(CON);
}

void REPREG_COMPRAS::closeFiles()
{
    // The files are closed before their FileUse entries are released, the reverse of openFiles.
    REG.close();
    CON.close();
    regUse_.reset();
    conUse_.reset();
}

Status REPREG_COMPRAS::openView()
{
    // Without this, opening the view again would add a second run to the totals of the first.
    LD_BIOG = LD_BIOE = LD_IGV = LD_BV = LD_TOTAL = 0;
    return view_.open();
}

// Every row prints its supplier's tax number, an annulled document's too; only the documents not
// annulled count in the totals.
bool REPREG_COMPRAS::beforeDetail()
{
    CON.clear();
    CON.rec.CONCOD = REG.rec.CONCOD;
    // When the supplier cannot be read the buffer is blanked again, so the row prints no tax
    // number instead of a leftover one.
    if (!CON.get("Contac01"))
        CON.clear();
    if (REG.rec.ANULADO.blank()) {
        LD_BIOG += REG.rec.BIOG;
        LD_BIOE += REG.rec.BIOE;
        LD_IGV += REG.rec.IGV;
        LD_BV += REG.rec.BV;
        LD_TOTAL += REG.rec.TOTAL;
    }
    return true;
}

} // namespace vlm::purchases
