/*
 * Builds the pieces the meal reports share: the two heading texts, the page header and footer
 * bands, and the controls for texts, fields and amounts. Positions are given in characters and
 * turned into page measures by the draft column helpers, so titles, details and totals line up
 * when they use the same column numbers. The heading texts reach the page through the names
 * LD_TITULO1 and LD_TITULO2, which a report using the header band has to bind.
 */
#include "concession/attendance/reports/meal_report_parts.h"

#include "dictionary/picture.h"
#include "shell/support/report/draft_columns.h"

#include <string_view>

namespace vlm::concession {

namespace {

using C = ReportControl;

constexpr int mealLastColumn = 88; // A4 upright inside its margins
constexpr const char* mealAmountPicture = "@n-15.2";

std::string mealPictured(double value, const char* picture)
{
    return Picture::parse(picture)->format(value);
}

} // namespace

MealReportHeadings mealReportHeadings(const char* heading, const MealReportRequest& request)
{
    return { std::string(heading) + " - AL : " + mealPictured(request.today, "@D06B") + " - "
            + mealPictured(request.time, "@T04B"),
        "DESDE : " + mealPictured(request.from, "@D06B") + " HASTA : " + mealPictured(request.to, "@D06B") };
}

C mealText(int column, const char* text, Mils y)
{
    // The width is the text's length in bytes, one character of room for each.
    return C::label(draftColumn(column), y, draftRoom(static_cast<int>(std::string_view(text).size())), text);
}

C mealField(int column, int characters, const char* name, const char* picture)
{
    return C::field(draftColumn(column), 0, draftRoom(characters), name, picture);
}

C mealNumber(int column, int characters, const char* name, const char* picture)
{
    return C::field(draftColumn(column), 0, draftRoom(characters), name, picture, ReportAlign::Right);
}

C mealAmount(int column, const char* name)
{
    return mealNumber(column, mealAmountWidth, name, mealAmountPicture);
}

C mealAmountSum(int column, const char* name, Mils y)
{
    return C::sum(draftColumn(column), y, draftRoom(mealAmountWidth), name, mealAmountPicture);
}

ReportBand mealReportHeader(std::vector<ReportControl> columnTitles)
{
    ReportBand band;
    // Of the four lines, the headings take the first two, the column titles start at two and a
    // half, and the rule lies just above the bottom edge.
    band.height = 4 * draftLine;
    band.controls = {
        C::field(0, 0, draftRoom(80), "LD_TITULO1", "@s80"),
        C::field(0, draftLine, draftRoom(80), "LD_TITULO2", "@s80"),
    };
    for (ReportControl& title : columnTitles) {
        // Whatever height the caller gave a title is replaced here, so only its column matters.
        title.y = 2 * draftLine + draftLine / 2;
        band.controls.push_back(std::move(title));
    }
    band.controls.push_back(C::line(0, 4 * draftLine - 20, draftColumn(mealLastColumn), 0));
    return band;
}

ReportBand mealReportFooter(const char* amount, int amountColumn)
{
    ReportBand band;
    band.height = 2 * draftLine;
    // The label starts 17 columns before the amount and is 16 wide, leaving one blank column: for
    // an amount at 64 it covers 47 to 62. An amount column below 17 would put it left of the
    // margin.
    band.controls = {
        C::line(0, draftLine / 3, draftColumn(mealLastColumn), 0),
        C::pageNumber(0, draftLine / 2, draftRoom(20), "@pPAGINA :  <<<<#p"),
        C::label(draftColumn(amountColumn - 17), draftLine / 2, draftRoom(16), "Total General :", ReportAlign::Right),
        C::runningSum(draftColumn(amountColumn), draftLine / 2, draftRoom(mealAmountWidth), amount, mealAmountPicture),
    };
    return band;
}

} // namespace vlm::concession
