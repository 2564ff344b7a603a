#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/repregcv.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <optional>

namespace vlm::purchases {

// The range a register was made for, which its report prints in its heading.
struct RegisterRange {
    StdDate from = 0;
    StdDate to = 0;
};

// The purchase register as the register window left it in the station's work file, by document date,
// each row with its supplier's tax number (an annulled one's too, read by its code), closed by the
// totals of the documents not annulled.
class REPREG_COMPRAS final : public ReportJob {
public:
    explicit REPREG_COMPRAS(RegisterRange range);

    std::string title() const override { return "REGISTRO DE COMPRAS"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "RepRegCV"; }
    long recordsToProcess() override { return static_cast<long>(REG.records()); }
    Status openView() override;
    Status nextRecord() override { return view_.next(); }
    bool beforeDetail() override;

    static ReportLayout makeLayout();

private:
    File<RepRegCV> REG;
    File<Contacto> CON;
    std::optional<FileUse> regUse_;
    std::optional<FileUse> conUse_;
    KeyOrderView<RepRegCV> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
    std::string LD_TITULO;
    Real LD_BIOG = 0;
    Real LD_BIOE = 0;
    Real LD_IGV = 0;
    Real LD_BV = 0;
    Real LD_TOTAL = 0;
};

} // namespace vlm::purchases
