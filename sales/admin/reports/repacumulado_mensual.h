#pragma once

#include "sales/admin/reports/sales_kardex_report.h"

namespace vlm::sales {

// The monthly sales per article the monthly window left in the station's Kardex work file, by line and
// article: the article, its name and unit, its twelve months and the whole range, in base units.
class REPACUMULADO_MENSUAL final : public SalesKardexReport {
public:
    explicit REPACUMULADO_MENSUAL(SalesReportRange range);
    static ReportLayout makeLayout();

protected:
    std::string firstHeading() const override { return "REPORTE DE VENTAS MENSUALES"; }
    std::string secondHeading(StdDate today, StdTime now) const override { return stampedRange(today, now); }
};

} // namespace vlm::sales
