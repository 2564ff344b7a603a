#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/status.h"
#include "dictionary/records/equivale.h"

namespace vlm {

// How many stock units one unit of an article holds, as every library reads it. The pair (article,
// unit) names one row of Equivale; a pair without a row has the factor 0.0, never 1.0, so a line in a
// unit nobody defined for the article moves no stock instead of moving the wrong amount.
class UnitEquivalence {
public:
    // Reads through the caller's own handle, so that each window keeps its own buffer; the handle
    // must be open. After a lookup the buffer holds the row found (or the pair asked for, factor 0).
    explicit UnitEquivalence(File<Equivale>& equivalences)
        : equivalences_(equivalences)
    {
    }

    double factor(Long article, Long unit);

    // The stock unit itself is one of the article's units, with the factor 1.0. Adds that row when
    // the pair is missing; an existing row is left as it is, whatever its factor.
    Status ensureStockUnit(Long article, Long stockUnit);

    // A quantity in some unit expressed in stock units, to the thousandth.
    static double toStockUnits(double quantity, double factor);
    // Stock units expressed in a unit of the given factor, to the thousandth; a zero factor gives 0.
    static double fromStockUnits(double stockUnits, double factor);

private:
    File<Equivale>& equivalences_;
};

} // namespace vlm
