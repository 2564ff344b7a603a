/*
 * Lays out the credit notes in a detailed and a summary form over the rows SalesKardexReport
 * reads. The constructor gives that base the key, the test for rows the key leaves out and the
 * layout chosen by `detailed`; the base calls back for the two headings when its files open. Both
 * layouts start from noteLayout, which supplies page heading and footer, and then fill in their
 * own detail controls.
 */
#include "sales/admin/reports/repnc.h"

#include "sales/admin/reports/sales_columns.h"

namespace vlm::sales {

namespace {

using C = ReportControl;

constexpr const char* creditNoteTitle = "REPORTE DE NOTAS DE CREDITO";

// A4 across, in a face small enough for a name at its full width beside amounts of hundreds of millions.
constexpr Mils noteMargin = 400;
// 11693 - 800 = 10893, the right limit for every column below.
constexpr Mils noteWidth = 11693 - 2 * noteMargin;
const ReportFont noteFont { "Arial", 7 };
constexpr const char* amountPicture = "@n-15.2";

// A count of the rows printed since the report began, never reset by a page.
C runningCount(Mils x, Mils y, Mils width, const char* picture)
{
    C count = C::count(x, y, width, picture);
    count.running = true;
    return count;
}

// A note's date and number, first in both reports.
std::vector<C> noteOpening()
{
    return { C::field(0, 0, 700, "KAR:FECHA", "@d06b"), C::field(700, 0, 600, "KAR:NROMOV", "@p#######p") };
}

// A document's type, series and number from `x` on.
std::vector<C> documentNumber(Mils x)
{
    // The three parts take 250 + 350 + 600 = 1200: from 3650 they end at 4850, just where the
    // article begins in the detailed form.
    return { C::field(x, 0, 250, "KAR:DOCCOD", "@s2"), C::field(x + 250, 0, 350, "KAR:SERIE", "@p###p"),
        C::field(x + 600, 0, 600, "KAR:NUMERO", "@p#######p") };
}

// Page heading, column heads and the footer's running totals, the total under the column at `totalX`.
ReportLayout noteLayout(const std::vector<std::pair<Mils, const char*>>& heads, Mils totalX)
{
    ReportLayout layout = headedLayout(
        { PaperSize::A4, PaperOrientation::Landscape, noteMargin, 400, 400 }, noteFont, noteWidth, heads);
    layout.detail.height = 200;
    layout.pageFooter.height = 350;
    // The footer hangs from totalX: at 9950 the label runs from 7150 to 8850, the count from 8950
    // to 9850 and the sum from 9950 to 10850.
    layout.pageFooter.controls = {
        C::line(0, 50, noteWidth, 0),
        C::label(totalX - 2800, 100, 1700, "TOTAL GENERAL :", ReportAlign::Right),
        runningCount(totalX - 1000, 100, 900, "@n11"),
        C::runningSum(totalX, 100, 900, "KAR:TOTAL", amountPicture),
    };
    return layout;
}

} // namespace

// The layout functions are static because they run while the base is being built, before detailed_
// has its value.
CreditNoteReport::CreditNoteReport(bool detailed, SalesReportRange range)
    : SalesKardexReport(detailed ? "REPNC_DET" : "REPNC_RES", "KeyFecha_Linea_Articulo", outsideDateLineArticle,
        detailed ? detailedLayout() : summaryLayout(), range)
    , detailed_(detailed)
{
}

std::string CreditNoteReport::firstHeading() const
{
    return creditNoteTitle;
}

std::string CreditNoteReport::secondHeading(StdDate, StdTime) const
{
    // The day and hour passed in are not shown here, only the form and the range.
    return rangeAfter(detailed_ ? "DETALLADO - " : "RESUMIDO - ");
}

ReportLayout CreditNoteReport::detailedLayout()
{
    // The total ends at 9950 + 900 = 10850, so nothing more fits to its right.
    constexpr Mils totalX = 9950;
    ReportLayout layout = noteLayout(
        { { 0, "Fecha" }, { 700, "# Mov" }, { 1300, "Transaccion" }, { 3650, "Documento" }, { 4850, "A R T I C U L O" },
            { 7600, "Cantidad" }, { 8450, "Unidad" }, { 9100, "Precio" }, { totalX, "Total" } },
        totalX);
    // This assignment replaces the whole detail list, so it has to come before the controls added
    // below.
    layout.detail.controls = noteOpening();
    layout.detail.controls.push_back(C::field(1300, 0, 2350, "TRA:TRANOM", "@s40"));
    for (C& control : documentNumber(3650))
        layout.detail.controls.push_back(std::move(control));
    // An initializer list holds its elements const, so the loop takes copies it can move from.
    // "Cantidad" prints PIEZAS and "Precio" prints COSTO.
    for (C control : { C::field(4850, 0, 400, "KAR:ARTCOD", "@p####p"), C::field(5250, 0, 2350, "ART:ARTNOM", "@s40"),
             C::field(7600, 0, 800, "KAR:PIEZAS", "@n-14.3", ReportAlign::Right),
             C::field(8450, 0, 650, "UNI:UNDABR", "@s10"),
             C::field(9100, 0, 850, "KAR:COSTO", "@n-16.3", ReportAlign::Right),
             C::field(totalX, 0, 900, "KAR:TOTAL", amountPicture, ReportAlign::Right) })
        layout.detail.controls.push_back(std::move(control));
    return layout;
}

ReportLayout CreditNoteReport::summaryLayout()
{
    // The total stands further left here, ending at 8400, to leave room for the transaction from
    // 8450 to 10850.
    constexpr Mils totalX = 7500;
    ReportLayout layout = noteLayout({ { 0, "Fecha" }, { 700, "# Mov" }, { 1300, "Razon Social" }, { 4900, "Nro NC" },
                                         { 6200, "Nro FA" }, { totalX, "Total" }, { 8450, "Transaccion" } },
        totalX);
    layout.detail.controls = noteOpening();
    layout.detail.controls.push_back(C::field(1300, 0, 3600, "CON:CONRAZ", "@s60"));
    for (C& control : documentNumber(4900))
        layout.detail.controls.push_back(std::move(control));
    // "Nro FA" prints LINEA2 as text of up to 15 characters, not a type, series and number like
    // the note's own.
    for (C control : { C::field(6200, 0, 1300, "KAR:LINEA2", "@s15"),
             C::field(totalX, 0, 900, "KAR:TOTAL", amountPicture, ReportAlign::Right),
             C::field(8450, 0, 2400, "TRA:TRANOM", "@s40") })
        layout.detail.controls.push_back(std::move(control));
    return layout;
}

} // namespace vlm::sales
