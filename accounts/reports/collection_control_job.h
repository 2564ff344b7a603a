#pragma once

#include "accounts/reports/account_report_call.h"
#include "accounts/reports/work_file_with_contacts.h"
#include "dictionary/records/kardex.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

namespace vlm::accounts {

// REPCTACTE_CONTROL: the collector's sheet, one row per client of the last run in the order of their
// first due date, numbered from 1, with empty cells for the invoices collected, the total and the
// client's stamp.
class CollectionControlJob final : public ReportJob {
public:
    explicit CollectionControlJob(AccountReportCall call);

    std::string title() const override { return "HOJA DE CONTROL DE COBRANZAS"; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Kardex"; }
    long recordsToProcess() override { return static_cast<long>(files_.work.records()); }
    Status openView() override;
    Status nextRecord() override { return files_.work.next(); }
    bool beforeDetail() override;

    static ReportLayout makeLayout();

private:
    ReportLayout layout_;
    ReportBindings bindings_;
    WorkFileWithContacts<Kardex> files_;
};

} // namespace vlm::accounts
