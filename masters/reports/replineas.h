#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/linea.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <optional>

namespace vlm::masters {

// The list of product lines by name, every line of the file.
class REPLINEAS final : public ReportJob {
public:
    REPLINEAS();

    std::string title() const override { return "Reporte de Lineas"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Linea"; }
    long recordsToProcess() override;
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }

    static ReportLayout makeLayout();

private:
    File<Linea> LIN;
    std::optional<FileUse> linUse_;
    KeyOrderView<Linea> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
};

} // namespace vlm::masters
