#pragma once

#include "warehouse/queries/reports/card_report.h"

namespace vlm::warehouse {

// The valued kardex as the last run left it in the station's Kardex work file: per article its name,
// its opening, its stock-ins and stock-outs by date with their cost and value, its closing.
class REPKARDEX_VALORIZADO final : public CardReport {
public:
    explicit REPKARDEX_VALORIZADO(KardexHeading heading);

    std::string title() const override { return "KARDEX VALORIZADO"; }

    static ReportLayout makeLayout();
};

} // namespace vlm::warehouse
