#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/cuentas.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <optional>

namespace vlm::cash {

// Every cash account by code, whatever its type or state.
class REPCUENTAS_CODIGO final : public ReportJob {
public:
    REPCUENTAS_CODIGO();

    std::string title() const override { return "REPORTE DE CUENTAS DE CAJA"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Cuentas"; }
    long recordsToProcess() override;
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }

    static ReportLayout makeLayout();

private:
    File<Cuentas> CUE;
    std::optional<FileUse> cueUse_;
    KeyOrderView<Cuentas> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
};

} // namespace vlm::cash
