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
            out.emplace_back();
            continue;
        }
        if (left <= 0.0 || !(factor > 0.0)) {
            out.emplace_back(0.0);
            continue;
        }
        const double count = wholeCount(roundThousandths(left / factor));
        out.emplace_back(count);
        left -= roundThousandths(count * factor);
    }
    return out;
}

Status StockSplit::write(File<Equivale>& equivalences, Long article, double stock)
{
    Transaction tx({ &equivalences });
    if (!tx.started())
        return tx.status();
    std::vector<Position> rows;
    std::vector<double> factors;
    equivalences.clear();
    equivalences.rec.ARTCOD = article;
    equivalences.setAtPrefix("KeyArtCod_Equivalencia", 1, PrefixEdge::BeforeFirst);
    for (Status read = equivalences.next(); read; read = equivalences.next()) {
        if (equivalences.rec.ARTCOD != article)
            break;
        rows.push_back(equivalences.position());
        factors.push_back(equivalences.rec.EQUIVALENCIA);
    }
    const std::vector<std::optional<double>> split = counts(stock, factors);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!split[i])
            continue;
        if (Status read = equivalences.FileHandle::get(rows[i]); !read)
            return read;
        equivalences.rec.STOCK = *split[i];
        if (Status written = equivalences.put(); !written)
            return written;
    }
    return tx.commit();
}

} // namespace vlm
