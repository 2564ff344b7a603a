#pragma once

#include "concession/menus/menu_walk.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/repcnc01.h"
#include "dictionary/records/unidades.h"
#include "dictionary/std_date.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"
#include "shell/support/report/unkeyed_first_view.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vlm::concession {

// What sets one kitchen-order report apart from the other two.
struct KitchenOrderReportVariant {
    const char* report;
    const char* heading; // the first heading, before the date and time
    int width; // of both headings, in characters
    bool valued; // priced at the price list, with totals per line and a running one
    bool perConcessionaire; // each row beginning with its concessionaire name
};

inline constexpr std::array<KitchenOrderReportVariant, 3> KitchenOrderReports { {
    { "REPPEDIDO", "PEDIDO DE COCINA VOVU ZAZEZ ( ", 80, false, false },
    { "REPPEDIDO_VALORIZADO", "PEDIDO VALORIZADO DE COCINA VOVU ZAZEZ ( ", 80, true, false },
    { "REPPEDIDO_VALORIZADO_CONCESIONARIO", "PEDIDO VALORIZADO X CONCESIONARIO DE COCINA VOVU ZAZEZ ( ", 100, true,
        true },
} };

// What a kitchen-order window hands its report: the dates exploded, the concessionaire text of the
// heading, and when the run started.
struct KitchenOrderReportRequest {
    StdDate from = 0;
    StdDate to = 0;
    std::string name;
    StdDate today = 0;
    StdTime time = 0;
};

// The kitchen order the last run left in the station's work file, by line name and article name: a
// line name makes one group whatever its codes. A row with neither name (an article not found)
// prints first (D50). The valued reports price each row at the concession's price, unrounded, with a
// total per line and a running total of every row printed so far.
class KitchenOrderReport final : public ReportJob {
public:
    KitchenOrderReport(const KitchenOrderReportVariant& variant, KitchenOrderReportRequest request);

    std::string title() const override;
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "RepCNC01"; }
    long recordsToProcess() override { return static_cast<long>(REP.records()); }
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }
    bool beforeDetail() override;

    const std::string& heading1() const { return LD_TITULO1; }
    const std::string& heading2() const { return LD_TITULO2; }

    static ReportLayout makeLayout(const KitchenOrderReportVariant& variant);

private:
    std::vector<FileHandle*> files();
    void makeHeadings();

    const KitchenOrderReportVariant& variant_;
    KitchenOrderReportRequest request_;
    File<RepCNC01> REP;
    File<Articulo> ART;
    File<Unidades> UNI;
    File<Precios> PRE;
    std::optional<ConcessionPrices> prices_; // the valued reports', read anew each time the files open
    std::vector<std::unique_ptr<FileUse>> uses_;
    UnkeyedFirstView<RepCNC01> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
    std::string LD_TITULO1;
    std::string LD_TITULO2;
    Real LD_COSTO = 0;
    Real LD_TOTAL = 0;
};

} // namespace vlm::concession
