/*
 * Ties the form's writes to the typed header actions, giving deletion and change the same refusal
 * test, which each action receives along with the files it works on.
 */
#include "sales/documents/windows/typed_header_store.h"

namespace vlm::sales {

TypedHeaderStore::TypedHeaderStore(File<CabMov>& header, TypedRefusal refuse, bool followDate)
    : StockHeaderStore(header)
    , header_(header)
    , refuse_(std::move(refuse))
    , followDate_(followDate)
{
}

IntegrityResult TypedHeaderStore::erase()
{
    return warehouse::asIntegrity(deleteTypedHeader(files(), header_, refuse_));
}

warehouse::ActionResult TypedHeaderStore::writeChange(File<CabMov>& header, const LinkSnapshot& codes)
{
    return changeTypedHeader(files(), header, codes, refuse_);
}

void TypedHeaderStore::beforeWrite(CabMov& header)
{
    // Without the flag the whole base step is skipped, not just part of it.
    if (followDate_)
        StockHeaderStore::beforeWrite(header);
}

} // namespace vlm::sales
