/*
 * Looks up the factor of an (article, unit) pair through the caller's handle, overwriting its
 * buffer, and converts quantities with a factor already looked up, without touching a file.
 */
#include "masters/unit_equivalence.h"

#include "dictionary/rounding.h"

#include <cmath>

namespace vlm {

double UnitEquivalence::factor(Long article, Long unit)
{
    equivalences_.clear();
    equivalences_.rec.ARTCOD = article;
    equivalences_.rec.UNDCOD = unit;
    if (!equivalences_.get("KeyControl")) {
        // The pair is set again after clearing, so a failed read leaves the buffer with the pair
        // asked for and no factor.
        equivalences_.clear();
        equivalences_.rec.ARTCOD = article;
        equivalences_.rec.UNDCOD = unit;
        return 0.0;
    }
    const double stored = equivalences_.rec.EQUIVALENCIA;
    // A factor damaged into a value that is not a number must not spread into stock balances.
    return std::isfinite(stored) ? stored : 0.0;
}

Status UnitEquivalence::ensureStockUnit(Long article, Long stockUnit)
{
    equivalences_.clear();
    equivalences_.rec.ARTCOD = article;
    equivalences_.rec.UNDCOD = stockUnit;
    const Status found = equivalences_.get("KeyControl");
    if (found)
        return Status::ok();
    // Only a missing row leads to an add; any other failure is returned, since the row may exist
    // unread.
    if (found.code != ErrorCode::KeyNotFound && found.code != ErrorCode::NoMoreRecords)
        return found;
    equivalences_.clear();
    equivalences_.rec.ARTCOD = article;
    equivalences_.rec.UNDCOD = stockUnit;
    equivalences_.rec.EQUIVALENCIA = 1.0;
    return equivalences_.add();
}

double UnitEquivalence::toStockUnits(double quantity, double factor)
{
    return roundThousandths(quantity * factor);
}

double UnitEquivalence::fromStockUnits(double stockUnits, double factor)
{
    // 10 stock units with factor 3 give 3.333.
    return roundThousandths(safeDivide(stockUnits, factor));
}

} // namespace vlm
