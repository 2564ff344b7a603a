#include "shell/app/windows/typed_movement_store.h"

#include "warehouse/documents/line_dates.h"

namespace vlm {

Status TypedMovementStore::add()
{
    if (!addIsTyped_)
        return IndexedFormStore::add();
    return warehouse::writeAsTyped(file_, [this] {
        const Status added = IndexedFormStore::add();
        return IntegrityResult { added ? IntegrityOutcome::Done : IntegrityOutcome::Failed, 0, {}, added };
    }).status;
}

IntegrityResult TypedMovementStore::update()
{
    return warehouse::writeAsTyped(file_, [this] { return IndexedFormStore::update(); });
}

IntegrityResult TypedMovementStore::writeNumbered()
{
    return warehouse::writeAsTyped(file_, [this] { return IndexedFormStore::writeNumbered(); });
}

} // namespace vlm
