#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabped.h"
#include "dictionary/records/detped.h"
#include "dictionary/records/unidades.h"
#include "shell/support/report/document_lines_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_files.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

namespace vlm {
class ProcedureRegistry;
}

namespace vlm::concession {

// One extra kitchen order as stored when it is printed: its number, day, time and who typed it, each
// beside its own label, its lines by product line and article, and its observation below. An order
// without lines still prints its header and observation; an order no longer stored prints nothing.
class PrintPedidoJob final : public ReportJob {
public:
    explicit PrintPedidoJob(Long order);

    std::string title() const override { return "Pedido Extra"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "CabPed"; }
    long recordsToProcess() override { return 500; }
    Status openView() override;
    Status nextRecord() override;
    bool beforeDetail() override;
    std::size_t detailBand() override;

    static ReportLayout makeLayout();

private:
    Long order_;
    File<CabPed> CPE;
    File<DetPed> DPE;
    File<Articulo> ART;
    File<Unidades> UNI;
    ReportFiles files_;
    DocumentLinesView<DetPed, Long> lines_;
    ReportLayout layout_;
    ReportBindings bindings_;
};

// PRINT_PEDIDO, handed the order's header.
void addOrderPrint(ProcedureRegistry& registry);

} // namespace vlm::concession
