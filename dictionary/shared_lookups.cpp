#include "dictionary/shared_lookups.h"

namespace vlm {

Real ULTIMACOMPRA(File<Catalogo>& cat, Long article, Long unit)
{
    Real price = 0;
    cat.clear();
    cat.rec.ARTCOD = article;
    cat.rec.UNDCOD = unit;
    cat.rec.FECHA = 0;
    cat.setAtBuffer("Catalo08");
    while (cat.next()) {
        if (cat.rec.ARTCOD != article || cat.rec.UNDCOD != unit)
            break;
        if (cat.rec.PROCOD == ExcludedPurchaseProvider)
            continue;
        price = cat.rec.PRESOL;
    }
    return price;
}

Real COSTO_PROMEDIO_ACTUAL(File<KrdexRes>& kre, Long warehouse, Long article, Real quantity)
{
    kre.clear();
    kre.rec.ALMCOD = warehouse;
    kre.rec.ARTCOD = article;
    if (!kre.get("KrdexR01"))
        return 0;
    return kre.rec.COSPRO * quantity;
}

} // namespace vlm
