#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/unidades.h"
#include "dictionary/std_date.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::warehouse {

// What the purchase prices window hands its report: the day it prints and the range it selected.
struct PurchasePriceHeading {
    StdDate printed = today();
    StdDate from = 0;
    StdDate to = 0;
};

// "REPORTE DE PRECIOS DE COMPRA": the purchase lines its caller left in the station's Kardex work file, by
// article name and date, each with its supplier, unit and price in soles with IGV. A line whose article is
// gone has a blank name and comes first.
class REPPRECIOS_COMPRA final : public ReportJob {
public:
    explicit REPPRECIOS_COMPRA(PurchasePriceHeading heading);

    std::string title() const override { return "REPORTE DE PRECIOS DE COMPRA"; }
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
    File<Unidades> UNI;
    File<Contacto> CON;
    File<Articulo> ART;
    std::vector<std::unique_ptr<FileUse>> uses_;
    KeyOrderView<Kardex> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
    std::string LD_TITULO1;
    std::string LD_TITULO2;
};

} // namespace vlm::warehouse
