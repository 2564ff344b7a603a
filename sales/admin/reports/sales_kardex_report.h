#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "dictionary/std_date.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vlm::sales {

// What a sales query hands its report for the headings: the range the run was made for (D1).
struct SalesReportRange {
    StdDate from = 0;
    StdDate to = 0;
};

// A report over the rows a sales query left in the station's Kardex work file, read in one key's order,
// with the article, unit, transaction and client of each row read beside it (cleared when gone). The
// headings are worked out when the report opens, from the range it was called for and the clock.
// The key leaves out rows whose fields in it are all blank or zero (an article gone since its sale):
// `unkeyed` tells those, and they print first, in the order written, so no row of the run is lost (D50).
class SalesKardexReport : public ReportJob {
public:
    using RowTest = std::function<bool(const Kardex&)>;
    SalesKardexReport(std::string title, std::string key, RowTest unkeyed, ReportLayout layout, SalesReportRange range);

    std::string title() const override { return title_; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Kardex"; }
    long recordsToProcess() override { return static_cast<long>(KAR.records()); }
    Status openView() override;
    Status nextRecord() override;
    bool beforeDetail() override;

    const std::string& heading1() const { return LD_TITULO1; }
    const std::string& heading2() const { return LD_TITULO2; }

protected:
    // The two heading lines, from the range and the moment the report opened.
    virtual std::string firstHeading() const = 0;
    virtual std::string secondHeading(StdDate today, StdTime now) const = 0;

    const SalesReportRange& range() const { return range_; }
    // "FECHA : <today> HORA : <now> DESDE : <from> HASTA : <to>", as the line reports head their pages.
    std::string stampedRange(StdDate today, StdTime now) const;
    // The range written "DESDE : <from>   HASTA : <to>" after `lead`, as the credit-note reports head theirs.
    std::string rangeAfter(const std::string& lead) const;

    File<Kardex> KAR;
    File<Unidades> UNI;
    File<Articulo> ART;
    File<Transac> TRA;
    File<Contacto> CON;

private:
    std::string title_;
    std::vector<std::unique_ptr<FileUse>> uses_;
    RowTest unkeyed_;
    bool unkeyedDone_ = false;
    KeyOrderView<Kardex> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
    SalesReportRange range_;
    std::string LD_TITULO1;
    std::string LD_TITULO2;
};

// Rows of the order by date, line and article that the order leaves out: no date, line or article.
bool outsideDateLineArticle(const Kardex& row);

} // namespace vlm::sales
