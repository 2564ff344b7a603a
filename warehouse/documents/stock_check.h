#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/unidades.h"

#include <optional>
#include <string>

namespace vlm::warehouse {

// Whether a stock-out line can leave its warehouse: accepted, or the message (titled LockTitle's
// "¡ E R R O R !") and the field the form goes back to.
struct StockCheck {
    enum class Focus { None, Article, Quantity };
    bool accepted = true;
    std::string message;
    Focus focus = Focus::None;
};

inline constexpr const char* ArticleNotInWarehouse = " EL ARTICULO NO EXISTE EN EL ALMACEN ||";

// The files the check reads, open.
struct StockCheckFiles {
    File<KrdexRes>& kre;
    File<Articulo>& art;
    File<Unidades>& uni;
};

// Checks `line` of a stock-out from `warehouse` against the stock available above the article's
// minimum. `stored` is the line as it stood when a change began (none for a new line): its quantity
// is available again only when it was taken from the same article.
StockCheck checkOutflow(StockCheckFiles files, Long warehouse, const DetMov& line, const std::optional<DetMov>& stored);

// The price a stock-out line takes when it has none once its unit is set: the average cost of its unit.
void primeOutflowPrice(File<KrdexRes>& kre, const CabMov& header, DetMov& line);

} // namespace vlm::warehouse
