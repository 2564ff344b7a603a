#pragma once

#include "shell/support/report/register_work_report.h"

#include <array>
#include <string>

namespace vlm {

// What tells one register's report from another's: its title, where the lines above its columns stand,
// its amount columns and how it totals them.
struct RegisterReportKind {
    const char* title;
    Mils titleY;
    Mils firmY; // the firm's name; its tax number stands at taxNumberY
    Mils taxNumberY;
    Mils rangeY;
    const char* rangeGap; // between "DESDE : <from>" and "HASTA : <to>"
    std::array<const char*, 5> amounts; // fields of the work file, each heading its column
    const char* totalsText;
    Mils totalsTextWidth;
    // Every page closes with the sums of the rows from the first page to the end of that page (D35);
    // otherwise the register closes once with its totals.
    bool totalsOnEveryPage;
    Mils totalsHeight;
};

// A register as its window left it in the station's work file, on A4 lying down: the firm with its tax
// number, the title and the range above the columns (date, document, tax number, name and the amounts),
// the rows as RegisterWorkReport reads them, and the amounts of the documents not annulled totalled.
class RegisterReport : public RegisterWorkReport {
public:
    RegisterReport(const RegisterReportKind& kind, StdDate from, StdDate to);

    static ReportLayout layoutOf(const RegisterReportKind& kind);
    // "DESDE : <from><gap>HASTA : <to>", the range line above the columns.
    static std::string rangeLine(StdDate from, StdDate to, const char* gap);

private:
    std::string LD_TITULO;
};

} // namespace vlm
