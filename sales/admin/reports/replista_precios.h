#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/kardex.h"
#include "dictionary/std_date.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <optional>

namespace vlm::sales {

// The price list in two columns as the list's last print left it in the station's work file, grouped
// by the lines' second names. Rows whose line has no second name print first, as one group (D50).
class REPLISTA_PRECIOS final : public ReportJob {
public:
    REPLISTA_PRECIOS();

    std::string title() const override { return "LISTA DE PRECIOS"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Kardex"; }
    long recordsToProcess() override { return static_cast<long>(KAR.records()); }
    Status openView() override;
    Status nextRecord() override;

    static ReportLayout makeLayout();

private:
    Status nextUnnamed();

    File<Kardex> KAR;
    std::optional<FileUse> karUse_;
    KeyOrderView<Kardex> named_;
    bool unnamedDone_ = false;
    ReportLayout layout_;
    ReportBindings bindings_;
    StdDate startDay_ = 0;
    StdTime startTime_ = 0;
};

} // namespace vlm::sales
