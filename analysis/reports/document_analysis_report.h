#pragma once

#include "analysis/document_choice.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/kardex.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::analysis {

// The two reports of the analyses of sales documents, over the rows their window's run left in the
// station's Kardex work file: by date, and within a date in the order the rows were added (a row
// without a date too, first), with the day's profit under each date and in each page's footer the
// profit of every row printed so far.
// REPVENTASCOMPRAS prints each document's sale, last purchase cost and profit; REPUTILIDAD its
// client's name (blank when the client is gone), sale and profit by line margin, its totals with three
// decimals as the firm's form has them.
class DocumentAnalysisReport final : public ReportJob {
public:
    enum class Kind { SalesAgainstPurchase, MarginProfit };

    DocumentAnalysisReport(Kind kind, DocumentChoice choice);

    std::string title() const override;
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Kardex"; }
    long recordsToProcess() override { return static_cast<long>(KAR.records()); }
    Status openView() override;
    Status nextRecord() override { return KAR.next(); }
    bool beforeDetail() override;

    static ReportLayout makeLayout(Kind kind);
    const std::string& heading1() const { return LD_TITULO1; }
    const std::string& heading2() const { return LD_TITULO2; }

private:
    Kind kind_;
    File<Kardex> KAR;
    File<Contacto> CON;
    std::vector<std::unique_ptr<FileUse>> uses_;
    ReportLayout layout_;
    ReportBindings bindings_;
    std::string LD_TITULO1;
    std::string LD_TITULO2;
    std::string company_;
};

} // namespace vlm::analysis
