/*
 * Takes the next automatic number from the last record, which the read leaves in the buffer.
 */
#include "shell/support/form/form_store.h"

namespace vlm {

Status FormStore::nextNumber(int key, std::int64_t& number)
{
    const Status last = readLast(key);
    if (!last && last.code != ErrorCode::NoMoreRecords)
        return last;
    const int field = decl().keys[static_cast<std::size_t>(key)].parts[0].field;
    // A last record numbered 41 gives 42.
    number = last ? detail::asInt(this->field(field)) + 1 : 1;
    return Status::ok();
}

} // namespace vlm
