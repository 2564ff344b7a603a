#pragma once

#include "sales/admin/reports/sales_kardex_report.h"

namespace vlm::sales {

// The credit notes the credit-note window left in the station's Kardex work file, by date, line and
// article, closed on every page by "TOTAL GENERAL :", the sum of the totals and the count of the rows
// printed from the report's start (D35): on the last page, the whole report's.

// The report by note line, in soles (REPNC_DET), or by note with its total as stored, its client and
// the document it corrects (REPNC_RES).
class CreditNoteReport final : public SalesKardexReport {
public:
    CreditNoteReport(bool detailed, SalesReportRange range);
    static ReportLayout detailedLayout();
    static ReportLayout summaryLayout();

protected:
    std::string firstHeading() const override;
    std::string secondHeading(StdDate today, StdTime now) const override;

private:
    bool detailed_;
};

} // namespace vlm::sales
