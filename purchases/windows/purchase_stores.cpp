#include "purchases/windows/purchase_stores.h"

#include "purchases/other_purchases.h"

namespace vlm::purchases {

Status PurchaseHeaderStore::open()
{
    if (Status s = StockHeaderStore::open(); !s)
        return s;
    return files_.open();
}

// The header is written record by record: the stock documents' header action would sum it again from
// lines it does not have.
IntegrityResult OtherPurchaseStore::update()
{
    beforeWrite(header_.rec);
    return IndexedFormStore::update();
}

void OtherPurchaseStore::beforeWrite(CabMov& header)
{
    sumOtherPurchase(header);
}

PurchaseLineStore::PurchaseLineStore(File<DetMov>& line)
    : IndexedFormStore(line)
    , line_(line)
{
}

Status PurchaseLineStore::add()
{
    const PurchaseLineResult added = addPurchaseLine(files_, line_.rec);
    pricing_ = added.pricing;
    return warehouse::takeAddedLine(line_, added.action);
}

IntegrityResult PurchaseLineStore::update()
{
    const PurchaseLineResult changed = changePurchaseLine(files_, line_);
    pricing_ = changed.pricing;
    return warehouse::asIntegrity(changed.action);
}

IntegrityResult PurchaseLineStore::erase()
{
    return warehouse::asIntegrity(deletePurchaseLine(files_, line_));
}

} // namespace vlm::purchases
