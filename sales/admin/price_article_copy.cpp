/*
 * Fills a price row's copied line codes and article name, keeping the article's own line code when
 * the line lookup fails.
 */
#include "sales/admin/price_article_copy.h"

namespace vlm::sales {

void copyArticleLine(Precios& row, const Articulo& article, File<Linea>& lin)
{
    lin.clear();
    lin.rec.LINCOD = article.LINCOD;
    if (!lin.get("Linea01")) {
        lin.clear();
        lin.rec.LINCOD = article.LINCOD;
    }
    row.LINCOD = lin.rec.LINCOD;
    row.LINCOD2 = lin.rec.LINCOD2;
    row.ARTNOM = article.ARTNOM;
}

} // namespace vlm::sales
