#include "dictionary/movement_number.h"

#include "dictionary/records/nrolegal.h"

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
    // A movement deleted after it took its legal number leaves that number's row behind: its movement
    // number is never given again, or a new draft would pass for the paper printed under it.
    File<NroLegal> taken;
    if (result.status)
        result.status = taken.open();
    if (result.status)
        result.status = highest(taken, "KeyNroMov", &NroLegal::NROMOV, last);
    if (result.status)
        result.number = last + 1;
    return result;
}

Status holderOfNumber(File<CabMov>& cab, File<CCtaCte>& ccc, Long number, NumberHolder& holder)
{
    holder = NumberHolder::None;
    cab.clear();
    cab.rec.NROMOV = number;
    Status read = cab.get("CabMov01");
    if (read) {
        holder = NumberHolder::Movement;
        return read;
    }
    if (read.code != ErrorCode::KeyNotFound)
        return read;
    ccc.clear();
    ccc.rec.NROMOV = number;
    read = ccc.get("KeyNroMov");
    if (read)
        holder = NumberHolder::Account;
    return read.code == ErrorCode::KeyNotFound ? Status::ok() : read;
}

} // namespace vlm
