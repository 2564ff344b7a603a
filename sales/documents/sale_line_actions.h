#pragma once

#include "dictionary/records/equivale.h"
#include "warehouse/documents/stock_actions.h"

namespace vlm::sales {

// The files a sales document writes through: the stock documents' files and the unit equivalences
// that keep each unit's last sale.
struct SaleFiles {
    warehouse::StockFiles stock;
    File<Equivale> equ;

    Status open();
    void close();
};

// Each action is the stock action of the same name with what a sales document adds: its lock texts,
// what its type allows and, for a boleta, the last sale of the line's unit written in the same
// transaction. When the result is not done nothing of it was written.

// Stores a new line of the document `line.NROMOV` with its totals, stock and last sale.
warehouse::ActionResult addSaleLine(SaleFiles& files, const DetMov& line);
// Writes the line in `line`'s buffer over the stored line it was read from; the unit of the new line
// takes the last sale.
warehouse::ActionResult changeSaleLine(SaleFiles& files, File<DetMov>& line);
// Deletes the line `line` stands on, giving its stock back.
warehouse::ActionResult deleteSaleLine(SaleFiles& files, File<DetMov>& line);
// Writes a changed header with totals from its lines; an annulled document's header may still change.
warehouse::ActionResult changeSaleHeader(SaleFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot);
warehouse::ActionResult changeSaleHeader(
    warehouse::StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot);
// Gives back the stock of every line and marks the document annulled on `day`, printed or not; an
// annulled one is refused.
warehouse::ActionResult annulSale(SaleFiles& files, Long nromov, StdDate day);

} // namespace vlm::sales
