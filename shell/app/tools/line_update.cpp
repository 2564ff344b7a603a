/*
 * Copies the product line of articles into the price rows and then into the movement lines. Each
 * file gets its own pass in file order, in which the row's ARTCOD looks up the article and the row
 * is written back if it was found. Both passes load articles into the same buffer, and their
 * reports are joined into one.
 */
#include "shell/app/tools/line_update.h"

#include "sales/admin/price_article_copy.h"
#include "shell/app/tools/file_order_pass.h"

#include <string>

namespace vlm::tools {

namespace {

// Leaves the article in art.rec, which the callers use only when this returns true.
bool readArticle(File<Articulo>& art, Long article)
{
    art.clear();
    art.rec.ARTCOD = article;
    return art.get("Articu06").isOk();
}

PassReport updatePriceRows(File<Precios>& pre, File<Articulo>& art, File<Linea>& lin, const Progress& progress)
{
    return passInFileOrder(pre, "Lista de precios", [&](PassReport& pass) {
        bool written = false;
        if (readArticle(art, pre.rec.ARTCOD)) {
            // The whole row is kept because the copy changes several fields. The failure message
            // names the row by its old values and takes the refused line from the changed buffer.
            const Precios before = pre.rec;
            sales::copyArticleLine(pre.rec, art.rec, lin);
            if (Status put = pre.put(); put) {
                written = true;
            } else {
                pass.notDone.push_back("PRECIO " + std::to_string(before.ARTCOD) + " " + before.ARTNOM.str()
                    + " UNIDAD " + std::to_string(before.UNDCOD) + ": no pasó a la línea " + pre.rec.LINCOD.str() + ": "
                    + put.message);
                // Restored only after the message is built, so that the progress text below shows
                // what the row still holds.
                pre.rec = before;
            }
        }
        if (progress)
            progress(pre.rec.LINCOD.padded() + " " + pre.rec.ARTNOM.str() + " " + std::to_string(pre.rec.UNDCOD));
        return written;
    });
}

PassReport updateMovementLines(File<DetMov>& det, File<Articulo>& art, const Progress& progress)
{
    return passInFileOrder(det, "Líneas de movimientos", [&](PassReport& pass) {
        bool written = false;
        if (readArticle(art, det.rec.ARTCOD)) {
            // Only this field changes here, so it alone is enough to undo a refused write.
            const String<3> before = det.rec.LINCOD;
            det.rec.LINCOD = art.rec.LINCOD;
            if (Status put = det.put(); put) {
                written = true;
            } else {
                pass.notDone.push_back("MOVIMIENTO " + std::to_string(det.rec.NROMOV) + " ARTICULO "
                    + std::to_string(det.rec.ARTCOD) + ": no pasó a la línea " + det.rec.LINCOD.str() + ": "
                    + put.message);
                det.rec.LINCOD = before;
            }
        }
        if (progress)
            progress(std::to_string(det.rec.NROMOV) + " " + std::to_string(det.rec.ARTCOD));
        return written;
    });
}

} // namespace

PassReport updateLines(
    File<Precios>& pre, File<Articulo>& art, File<Linea>& lin, File<DetMov>& det, const Progress& progress)
{
    PassReport report = updatePriceRows(pre, art, lin, progress);
    report.append(updateMovementLines(det, art, progress));
    return report;
}

} // namespace vlm::tools
