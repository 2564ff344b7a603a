/*
 * Hands a form's writes, wrapped as callbacks, to the warehouse routine for a header or for a
 * line, together with the kind of change being made.
 */
#include "shell/app/windows/typed_movement_store.h"

#include "warehouse/documents/typed_header.h"
#include "warehouse/documents/typed_write.h"

namespace vlm {

IntegrityResult TypedMovementStore::writeTyped(
    const std::function<IntegrityResult()>& write, warehouse::TypedWrite kind)
{
    // Each constructor sets one pointer and leaves the other null, so line_ is set whenever
    // header_ is not.
    return header_ ? warehouse::writeHeaderAsTyped(*header_, write, kind)
                   : warehouse::writeAsTyped(*line_, write, kind);
}

Status TypedMovementStore::add()
{
    if (header_)
        return IndexedFormStore::add();
    return writeTyped(
        [this] {
            // The base answers a Status but writeTyped() takes an IntegrityResult, so the status
            // is wrapped here and unwrapped by .status below.
            const Status added = IndexedFormStore::add();
            return IntegrityResult { added ? IntegrityOutcome::Done : IntegrityOutcome::Failed, 0, {}, added };
        },
        warehouse::TypedWrite::Add)
        .status;
}

IntegrityResult TypedMovementStore::update()
{
    return writeTyped([this] { return IndexedFormStore::update(); }, warehouse::TypedWrite::Change);
}

IntegrityResult TypedMovementStore::writeNumbered()
{
    return writeTyped([this] { return IndexedFormStore::writeNumbered(); }, warehouse::TypedWrite::Change);
}

IntegrityResult TypedMovementStore::erase()
{
    return writeTyped([this] { return IndexedFormStore::erase(); }, warehouse::TypedWrite::Delete);
}

} // namespace vlm
