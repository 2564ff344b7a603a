#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/unidades.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"
#include "warehouse/queries/reports/line_article_view.h"

#include <memory>
#include <vector>

namespace vlm::warehouse {

// A stock sheet over the station's Kardex work file read by line name and article name
// (LineArticleView), each row with its unit beside it (blank when the unit is gone). The sheets differ
// in their layouts and headings.
class LineSheetReport : public ReportJob {
public:
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Kardex"; }
    long recordsToProcess() override { return static_cast<long>(KAR.records()); }
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }
    bool beforeDetail() override;

protected:
    explicit LineSheetReport(ReportLayout layout);

    ReportBindings bindings_;

private:
    File<Kardex> KAR;
    File<Unidades> UNI;
    std::vector<std::unique_ptr<FileUse>> uses_;
    LineArticleView view_ { KAR };
    ReportLayout layout_;
};

} // namespace vlm::warehouse
