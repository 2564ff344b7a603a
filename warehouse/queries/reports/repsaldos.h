#pragma once

#include "dictionary/std_date.h"
#include "warehouse/queries/reports/line_sheet_report.h"

#include <memory>
#include <vector>

namespace vlm::warehouse {

// "REPORTE DE EXISTENCIAS VALORIZADAS": the stock its caller left in the station's Kardex work file, by
// line name and article name, with the value of each line and of all. A row with neither a line name nor
// an article name (a balance whose line and article are gone) prints first, under a blank line, and
// counts in the totals: the key the report reads leaves such rows out, and their value would vanish.
class REPSALDOS final : public LineSheetReport {
public:
    // When the report says it was printed: now, unless a test fixes it.
    struct PrintedAt {
        StdDate date = 0;
        StdTime time = 0;
    };
    explicit REPSALDOS(PrintedAt at = { today(), clockNow() });

    std::string title() const override { return "REPORTE DE EXISTENCIAS VALORIZADAS"; }

    static ReportLayout makeLayout();

private:
    PrintedAt at_;
};

} // namespace vlm::warehouse
