#pragma once

#include "concession/attendance/meal_summaries.h"
#include "concession/attendance/reports/every_row_view.h"
#include "concession/attendance/reports/meal_report_parts.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/repcnc01.h"
#include "dictionary/records/trabajad.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::concession {

// One of the two meal summaries as its window left it in the station's work file: every row, per date
// and worker type or per worker by name, with the running total of the report on every page.
class MealSummaryReport final : public ReportJob {
public:
    MealSummaryReport(MealSummaryKind kind, MealReportRequest request);

    std::string title() const override { return headings_.LD_TITULO1; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override;
    long recordsToProcess() override { return static_cast<long>(REP.records()); }
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }
    bool beforeDetail() override;

    static ReportLayout makeLayout(MealSummaryKind kind);

private:
    MealSummaryKind kind_;
    MealReportHeadings headings_;
    File<RepCNC01> REP;
    File<Trabajad> TRB;
    std::vector<std::unique_ptr<FileUse>> uses_;
    EveryRowView<RepCNC01> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
};

} // namespace vlm::concession
