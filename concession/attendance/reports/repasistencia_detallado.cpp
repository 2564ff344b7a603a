/*
 * Prints the attendance of a range of days as a report grouped by worker, with a charge on each
 * line. The walk brings one attendance row at a time into ASI; before it prints, the worker is
 * read into TRB and the charge is put in LD_IMPORTE. The layout names these fields as text and the
 * bindings connect the names to the buffers and members, so a name changed in one must be changed
 * in the other. The files must be open before the walk starts.
 */
#include "concession/attendance/reports/repasistencia_detallado.h"

#include "concession/attendance/meal_charges.h"
#include "shell/support/report/draft_columns.h"
#include "shell/support/report/report_frame.h"

namespace vlm::concession {

namespace {

using C = ReportControl;

// Columns in characters.
constexpr int dayColumn = 12;
constexpr int breakfastColumn = 24;
constexpr int lunchColumn = 34;
constexpr int destinationColumn = 44;
constexpr int dinnerColumn = 56;
constexpr int detailedAmountColumn = 64;

ReportGroup workerGroup()
{
    ReportGroup worker;
    // The group breaks on a change of worker code, so it gives one total per worker only while the
    // walk keeps a worker's rows together.
    worker.breakOn = "ASI:TRACOD";
    worker.header.height = 2 * draftLine;
    worker.header.controls = {
        mealText(0, "TRABAJADOR :", draftLine / 2),
        C::field(draftColumn(13), draftLine / 2, draftRoom(50), "TRB:NOMBRES", "@s50"),
        C::field(draftColumn(64), draftLine / 2, draftRoom(10), "TRB:TIPO", "@s10"),
        C::field(draftColumn(75), draftLine / 2, draftRoom(10), "TRB:CODEMP", "@s10"),
    };
    worker.footer.height = 2 * draftLine;
    // The label covers columns 42 to 62, one short of the amounts at 64, where the sum stands
    // under the figures it adds.
    worker.footer.controls = {
        C::line(draftColumn(detailedAmountColumn), draftLine / 3, draftRoom(mealAmountWidth), 0),
        C::label(draftColumn(detailedAmountColumn - 22), draftLine / 2, draftRoom(21),
            "Total x Trabajador :", ReportAlign::Right),
        mealAmountSum(detailedAmountColumn, "LD_IMPORTE", draftLine / 2),
    };
    return worker;
}

} // namespace

REPASISTENCIA_TRABAJADOR_DETALLADO::REPASISTENCIA_TRABAJADOR_DETALLADO(MealReportRequest request)
    : headings_(mealReportHeadings("ASISTENCIA X TRABAJADOR DETALLADO", request))
    , walk_(ASI, request.from, request.to)
    , layout_(makeLayout())
{
    // The bindings refer to this object's own buffers and, through `this`, its members, so a value
    // is taken as it stands when asked for, and the object must stay in place while they are used.
    bindings_.bindRecord("ASI", ASI.rec);
    bindings_.bindRecord("TRB", TRB.rec);
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(headings_.LD_TITULO1); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(headings_.LD_TITULO2); });
    bindings_.bind("LD_IMPORTE", [this] { return ReportValue(LD_IMPORTE); });
}

ReportLayout REPASISTENCIA_TRABAJADOR_DETALLADO::makeLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::A4, PaperOrientation::Portrait, 400, 400, 400 };
    layout.font = draftFont();
    // "Importe" has 7 letters and starts at 64 + 15 - 7 = 72, so it ends at the same column as the
    // right-aligned amounts below it.
    layout.pageHeader
        = mealReportHeader({ mealText(0, "Fecha"), mealText(dayColumn, "Dia"), mealText(breakfastColumn, "Desayuno"),
            mealText(lunchColumn, "Almuerzo"), mealText(destinationColumn, "Destino"), mealText(dinnerColumn, "Cena"),
            mealText(detailedAmountColumn + mealAmountWidth - 7, "Importe") });
    layout.groups = { workerGroup() };
    layout.detail.height = draftLine;
    // The two-letter marks are centred under their titles: 3 columns in under the 8 letters of
    // "Desayuno" and "Almuerzo", 1 column in under the 4 of "Cena".
    layout.detail.controls = {
        mealField(0, 10, "ASI:FECHA", "@D06B"),
        mealField(dayColumn, 10, "ASI:DIA", "@s10"),
        mealField(breakfastColumn + 3, 2, "ASI:DESAYUNO", "@s2"),
        mealField(lunchColumn + 3, 2, "ASI:ALMUERZO", "@s2"),
        mealField(destinationColumn, 10, "ASI:DESTINO", "@s10"),
        mealField(dinnerColumn + 1, 2, "ASI:CENA", "@s2"),
        mealAmount(detailedAmountColumn, "LD_IMPORTE"),
    };
    layout.pageFooter = mealReportFooter("LD_IMPORTE", detailedAmountColumn);
    return layout;
}

bool REPASISTENCIA_TRABAJADOR_DETALLADO::openFiles(ReportFrame& frame)
{
    // Both uses are taken before either file is opened, and closeFiles drops them only after
    // closing both. If ASI does not open, TRB is not tried.
    uses_.push_back(std::make_unique<FileUse>(Asistenc_file));
    uses_.push_back(std::make_unique<FileUse>(Trabajad_file));
    return frame.openFile(ASI) && frame.openFile(TRB);
}

void REPASISTENCIA_TRABAJADOR_DETALLADO::closeFiles()
{
    ASI.close();
    TRB.close();
    uses_.clear();
}

Status REPASISTENCIA_TRABAJADOR_DETALLADO::openView()
{
    walk_.start();
    return Status::ok();
}

// The worker is read again for each day: one gone from the file prints blank and is charged nothing.
bool REPASISTENCIA_TRABAJADOR_DETALLADO::beforeDetail()
{
    TRB.clear();
    TRB.rec.TRACOD = ASI.rec.TRACOD;
    // A failed read still leaves the code set above in the buffer; clearing it makes the worker's
    // fields print blank.
    if (!TRB.get("KeyTraCod"))
        TRB.clear();
    // The detail line, the worker's total and the running total all take LD_IMPORTE, so it has to
    // be set before the row prints. A "STAFF" row with two meals gives 10.00.
    LD_IMPORTE = chargeOf(ASI.rec, TRB.rec.TIPO.view());
    // No row is dropped, so a day without meals prints too, with a charge of 0.
    return true;
}

} // namespace vlm::concession
