/*
 * Empties the station's list of product lines, deleting record by record inside one transaction.
 */
#include "sales/admin/line_list.h"

#include "dictionary/engine/file.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/repalm01.h"

namespace vlm::sales {

Status emptyLineList()
{
    File<RepAlm01> list;
    if (Status opened = list.open(); !opened)
        return opened;
    Transaction tx({ &list });
    if (!tx.started())
        return tx.status();
    list.set();
    for (;;) {
        const Status read = list.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        // Returning before the commit leaves the transaction unfinished, so deletions already made
        // do not stand.
        if (!read)
            return read;
        if (Status removed = list.remove(); !removed)
            return removed;
    }
    return tx.commit();
}

} // namespace vlm::sales
