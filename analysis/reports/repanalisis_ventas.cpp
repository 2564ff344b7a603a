/*
 * Lays out and feeds a landscape sheet of weekly sales, reading the station's Kardex work file
 * through a view ordered by year, month and week. The constructor fixes the headings and binds the
 * names that the layout's controls carry as text, so a name has to match in both places. The
 * column constants and the weekday table place headings, amounts and month sums alike, which keeps
 * the three bands aligned. openFiles() has to succeed before rows are read, and closeFiles()
 * undoes it.
 */
#include "analysis/reports/repanalisis_ventas.h"

#include "dictionary/fixed_string.h"
#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "shell/support/report/report_frame.h"
#include "warehouse/queries/reports/draft_columns.h"

namespace vlm::analysis {

namespace {

using C = ReportControl;
using warehouse::condensedColumn;
using warehouse::condensedRoom;
using warehouse::draftLine;

constexpr Mils weeklyMargin = 250;

// In the condensed face, so that seven days of sales of hundreds of millions with their sign, each with
// the day text beside it, and the week's total after Saturday fit across a letter page.
constexpr int amountWidth = 15;
// Columns 0 and 1 hold the week number, and column 2 stays blank before Sunday's amount.
constexpr int weekdayCol = 3;
// Fifteen for the amount, one blank and three for the day text.
constexpr int weekdayWidth = amountWidth + 4;
// Works out at 3 + 7 x 19 = 136, so the sheet ends at column 136 + 15 = 151.
constexpr int totalCol = weekdayCol + 7 * weekdayWidth;
constexpr int weeklyLastCol = totalCol + amountWidth;

// Ties a printed weekday heading to the bound names of its amount and its day text in the Kardex
// record.
struct WeekdayColumn {
    const char* heading;
    const char* total;
    const char* day;
};
// The position in this table decides the column, Sunday first. Header, detail and month footer all
// walk it, so a changed order moves the three together.
constexpr WeekdayColumn weekdayColumns[] = {
    { "Domingo", "KAR:TOTDOM", "KAR:DIADOM" },
    { "Lunes", "KAR:TOTLUN", "KAR:DIALUN" },
    { "Martes", "KAR:TOTMAR", "KAR:DIAMAR" },
    { "Miercoles", "KAR:TOTMIE", "KAR:DIAMIE" },
    { "Jueves", "KAR:TOTJUE", "KAR:DIAJUE" },
    { "Viernes", "KAR:TOTVIE", "KAR:DIAVIE" },
    { "Sabado", "KAR:TOTSAB", "KAR:DIASAB" },
};

C amount(int column, std::string name)
{
    return C::field(
        condensedColumn(column), 0, condensedRoom(amountWidth), std::move(name), "@N-15.2", ReportAlign::Right);
}

// Set half a line down, which leaves room for the rule drawn at the top of the month footer.
C monthSum(int column, std::string name)
{
    return C::sum(condensedColumn(column), draftLine / 2, condensedRoom(amountWidth), std::move(name), "@N-15.2");
}

ReportBand weeklyPageHeader()
{
    ReportBand band;
    band.height = 6 * draftLine;
    band.controls = {
        C::pageNumber(condensedColumn(weeklyLastCol) - condensedRoom(16), 0, condensedRoom(16), "@pPágina <<<#p",
            ReportAlign::Right),
        C::field(0, 0, condensedRoom(60), "Gd_CFG_Empresa", "@S60"),
        C::field(0, draftLine, condensedRoom(80), "LD_TITULO1", "@S80"),
        C::field(0, 2 * draftLine, condensedRoom(80), "LD_TITULO2", "@S80"),
        C::line(0, 4 * draftLine - 20, condensedColumn(weeklyLastCol), 0),
        C::line(0, 6 * draftLine - 20, condensedColumn(weeklyLastCol), 0),
    };
    // Right-aligned in the width of an amount, so that a title ends where the figures under it
    // end.
    for (std::size_t d = 0; d < std::size(weekdayColumns); ++d)
        band.controls.push_back(C::label(condensedColumn(weekdayCol + static_cast<int>(d) * weekdayWidth),
            4 * draftLine, condensedRoom(amountWidth), weekdayColumns[d].heading, ReportAlign::Right));
    band.controls.push_back(C::label(
        condensedColumn(totalCol), 4 * draftLine, condensedRoom(amountWidth), "Total Semana", ReportAlign::Right));
    return band;
}

} // namespace

// KAR is declared before view_, so the file exists when the view is built over it. The bound
// functions capture this and read the members when called, so they are tied to this very object.
REPANALISIS_VENTAS::REPANALISIS_VENTAS(WeeklyHeading heading)
    : view_(KAR, "KeyAno_Mes_Semana")
    , layout_(makeLayout())
    , company_(Gd_CFG_Empresa.str())
{
    LD_TITULO1
        = "ANALISIS DE VENTAS     AL : " + Picture::parse("@D06B")->format(static_cast<double>(heading.printedOn));
    // A name that clips to nothing stands for all the salesmen and prints as G E N E R A L.
    const std::string salesman(clip(heading.salesman));
    LD_TITULO2 = "V E N D E D O R  : " + (salesman.empty() ? std::string("G E N E R A L") : salesman);
    bindings_.bindRecord("KAR", KAR.rec);
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(LD_TITULO2); });
    bindings_.bind("Gd_CFG_Empresa", [this] { return ReportValue(company_); });
    // A month of one year is a group: the same month a year later starts another.
    bindings_.bind(
        "LD_ANO_MES", [this] { return ReportValue(static_cast<double>(KAR.rec.ANNIO * 100 + KAR.rec.MES)); });
}

ReportLayout REPANALISIS_VENTAS::makeLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::Letter, PaperOrientation::Landscape, weeklyMargin, 400, 400 };
    layout.font = warehouse::condensedFont();
    layout.pageHeader = weeklyPageHeader();

    ReportGroup month;
    // The key is year x 100 + month, so January 2026 gives 202601 and January 2027 gives 202701.
    // When the month between them has no weeks the two come one after the other, and the month
    // number alone would run them together.
    month.breakOn = "LD_ANO_MES";
    month.header.height = 2 * draftLine;
    month.header.controls = {
        C::label(0, draftLine / 2, condensedRoom(6), "MES :"),
        C::field(condensedColumn(6), draftLine / 2, condensedRoom(15), "KAR:MESES", "@S15"),
        C::label(condensedColumn(24), draftLine / 2, condensedRoom(6), "AÑO :"),
        C::field(condensedColumn(30), draftLine / 2, condensedRoom(4), "KAR:ANNIO", "@N4"),
    };
    month.footer.height = 2 * draftLine;
    month.footer.controls = { C::line(condensedColumn(weekdayCol), 0, condensedColumn(weeklyLastCol - weekdayCol), 0) };
    for (std::size_t d = 0; d < std::size(weekdayColumns); ++d)
        month.footer.controls.push_back(
            monthSum(weekdayCol + static_cast<int>(d) * weekdayWidth, weekdayColumns[d].total));
    month.footer.controls.push_back(monthSum(totalCol, "KAR:TOTAL"));
    layout.groups = { month };

    layout.detail.height = draftLine;
    layout.detail.controls = { C::field(0, 0, condensedRoom(2), "KAR:SEMANA", "@N2") };
    for (std::size_t d = 0; d < std::size(weekdayColumns); ++d) {
        // Sunday's amount fills columns 3 to 17, its day text columns 19 to 21, and Monday starts
        // at 22.
        const int column = weekdayCol + static_cast<int>(d) * weekdayWidth;
        layout.detail.controls.push_back(amount(column, weekdayColumns[d].total));
        layout.detail.controls.push_back(
            C::field(condensedColumn(column + amountWidth + 1), 0, condensedRoom(3), weekdayColumns[d].day, "@S3"));
    }
    layout.detail.controls.push_back(amount(totalCol, "KAR:TOTAL"));
    return layout;
}

bool REPANALISIS_VENTAS::openFiles(ReportFrame& frame)
{
    // The use is held in uses_ from before the file is opened until closeFiles() drops it.
    uses_.push_back(std::make_unique<FileUse>(Kardex_file));
    return frame.openFile(KAR);
}

void REPANALISIS_VENTAS::closeFiles()
{
    // The file is closed before its use is given up, the reverse of openFiles().
    KAR.close();
    uses_.clear();
}

} // namespace vlm::analysis
