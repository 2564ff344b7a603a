#include "dictionary/shared_lookups.h"

namespace vlm {

// The pair's entries are read from the last back: the first one not of the excluded supplier is the
// one a walk from date 0 would have kept last, entries of one date included (the key keeps them in the
// order they were entered, both ways).
Real ULTIMACOMPRA(File<Catalogo>& cat, Long article, Long unit)
{
    cat.clear();
    cat.rec.ARTCOD = article;
    cat.rec.UNDCOD = unit;
    cat.setAtPrefix("Catalo08", 2, PrefixEdge::Within);
    while (cat.previous()) {
        if (cat.rec.FECHA < 0)
            break;
        if (cat.rec.PROCOD != ExcludedPurchaseProvider)
            return cat.rec.PRESOL;
    }
    return 0;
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
