#include "cash/movement_scan.h"

namespace vlm::cash {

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
        if (m.MONEDA == selection.currency && m.FECHA >= fromDate)
            each(m);
    }
}

} // namespace vlm::cash
