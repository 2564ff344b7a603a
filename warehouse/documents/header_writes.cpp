/*
 * Passes a stock document's header change on to changeHeader, and copies FECHA into FCHDOC.
 */
#include "warehouse/documents/header_writes.h"

namespace vlm::warehouse {

ActionResult changeStockHeader(StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot)
{
    return changeHeader(files, header, snapshot);
}

void stampDocumentDate(CabMov& header)
{
    header.FCHDOC = header.FECHA;
}

} // namespace vlm::warehouse
