#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/unidades.h"
#include "dictionary/std_date.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <memory>
#include <vector>

namespace vlm::warehouse {

// "REPORTE DE EXISTENCIAS VALORIZADAS": the stock its caller left in the station's Kardex work file, by
// line name and article name, with the value of each line and of all. A row with neither a line name nor
// an article name (a balance whose line and article are gone) prints first, under a blank line, and
// counts in the totals: the key the report reads leaves such rows out, and their value would vanish.
class REPSALDOS final : public ReportJob {
public:
    // When the report says it was printed: now, unless a test fixes it.
    struct PrintedAt {
        StdDate date = 0;
        StdTime time = 0;
    };
    explicit REPSALDOS(PrintedAt at = { today(), clockNow() });

    std::string title() const override { return "REPORTE DE EXISTENCIAS VALORIZADAS"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Kardex"; }
    long recordsToProcess() override { return static_cast<long>(KAR.records()); }
    Status openView() override;
    Status nextRecord() override;
    bool beforeDetail() override;

    static ReportLayout makeLayout();

private:
    File<Kardex> KAR;
    File<Unidades> UNI;
    std::vector<std::unique_ptr<FileUse>> uses_;
    ReportLayout layout_;
    ReportBindings bindings_;
    PrintedAt at_;
    bool unnamedFirst_ = true; // reading the rows the key leaves out, before the key's own
};

} // namespace vlm::warehouse
