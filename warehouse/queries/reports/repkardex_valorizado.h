#pragma once

#include "warehouse/queries/reports/card_report.h"

namespace vlm::warehouse {

// The valued kardex as the last run left it in the station's Kardex work file: per article its name,
// its opening, its stock-ins and stock-outs by date with their cost and value, its closing. A movement
// takes one line, or two when its transaction's or its contact's name does not fit beside its figures.
class REPKARDEX_VALORIZADO final : public CardReport {
public:
    // The bands of a movement whose names print on a line of their own, after CardReport's.
    enum NamesBelow : std::size_t { InflowWithNamesBelow = Outflow + 1, OutflowWithNamesBelow };

    explicit REPKARDEX_VALORIZADO(KardexHeading heading);

    std::string title() const override { return "KARDEX VALORIZADO"; }
    std::size_t detailBand() override;

    static ReportLayout makeLayout();

private:
    bool fitsBeside(const char* name, int characters) const;
};

} // namespace vlm::warehouse
