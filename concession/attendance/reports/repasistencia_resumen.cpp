#include "concession/attendance/reports/repasistencia_resumen.h"

#include "shell/support/report/draft_columns.h"
#include "shell/support/report/report_frame.h"

namespace vlm::concession {

namespace {

// Where the counts and the amount stand, in characters: after the date and type, or after the name and
// the type of the worker.
struct SummaryColumns {
    int breakfast;
    int lunch;
    int dinner;
    int amount;
};
// A count takes its title's room, a meal of every day of ten years; the worker's line fills the page.
constexpr SummaryColumns dateTypeColumns { 24, 34, 44, 64 };
constexpr SummaryColumns workerColumns { 52, 60, 69, 75 };
constexpr int typeColumn = 12;
constexpr int workerTypeColumn = 41;

const SummaryColumns& columnsOf(MealSummaryKind kind)
{
    return kind == MealSummaryKind::ByDateAndType ? dateTypeColumns : workerColumns;
}

std::vector<ReportControl> countColumns(const SummaryColumns& at)
{
    return { mealNumber(at.breakfast, 7, "REP:DESAYUNO", "@n5"), mealNumber(at.lunch, 8, "REP:ALMUERZO", "@n5"),
        mealNumber(at.dinner, 5, "REP:CENA", "@n5"), mealAmount(at.amount, "REP:TOTAL") };
}

std::vector<ReportControl> countTitles(const SummaryColumns& at)
{
    return { mealText(at.breakfast, "Desayuno"), mealText(at.lunch, "Almuerzo"), mealText(at.dinner, "Cena"),
        mealText(at.amount + mealAmountWidth - 7, "Importe") };
}

const char* headingOf(MealSummaryKind kind)
{
    return kind == MealSummaryKind::ByDateAndType ? "ASISTENCIA X FECHA X TIPO" : "ASISTENCIA X TRABAJADOR RESUMIDO";
}

// The key the rows print in: a row whose fields of it are all blank or zero is not in it.
std::string orderOf(MealSummaryKind kind)
{
    return kind == MealSummaryKind::ByDateAndType ? "KeyFecha_Tipo" : "KeyTraNom";
}

bool outOfOrder(MealSummaryKind kind, const RepCNC01& row)
{
    return kind == MealSummaryKind::ByDateAndType ? row.FECHA == 0 && row.TIPO.view().empty()
                                                  : row.TRANOM.view().empty();
}

} // namespace

MealSummaryReport::MealSummaryReport(MealSummaryKind kind, MealReportRequest request)
    : kind_(kind)
    , headings_(mealReportHeadings(headingOf(kind), request))
    , view_(REP, orderOf(kind), [kind](const RepCNC01& row) { return outOfOrder(kind, row); })
    , layout_(makeLayout(kind))
{
    bindings_.bindRecord("REP", REP.rec);
    bindings_.bindRecord("TRB", TRB.rec);
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(headings_.LD_TITULO1); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(headings_.LD_TITULO2); });
}

ReportLayout MealSummaryReport::makeLayout(MealSummaryKind kind)
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Portrait, 400, 400, 400 };
    layout.font = draftFont();
    layout.detail.height = draftLine;
    std::vector<ReportControl> titles;
    if (kind == MealSummaryKind::ByDateAndType) {
        titles = { mealText(0, "Fecha"), mealText(typeColumn, "Tipo") };
        layout.detail.controls
            = { mealField(0, 10, "REP:FECHA", "@D06B"), mealField(typeColumn, 10, "REP:TIPO", "@s10") };
    } else {
        titles = { mealText(0, "Trabajador") };
        layout.detail.controls
            = { mealField(0, 40, "REP:TRANOM", "@s40"), mealField(workerTypeColumn, 10, "TRB:TIPO", "@s10") };
    }
    const SummaryColumns& at = columnsOf(kind);
    for (ReportControl& title : countTitles(at))
        titles.push_back(std::move(title));
    for (ReportControl& count : countColumns(at))
        layout.detail.controls.push_back(std::move(count));
    layout.pageHeader = mealReportHeader(std::move(titles));
    layout.pageFooter = mealReportFooter("REP:TOTAL", at.amount);
    return layout;
}

std::string MealSummaryReport::primaryFile() const
{
    return kind_ == MealSummaryKind::ByDateAndType ? "RepCNC01" : "Trabajad";
}

bool MealSummaryReport::openFiles(ReportFrame& frame)
{
    uses_.push_back(std::make_unique<FileUse>(RepCNC01_file));
    if (kind_ == MealSummaryKind::ByDateAndType)
        return frame.openFile(REP);
    uses_.push_back(std::make_unique<FileUse>(Trabajad_file));
    return frame.openFile(REP) && frame.openFile(TRB);
}

void MealSummaryReport::closeFiles()
{
    REP.close();
    TRB.close();
    uses_.clear();
}

// The per-worker lines read the worker's type again: one gone from the file prints a blank type.
bool MealSummaryReport::beforeDetail()
{
    if (kind_ == MealSummaryKind::ByWorker) {
        TRB.clear();
        TRB.rec.TRACOD = REP.rec.TRACOD;
        if (!TRB.get("KeyTraCod"))
            TRB.clear();
    }
    return true;
}

} // namespace vlm::concession
