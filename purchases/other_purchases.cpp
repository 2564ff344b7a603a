/*
 * Recognises purchases kept as a header alone and derives their totals.
 */
#include "purchases/other_purchases.h"

#include "dictionary/globals.h"

namespace vlm::purchases {

bool isOtherPurchase(const CabMov& header)
{
    return header.TIPMOV.blank() && header.TRACOD == Gd_CFG_Compra;
}

bool listedOtherPurchase(const CabMov& header, StdDate from)
{
    return header.FECHA >= from && isOtherPurchase(header);
}

void sumOtherPurchase(CabMov& header)
{
    // With BIOG 100, BIOE 20 and IGV 18, BI and SUBTOT become 120 and TOTAL 138.
    header.BI = header.BIOG + header.BIOE;
    header.SUBTOT = header.BI;
    header.TOTAL = header.BI + header.IGV;
}

} // namespace vlm::purchases
