#pragma once

#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/tests/support/random_stock_writer.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vlm::test {

// What the stock documents should come to, worked out here from the rules alone and from scratch after
// every step: its own documents, its own replay in date and legal-number order and its own totals. It
// shares nothing with the code under test but the decimal rounding.
class StockModel {
public:
    struct Balance {
        double toting = 0, totsal = 0, salact = 0, cospro = 0, totval = 0;
    };
    struct Totals {
        double bi = 0, biog = 0, bioe = 0, descuento = 0, subtot = 0, igv = 0, total = 0;
    };

    // Which warehouses keep a cost.
    explicit StockModel(std::map<Long, bool> costing);

    // The message a step must be refused with, if any.
    std::optional<std::string> refusalFor(const StockStep& step) const;
    // Takes in a step the store completed.
    void apply(const StockStep& step);

    std::map<std::pair<Long, Long>, Balance> balances() const;
    // The totals of every document that is not printed (a printed one keeps what it printed).
    std::map<Long, Totals> openTotals() const;

private:
    struct Line {
        std::int64_t record = 0;
        Long article = 0;
        std::string lincod, exonerado;
        double quantity = 0, total = 0, factor = 0;
    };
    struct Doc {
        std::int64_t entry = 0;
        StdDate date = 0;
        Long numero = 0, tracod = 0, warehouse = 0;
        std::string tipmov, doccod, moneda, incluye;
        double rate = 0, pigv = 0, discount = 0;
        bool annulled = false, printed = false;
        std::vector<Line> lines;
    };
    static Doc docFrom(const CabMov& h);
    static Line lineFrom(const DetMov& d, std::int64_t record);
    bool counts(const Doc& d) const;
    double value(const Doc& d, const Line& l) const;
    void replay(Balance& b, bool& exists, int direction, double q, double v, bool costed) const;

    std::map<Long, bool> costing_;
    std::map<Long, Doc> docs_;
    std::int64_t entries_ = 0;
};

// The last few steps of a replay, to tell where the store and a model parted.
class RecentSteps {
public:
    void add(std::string step);
    // One step a line, the oldest first.
    std::string text() const;

private:
    std::deque<std::string> steps_;
};

// The seeds a replay runs: the fixed ones (for CI) and, with VELMOR_REPLAY_SEEDS=n, n more starting
// from the time.
std::vector<std::uint64_t> replaySeeds(std::vector<std::uint64_t> fixed);

// A code as the stores' case-blind keys order it.
std::string upperCode(std::string code);

// Where a store and the model part: every balance and every open header's totals; one line per
// disagreement, empty when they agree.
std::vector<std::string> modelDifferences(warehouse::StockFiles& files, const StockModel& model);

} // namespace vlm::test
