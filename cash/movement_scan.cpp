/*
 * Walks one box's movements in one currency by date and passes each to a callback. It positions on
 * the key from the buffer, then reads forward until the records run out, the box or date range is
 * passed, the user stops it, or a read fails; only the last is an error.
 */
#include "cash/movement_scan.h"

#include "dictionary/picture.h"

namespace vlm::cash {

namespace {

std::string cashMovementProgress(const Movimien& m)
{
    static const Picture date = *Picture::parse("@d06b");
    return "MOVIMIENTO DEL " + date.format(m.FECHA);
}

} // namespace

Status scanMovements(File<Movimien>& movements, const CashSelection& selection, StdDate fromDate,
    const std::function<void(const Movimien&)>& each)
{
    movements.clear();
    movements.rec.CODIGO_CAJA = selection.box;
    movements.rec.MONEDA = selection.currency;
    movements.rec.FECHA = fromDate;
    movements.setAtBuffer("KeyCaja_Moneda_Fecha");
    movements.endAtPrefix(2);
    for (;;) {
        const Status read = movements.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        const Movimien& m = movements.rec;
        if (m.CODIGO_CAJA != selection.box || m.FECHA > selection.to)
            return Status::ok();
        // Skipped rather than ended, so a currency word that differs from the selection's does not
        // cut the scan short.
        if (m.MONEDA != selection.currency || m.FECHA < fromDate)
            continue;
        // The days walked measure the run when it starts from a day; the balance before a range does not.
        const bool measured = fromDate > 0 && selection.to >= fromDate;
        // From day 10 to day 20, a movement of day 13 reports 3 of 10; an unmeasured run reports 0
        // of 0.
        if (selection.progress
            && !selection.progress->goOn(cashMovementProgress(m), measured ? static_cast<int>(m.FECHA - fromDate) : 0,
                measured ? static_cast<int>(selection.to - fromDate) : 0))
            return Status::ok();
        each(m);
    }
}

} // namespace vlm::cash
