#include "shell/app/windows/typed_movement_store.h"

#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/typed_header.h"

namespace vlm {

IntegrityResult TypedMovementStore::writeTyped(const std::function<IntegrityResult()>& write)
{
    return header_ ? warehouse::writeHeaderAsTyped(*header_, write) : warehouse::writeAsTyped(file_, write);
}

Status TypedMovementStore::add()
{
    if (header_)
        return IndexedFormStore::add();
    return writeTyped([this] {
        const Status added = IndexedFormStore::add();
        return IntegrityResult { added ? IntegrityOutcome::Done : IntegrityOutcome::Failed, 0, {}, added };
    }).status;
}

IntegrityResult TypedMovementStore::update()
{
    return writeTyped([this] { return IndexedFormStore::update(); });
}

IntegrityResult TypedMovementStore::writeNumbered()
{
    return writeTyped([this] { return IndexedFormStore::writeNumbered(); });
}

} // namespace vlm
