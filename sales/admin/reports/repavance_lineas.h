#pragma once

#include "sales/admin/reports/sales_kardex_report.h"

namespace vlm::sales {

// The progress of each article of the listed lines that the progress window left in the station's
// Kardex work file, by article name: quantity sold, objective and the percentage between them. Rows of
// articles gone since their sale (no name) print first.
class REPAVANCE_LINEAS final : public SalesKardexReport {
public:
    explicit REPAVANCE_LINEAS(SalesReportRange range);
    static ReportLayout makeLayout();

protected:
    std::string firstHeading() const override { return "REPORTE DE AVANCE DE LINEAS"; }
    std::string secondHeading(StdDate today, StdTime now) const override { return stampedRange(today, now); }
};

} // namespace vlm::sales
