/*
 * Gives a file without boxes its first one.
 */
#include "cash/cash_boxes.h"

namespace vlm::cash {

Status addFirstBoxWhenNone(File<Caja>& boxes)
{
    boxes.set();
    // Only NoMoreRecords on the first read means there is no box; another failure is returned and
    // nothing is added.
    if (Status s = boxes.next(); s.code != ErrorCode::NoMoreRecords)
        return s.isOk() ? Status::ok() : s;
    boxes.clear();
    boxes.rec.CODIGO_CAJA = FirstBoxCode;
    boxes.rec.NOMBRE_CAJA = FirstBoxName;
    return boxes.add();
}

} // namespace vlm::cash
