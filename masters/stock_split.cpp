/*
 * Splits an article's stock into whole counts per unit and stores them in the article's unit rows.
 * The arithmetic touches no file. The writing goes in two passes inside one transaction: the first
 * collects each row's position and factor in key order, the second returns to those positions and
 * stores the count found at the same index. The commit comes after the last row.
 */
#include "masters/stock_split.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/rounding.h"

#include <cmath>
#include <limits>

namespace vlm {

namespace {

// INT() of a count that fits a LONG, as the count is kept.
double wholeCount(double value)
{
    constexpr double most = std::numeric_limits<Long>::max();
    return std::trunc(std::min(value, most));
}

} // namespace

std::vector<std::optional<double>> StockSplit::counts(double stock, std::span<const double> factorsLargestFirst)
{
    std::vector<std::optional<double>> out;
    out.reserve(factorsLargestFirst.size());
    double left = std::isfinite(stock) ? stock : 0.0;
    for (const double factor : factorsLargestFirst) {
        if (factor > LargestFactor) {
            // An empty entry keeps the counts in step with the factors, and the stock left passes
            // whole to the smaller units.
            out.emplace_back();
            continue;
        }
        if (left <= 0.0 || !(factor > 0.0)) {
            out.emplace_back(0.0);
            continue;
        }
        // Rounded before it is cut, so a quotient of 2.9999999 counts as 3 and not 2. That can
        // take slightly more than was left; the units after it then get 0.
        const double count = wholeCount(roundThousandths(left / factor));
        out.emplace_back(count);
        left -= roundThousandths(count * factor);
    }
    return out;
}

// A row another station rewrote between our read and our write is read again and written again: the
// count is ours to set whatever it held.
Status StockSplit::write(
    File<Equivale>& equivalences, Long article, double stock, Rule rule, std::vector<UnitCount>* split)
{
    Transaction tx({ &equivalences });
    if (!tx.started())
        return tx.status();
    std::vector<Position> rows;
    std::vector<UnitCount> units;
    std::vector<double> factors;
    equivalences.clear();
    equivalences.rec.ARTCOD = article;
    equivalences.setAtPrefix("KeyArtCod_Equivalencia", 1, PrefixEdge::BeforeFirst);
    for (Status read = equivalences.next(); read; read = equivalences.next()) {
        if (equivalences.rec.ARTCOD != article)
            break;
        // The rule needs every factor before it can give the first count, so rows are found again
        // by position.
        rows.push_back(equivalences.position());
        units.push_back({ equivalences.rec.UNDCOD, equivalences.rec.EQUIVALENCIA, {} });
        factors.push_back(equivalences.rec.EQUIVALENCIA);
    }
    const std::vector<std::optional<double>> counted = rule(stock, factors);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        units[i].count = i < counted.size() ? counted[i] : std::nullopt;
        if (!units[i].count)
            continue;
        Status written = Status::ok();
        // A third ChangedByOther in a row ends the loop and is returned to the caller.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (written = equivalences.FileHandle::get(rows[i]); !written)
                return written;
            if (equivalences.rec.STOCK == *units[i].count)
                break;
            equivalences.rec.STOCK = *units[i].count;
            if (written = equivalences.put(); written.code != ErrorCode::ChangedByOther)
                break;
        }
        if (!written)
            return written;
    }
    if (Status committed = tx.commit(); !committed)
        return committed;
    // Handed over after the commit, so the caller's vector is untouched when a write fails.
    if (split)
        *split = std::move(units);
    return Status::ok();
}

} // namespace vlm
