#pragma once

#include "concession/attendance/attendance_by_worker.h"
#include "concession/attendance/reports/meal_report_parts.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/trabajad.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::concession {

// Every attendance row of the range, worker after worker, each day with what its meals are charged, a
// total per worker and the running total of the report on every page.
class REPASISTENCIA_TRABAJADOR_DETALLADO final : public ReportJob {
public:
    explicit REPASISTENCIA_TRABAJADOR_DETALLADO(MealReportRequest request);

    std::string title() const override { return headings_.LD_TITULO1; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Trabajad"; }
    long recordsToProcess() override { return static_cast<long>(ASI.records()); }
    Status openView() override;
    Status nextRecord() override { return walk_.next(); }
    bool beforeDetail() override;

    static ReportLayout makeLayout();

private:
    MealReportHeadings headings_;
    File<Asistenc> ASI;
    File<Trabajad> TRB;
    std::vector<std::unique_ptr<FileUse>> uses_;
    AttendanceByWorker walk_;
    ReportLayout layout_;
    ReportBindings bindings_;
    Real LD_IMPORTE = 0;
};

} // namespace vlm::concession
