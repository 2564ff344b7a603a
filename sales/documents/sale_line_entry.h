#pragma once

#include "dictionary/records/equivale.h"
#include "dictionary/records/precios.h"
#include "warehouse/documents/stock_check.h"

#include <optional>
#include <string>

namespace vlm::sales {

// Once a line's unit is set: its factor (0 for a unit that is not one of the article's, which never
// passes a boleta's stock check) and, when the line has no price yet, the price list's price of the
// line, article and unit as stored, whatever its currency.
void settleUnit(File<Equivale>& equ, File<Precios>& pre, DetMov& line);

enum class LineRequest { Add, Change, Delete };

// Whether the OK of the line form may store the line: accepted, or the message (titled
// "¡ E R R O R !") and the field the form goes back to.
struct SaleLineCheck {
    enum class Focus { None, Article, Quantity, Price };
    bool accepted = true;
    std::string message;
    Focus focus = Focus::None;
};

// The stock part of the check, as soon as a line's unit is set: a boleta's line must leave stock above
// the article's minimum, crediting the stored line only for the same article; other types pass.
SaleLineCheck checkSaleStock(
    warehouse::StockCheckFiles files, const CabMov& header, const DetMov& line, const std::optional<DetMov>& stored);

// A delete always goes on (its stock comes back); a boleta's line must leave stock above the
// article's minimum, crediting the stored line (`stored`, on a change) only for the same article; a
// new line needs a price.
SaleLineCheck checkSaleLine(warehouse::StockCheckFiles files, const CabMov& header, const DetMov& line,
    LineRequest request, const std::optional<DetMov>& stored);

} // namespace vlm::sales
