/*
 * Lays out and feeds the printed weekly sales analysis. The constructor prepares the two title
 * lines and binds names to values; makeLayout refers to those names as text, so a name changed on
 * one side must be changed on the other. Rows are read from KAR through a view by year, month and
 * week, grouped by month, with a line per week and sums under each month. The columns of headings,
 * amounts and sums come from the same constants, which keeps them aligned.
 */
#include "analysis/windows/repanalisis_ventas.h"

#include "dictionary/fixed_string.h"
#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "shell/support/report/report_frame.h"
#include "warehouse/queries/windows/draft_columns.h"

namespace vlm::analysis {

namespace {

using C = ReportControl;
using warehouse::draftColumn;
using warehouse::draftLine;
using warehouse::draftRoom;

constexpr Mils weeklyMargin = 250;

// Each weekday takes its amount and the day text beside it; the week's total follows Saturday.
constexpr int weekdayCol = 3;
// Eleven columns for the amount, three for the day text and one left free: Sunday's amount starts
// at 3, its day text at 14, and Monday begins at 18.
constexpr int weekdayWidth = 15;
// This comes to 3 + 7 * 15 = 108, and the last column to 120.
constexpr int totalCol = weekdayCol + 7 * weekdayWidth;
constexpr int weeklyLastCol = totalCol + 12;

struct WeekdayColumn {
    const char* heading;
    const char* total;
    const char* day;
};
// The order here is the order across the page, and the index sets the column in the headings, the
// detail and the sums alike.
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
    return C::field(draftColumn(column), 0, draftRoom(11), std::move(name), "@N-11.2", ReportAlign::Right);
}

// It has the column, width and picture of amount(), so a sum stands right under its figures; the
// half line down keeps it off the rule at the top of the footer.
C monthSum(int column, std::string name)
{
    return C::sum(draftColumn(column), draftLine / 2, draftRoom(11), std::move(name), "@N-11.2");
}

ReportBand weeklyPageHeader()
{
    ReportBand band;
    band.height = 6 * draftLine;
    band.controls = {
        C::pageNumber(
            draftColumn(weeklyLastCol) - draftRoom(16), 0, draftRoom(16), "@pPágina <<<#p", ReportAlign::Right),
        C::field(0, 0, draftRoom(60), "Gd_CFG_Empresa", "@S60"),
        C::field(0, draftLine, draftRoom(80), "LD_TITULO1", "@S80"),
        C::field(0, 2 * draftLine, draftRoom(80), "LD_TITULO2", "@S80"),
        C::line(0, 4 * draftLine - 20, draftColumn(weeklyLastCol), 0),
        C::line(0, 6 * draftLine - 20, draftColumn(weeklyLastCol), 0),
    };
    for (std::size_t d = 0; d < std::size(weekdayColumns); ++d)
        band.controls.push_back(C::label(draftColumn(weekdayCol + static_cast<int>(d) * weekdayWidth), 4 * draftLine,
            draftRoom(11), weekdayColumns[d].heading, ReportAlign::Right));
    band.controls.push_back(
        C::label(draftColumn(totalCol), 4 * draftLine, draftRoom(12), "Total Semana", ReportAlign::Right));
    return band;
}

} // namespace

// The view's key has to keep a month's rows together, since a group ends as soon as the year and
// month change.
REPANALISIS_VENTAS::REPANALISIS_VENTAS(WeeklyHeading heading)
    : view_(KAR, "KeyAno_Mes_Semana")
    , layout_(makeLayout())
    , company_(Gd_CFG_Empresa.str())
{
    LD_TITULO1
        = "ANALISIS DE VENTAS     AL : " + Picture::parse("@D06B")->format(static_cast<double>(heading.printedOn));
    const std::string salesman(clip(heading.salesman));
    // A heading without a salesman's name stands for a run over all of them.
    LD_TITULO2 = "V E N D E D O R  : " + (salesman.empty() ? std::string("G E N E R A L") : salesman);
    // The record's fields are what the layout names with the KAR: prefix, such as KAR:TOTDOM.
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
    layout.font = warehouse::draftFont();
    layout.pageHeader = weeklyPageHeader();

    ReportGroup month;
    // The value is the year times 100 plus the month, so March 2023 gives 202303 and March 2024
    // gives 202403.
    month.breakOn = "LD_ANO_MES";
    month.header.height = 2 * draftLine;
    month.header.controls = {
        C::label(0, draftLine / 2, draftRoom(6), "MES :"),
        C::field(draftColumn(6), draftLine / 2, draftRoom(15), "KAR:MESES", "@S15"),
        C::label(draftColumn(24), draftLine / 2, draftRoom(6), "AÑO :"),
        C::field(draftColumn(30), draftLine / 2, draftRoom(4), "KAR:ANNIO", "@N4"),
    };
    month.footer.height = 2 * draftLine;
    // The rule starts at column 3 and is 117 columns long, which ends it at column 120 with the
    // page header's rules.
    month.footer.controls = { C::line(draftColumn(weekdayCol), 0, draftColumn(weeklyLastCol - weekdayCol), 0) };
    for (std::size_t d = 0; d < std::size(weekdayColumns); ++d)
        month.footer.controls.push_back(
            monthSum(weekdayCol + static_cast<int>(d) * weekdayWidth, weekdayColumns[d].total));
    month.footer.controls.push_back(monthSum(totalCol, "KAR:TOTAL"));
    // The group is copied into the layout, so its header and footer must be complete by this
    // point.
    layout.groups = { month };

    layout.detail.height = draftLine;
    layout.detail.controls = { C::field(0, 0, draftRoom(1), "KAR:SEMANA", "@N1") };
    for (std::size_t d = 0; d < std::size(weekdayColumns); ++d) {
        // Tuesday, at index 2, gets column 3 + 2 * 15 = 33 for its amount and 44 for its day text.
        const int column = weekdayCol + static_cast<int>(d) * weekdayWidth;
        layout.detail.controls.push_back(amount(column, weekdayColumns[d].total));
        layout.detail.controls.push_back(
            C::field(draftColumn(column + 11), 0, draftRoom(3), weekdayColumns[d].day, "@S3"));
    }
    layout.detail.controls.push_back(amount(totalCol, "KAR:TOTAL"));
    return layout;
}

bool REPANALISIS_VENTAS::openFiles(ReportFrame& frame)
{
    // The use of the Kardex file is registered before the file is opened and held until
    // closeFiles.
    uses_.push_back(std::make_unique<FileUse>(Kardex_file));
    return frame.openFile(KAR);
}

void REPANALISIS_VENTAS::closeFiles()
{
    // The file is closed before its use is given up, the reverse of the order in openFiles.
    KAR.close();
    uses_.clear();
}

} // namespace vlm::analysis
