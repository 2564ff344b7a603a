#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/records/repcja01.h"
#include "dictionary/std_date.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vlm::cash {

// What the daily report window hands its report for the headings: the run's box name, currency and
// dates.
struct DailyReportHeading {
    std::string boxName;
    std::string currency;
    StdDate from = 0;
    StdDate to = 0;
};

// The daily cash report as the last run left it in the station's RepCja01 work file, in the order the
// rows were written: the opening balance, the movements with the balance after each, the closing
// totals. Each row prints the band its amounts call for; a movement with both amounts 0 prints none.
class REPCJA_DIARIO final : public ReportJob {
public:
    enum Band : std::size_t { Income = 0, Opening = 1, Expense = 2, Closing = 3 };

    explicit REPCJA_DIARIO(DailyReportHeading heading);

    std::string title() const override { return "REPORTE DIARIO DE CAJA"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "RepCja01"; }
    long recordsToProcess() override { return static_cast<long>(RC1.records()); }
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }
    bool beforeDetail() override;
    std::size_t detailBand() override { return band_; }

    static ReportLayout makeLayout();

private:
    File<RepCja01> RC1;
    File<Cuentas> CUE;
    std::vector<std::unique_ptr<FileUse>> uses_;
    KeyOrderView<RepCja01> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
    std::string LD_TITULO1;
    std::string LD_TITULO2;
    std::size_t band_ = Income;
};

} // namespace vlm::cash
