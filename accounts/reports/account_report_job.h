#pragma once

#include "accounts/account_report_model.h"
#include "accounts/reports/account_report_call.h"
#include "accounts/reports/work_file_with_contacts.h"
#include "dictionary/records/repcxc01.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

namespace vlm::accounts {

// The three prints of the account report work file.
enum class AccountReportPrint {
    ByContact, // REPCTACTE: a group per contact, the retention-agent mark, grand totals
    ByDueDate, // REPCTACTE_FECHA: a group per due date, without collection days
    Collector, // REPCTACTE_NORMAL: per client, its days, accounts and totals; no grand total
};

// Prints what the last run left in RepCxC01. The sums of each group and of the report come from the
// rows themselves (accountReport), so a footer always shows its own group's sums.
class AccountReportJob final : public ReportJob {
public:
    static constexpr std::string_view AgentMark = "*** AGENTE RETENEDOR ***";

    AccountReportJob(AccountReportPrint print, AccountReportCall call);

    std::string title() const override;
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "RepCxC01"; }
    long recordsToProcess() override { return static_cast<long>(files_.work.records()); }
    Status openView() override;
    Status nextRecord() override;
    bool beforeDetail() override;

    static ReportLayout makeLayout(AccountReportPrint print);

private:
    void bindLine();
    void bindSums();
    const AccountReportLine& line() const;
    const CurrencySums& groupSums() const { return report_.groups[line().group]; }

    AccountReportPrint print_;
    AccountReportCall call_;
    ReportLayout layout_;
    ReportBindings bindings_;

    WorkFileWithContacts<RepCxC01> files_;

    AccountReport report_;
    std::size_t next_ = 0;
    std::string LD_TEXTO;
};

} // namespace vlm::accounts
