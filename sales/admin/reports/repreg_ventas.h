#pragma once

#include "sales/admin/reports/sales_kardex_report.h"
#include "shell/support/report/register_report.h"

namespace vlm::sales {

// The sales register as the register window left it in the station's work file, each row with its
// client's tax number (an annulled one's too, read by its code), every page closed by "TOTAL S/." and
// the sums of the documents not annulled printed from the first page up to the end of that page (D35):
// on the last page, the whole register's.
class REPREG_VENTAS final : public RegisterReport {
public:
    explicit REPREG_VENTAS(SalesReportRange range);
};

} // namespace vlm::sales
