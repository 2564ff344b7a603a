#pragma once

#include "accounts/report_sums.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/banco.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/repcxc01.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vlm::accounts {

// What a report window hands its report besides the work file: the range of its heading, the
// portfolio date, and the text its heading shows (a salesman's name, a cheque type).
struct WorkReportCall {
    StdDate from = 0;
    StdDate to = 0;
    StdDate date = 0;
    std::string text;
};

// How one printed list of the account report work file reads it and what it prints.
struct WorkReportKind {
    const char* procedure;
    const char* key; // the work file's order
    // The list groups by bank, and a row without a bank (which that key leaves out) must still print,
    // under a blank bank: the rows are read in an order every row is in, then put in bank order.
    bool byBank = false;
    ReportLayout (*layout)();
    // The two heading lines for this call, given today's date and the time now.
    std::pair<std::string, std::string> (*headings)(const WorkReportCall& call, StdDate today, StdTime now);
};

// A printed list of the rows a report window left in the account report work file: every row in the
// list's order, each with its account, contact and bank read (blank when missing), under the firm's
// name and the list's two heading lines; its group and closing sums come from the rows it prints.
class AccountWorkReport final : public ReportJob {
public:
    AccountWorkReport(const WorkReportKind& kind, WorkReportCall call);

    std::string title() const override;
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "RepCxC01"; }
    long recordsToProcess() override { return static_cast<long>(RC2.records()); }
    Status openView() override;
    Status nextRecord() override;
    bool beforeDetail() override;

    const std::string& heading1() const { return LD_TITULO1; }
    const std::string& heading2() const { return LD_TITULO2; }

private:
    void bindValues();
    void bindForRowKind(std::string_view kind, std::string_view name);
    const CurrencyTotals& groupSums() const;

    const WorkReportKind& kind_;
    WorkReportCall call_;
    ReportLayout layout_;
    ReportBindings bindings_;

    File<RepCxC01> RC2;
    File<CCtaCte> CCC;
    File<Contacto> CON;
    File<Banco> BAN;
    std::vector<FileHandle*> opened_;
    std::vector<std::unique_ptr<FileUse>> uses_;

    std::vector<RepCxC01> rows_;
    std::size_t next_ = 0;
    std::string LD_TITULO1;
    std::string LD_TITULO2;
    AppliedSums applied_;
    CurrencyTotals portfolio_;
    ChequeSums cheques_;
};

} // namespace vlm::accounts
