#pragma once

#include "warehouse/queries/reports/card_report.h"

namespace vlm::warehouse {

// The quantity card of one article or of every article a range moved, as the last run left it in the
// station's Kardex work file: per article its name, "SALDO INICIAL", its stock-ins and stock-outs by
// date with the stock after each, and "SALDO FINAL" with what came in and went out in the range.
class REPMOV_ARTICULO final : public CardReport {
public:
    explicit REPMOV_ARTICULO(KardexHeading heading);

    std::string title() const override { return "MOVIMIENTOS DEL ARTICULO"; }

    static ReportLayout makeLayout();
};

} // namespace vlm::warehouse
