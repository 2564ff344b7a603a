#include "dictionary/movement_number.h"

#include <algorithm>

namespace vlm {

namespace {

// The highest value of the key's only field: the last record in its order, 0 when there is none.
template <class Record, class Member>
Status highest(File<Record>& file, std::string_view key, Member member, Long& value)
{
    file.set(key);
    const Status read = file.previous();
    if (read.code == ErrorCode::NoMoreRecords)
        return Status::ok();
    if (read)
        value = std::max(value, file.rec.*member);
    return read;
}

} // namespace

MovementNumber nextMovementNumber(File<CabMov>& cab, File<CCtaCte>& ccc)
{
    MovementNumber result;
    Long last = 0;
    result.status = highest(cab, "CabMov01", &CabMov::NROMOV, last);
    if (result.status)
        result.status = highest(ccc, "KeyNroMov", &CCtaCte::NROMOV, last);
    if (result.status)
        result.number = last + 1;
    return result;
}

} // namespace vlm
