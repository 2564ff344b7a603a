#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"
#include "shell/support/report/unkeyed_first_view.h"
#include "warehouse/queries/movement_report_call.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::warehouse {

// The movement reports: the rows their caller left in the station's Kardex work file by date, one a
// movement line (REPALMACEN_DETALLADO) or one a movement (REPALMACEN_RESUMIDO), headed by the direction,
// warehouse and dates of the call, which also says what the price column holds. Each page's foot counts
// the rows and adds their amounts from the report's start to that page, so the last is the report's (D35).
class REPALMACEN final : public ReportJob {
public:
    REPALMACEN(bool detailed, const MovementReportCall& call);

    std::string title() const override { return "REPORTE DE ALMACEN"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Kardex"; }
    long recordsToProcess() override { return static_cast<long>(KAR.records()); }
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }
    bool beforeDetail() override;

    static ReportLayout makeLayout(bool detailed);

private:
    bool detailed_;
    File<Kardex> KAR;
    File<Transac> TRA;
    File<Unidades> UNI;
    File<Contacto> CON;
    File<Articulo> ART;
    std::vector<std::unique_ptr<FileUse>> uses_;
    UnkeyedFirstView<Kardex> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
    std::string LD_TITULO1;
    std::string LD_TITULO2;
    std::string LD_TITULO3;
};

} // namespace vlm::warehouse
