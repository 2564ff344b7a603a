#pragma once

#include "sales/documents/sale_line_actions.h"

#include <cstdint>
#include <random>
#include <string>

namespace vlm::test {

// One random step of boleta work and what came of it, for a model to mirror.
struct BoletaStep {
    enum Kind { NewBoleta, AddLine, ChangeLine, DeleteLine, Annul, ChangeDate };
    Kind kind = NewBoleta;
    Long nromov = 0;
    StdDate date = 0; // NewBoleta, ChangeDate: the boleta's date; Annul: the day
    DetMov line; // AddLine, ChangeLine: the line as asked
    std::int64_t lineRecord = 0; // ChangeLine, DeleteLine: the line's place; AddLine: where it went
    bool done = false;
    std::string refusal;

    std::string describe() const;
};

// Random boleta work over the test articles and units: new boletas, lines added, changed (often to
// another article or unit) and deleted, annulments and date changes, annulled boletas tried again.
// Every line it writes carries a higher price than any line or last sale stored before, so that the
// last sale of a unit can be told from the lines: it is never older than a stored line of its unit.
class RandomBoletaWriter {
public:
    RandomBoletaWriter(std::uint64_t seed, StdDate firstDay, int days);

    BoletaStep step(sales::SaleFiles& files);

private:
    DetMov randomLine(const CabMov& header);
    bool pickBoleta(sales::SaleFiles& files, CabMov& header);
    bool pickLine(sales::SaleFiles& files, const CabMov& header, std::int64_t& record);
    Real nextPrice(sales::SaleFiles& files);
    int below(int n);
    bool chance(int percent) { return below(100) < percent; }

    std::mt19937_64 random_;
    StdDate firstDay_;
    int days_;
    Real lastPrice_ = -1;
};

// Problems with the last sales: a unit whose last sale is older (a lower price) than a stored boleta
// line of that unit, as when a line was kept without its last sale. Empty when all agree.
std::vector<std::string> lastSaleProblems();

} // namespace vlm::test
