#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/kardex.h"
#include "dictionary/std_date.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::analysis {

// What the sales analysis hands its report: the salesman's name (blank for all of them) and the day
// the report says it was made.
struct WeeklyHeading {
    std::string salesman;
    StdDate printedOn = today();
};

// "ANALISIS DE VENTAS": the weeks its window's run left in the station's Kardex work file, in the order
// of year, month and week, one line a week with the seven weekdays' sales and the week's; under each
// month the sums of its weeks. No page footer.
class REPANALISIS_VENTAS final : public ReportJob {
public:
    explicit REPANALISIS_VENTAS(WeeklyHeading heading);

    std::string title() const override { return "ANALISIS DE VENTAS"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Kardex"; }
    long recordsToProcess() override { return static_cast<long>(KAR.records()); }
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }

    static ReportLayout makeLayout();
    const std::string& heading1() const { return LD_TITULO1; }
    const std::string& heading2() const { return LD_TITULO2; }

private:
    File<Kardex> KAR;
    std::vector<std::unique_ptr<FileUse>> uses_;
    KeyOrderView<Kardex> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
    std::string LD_TITULO1;
    std::string LD_TITULO2;
    std::string company_;
};

} // namespace vlm::analysis
