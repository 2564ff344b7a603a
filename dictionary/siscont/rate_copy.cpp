#include "dictionary/siscont/rate_copy.h"

#include "dictionary/engine/transaction.h"

namespace vlm::siscont {

namespace {

Status storeDay(File<Dolar>& rates, const MDH_TC& row)
{
    rates.clear();
    rates.rec.FECHA = row.FECHA.value;
    const Status found = rates.get("KeyFecha");
    if (!found && found.code != ErrorCode::KeyNotFound)
        return found;
    rates.rec.FECHA = row.FECHA.value;
    rates.rec.VENTA = row.TV;
    rates.rec.COMPRA = row.TC;
    return found ? rates.put() : rates.add();
}

} // namespace

DbfResult<std::vector<MDH_TC>> readRates(DbfFile<MDH_TC>& table)
{
    std::vector<MDH_TC> rows;
    std::uint32_t recno = 0;
    for (;;) {
        MDH_TC row;
        auto read = table.next(recno, row);
        if (!read && read.code() == DbfCode::End)
            return rows;
        if (!read)
            return read.status();
        recno = *read;
        rows.push_back(row);
    }
}

RateCopy copyRates(std::span<const MDH_TC> rows, File<Dolar>& rates)
{
    RateCopy copy;
    Transaction tx({ &rates });
    if (!tx.started()) {
        copy.status = tx.status();
        return copy;
    }
    for (const MDH_TC& row : rows) {
        if (row.FECHA.value == 0) {
            ++copy.dateless;
            continue;
        }
        if (Status stored = storeDay(rates, row); !stored) {
            copy.status = stored;
            return copy;
        }
        ++copy.days;
    }
    copy.status = tx.commit();
    return copy;
}

} // namespace vlm::siscont
