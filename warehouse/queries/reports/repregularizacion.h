#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/transac.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::warehouse {

// What the regularization window hands its report: the range, and the warehouse its title names (0: the
// window selects every warehouse, so the title says 00).
struct RegularizationHeading {
    Long warehouse = 0;
    StdDate from = 0;
    StdDate to = 0;
};

// "REPORTE PARA REGULARIZAR DOCUMENTOS": the documents its caller left in the station's Kardex work file by
// date, each with its contact, total in its own currency, printed mark and transaction. Each page's foot
// counts the documents and adds their totals from the report's start to that page (D35), currencies
// added together as the firm always read them.
class REPREGULARIZACION final : public ReportJob {
public:
    explicit REPREGULARIZACION(RegularizationHeading heading);

    std::string title() const override { return "REPORTE PARA REGULARIZAR DOCUMENTOS"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Kardex"; }
    long recordsToProcess() override { return static_cast<long>(KAR.records()); }
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }
    bool beforeDetail() override;

    static ReportLayout makeLayout();

private:
    File<Kardex> KAR;
    File<Transac> TRA;
    File<Contacto> CON;
    std::vector<std::unique_ptr<FileUse>> uses_;
    KeyOrderView<Kardex> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
    std::string LD_TITULO1;
    std::string LD_TITULO2;
};

} // namespace vlm::warehouse
