#pragma once

#include "dictionary/std_date.h"
#include "shell/support/report/report_layout.h"

#include <optional>
#include <string>

namespace vlm::concession {

// What a meal report is run for: the attendance dated `from` to `to`, headed with the day and time the
// run started.
struct MealReportRequest {
    StdDate from = 0;
    StdDate to = 0;
    StdDate today = 0;
    StdTime time = 0;
};

struct MealReportHeadings {
    std::string LD_TITULO1;
    std::string LD_TITULO2;
};

// "<heading> - AL : <today> - <time>" and "DESDE : <from> HASTA : <to>".
MealReportHeadings mealReportHeadings(const char* heading, const MealReportRequest& request);

// The two headings above the column titles, at the draft face's columns.
ReportBand mealReportHeader(std::vector<ReportControl> columnTitles);
// The page number, and "Total General :" with the sum of `amount` over every line printed from the
// first page to the end of this one, under the amounts at `amountColumn`.
ReportBand mealReportFooter(const char* amount, int amountColumn);

// Columns are counted in characters of the draft face; an amount takes fifteen, to print hundreds of
// millions with their sign and separators.
inline constexpr int mealAmountWidth = 15;
ReportControl mealText(int column, const char* text, Mils y = 0);
ReportControl mealField(int column, int characters, const char* name, const char* picture);
ReportControl mealNumber(int column, int characters, const char* name, const char* picture);
ReportControl mealAmount(int column, const char* name);
ReportControl mealAmountSum(int column, const char* name, Mils y);

} // namespace vlm::concession
