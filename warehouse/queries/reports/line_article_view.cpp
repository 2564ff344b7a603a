/*
 * Reads the work file in two passes, first without a key for the rows lacking both names, then by
 * KeyLinea_Articulo; open() restarts the first pass.
 */
#include "warehouse/queries/reports/line_article_view.h"

namespace vlm::warehouse {

Status LineArticleView::open()
{
    if (!KAR.isOpen())
        return Status::error(ErrorCode::FileMissing, "El archivo Kardex no está abierto");
    unnamedFirst_ = true;
    KAR.set();
    return Status::ok();
}

Status LineArticleView::next()
{
    while (unnamedFirst_) {
        const Status read = KAR.next();
        if (read.code == ErrorCode::NoMoreRecords) {
            unnamedFirst_ = false;
            KAR.set("KeyLinea_Articulo");
            break;
        }
        // Rows with either name are skipped here, since the second pass returns them.
        if (!read || (KAR.rec.LINEA.view().empty() && KAR.rec.ARTICULO.view().empty()))
            return read;
    }
    return KAR.next();
}

} // namespace vlm::warehouse
