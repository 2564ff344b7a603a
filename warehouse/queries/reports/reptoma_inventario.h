#pragma once

#include "dictionary/std_date.h"
#include "warehouse/queries/reports/line_sheet_report.h"

#include <string>

namespace vlm::warehouse {

// What a count sheet's window hands its report: the warehouse counted, and when the sheet was made.
struct CountSheetHeading {
    Long warehouse = 0;
    StdDate date = today();
    StdTime time = clockNow();
};

// "TOMA FISICA DEL INVENTARIO": the articles its caller left in the station's Kardex work file, grouped
// by line name and ordered by article name, each with its unit, the system's stock when asked for
// (blank when 0) and a rule on which the count is written.
class REPTOMA_INVENTARIO final : public LineSheetReport {
public:
    explicit REPTOMA_INVENTARIO(CountSheetHeading heading);

    std::string title() const override { return "TOMA FISICA DEL INVENTARIO"; }

    static ReportLayout makeLayout();
    const std::string& heading() const { return LD_TITULO1; }

private:
    CountSheetHeading heading_;
    std::string LD_TITULO1;
};

} // namespace vlm::warehouse
