#include "dictionary/siscont/rate_copy.h"

#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/transaction.h"

namespace vlm::siscont {

namespace {

constexpr StdDate FirstFilesDay = toStdDate(1801, 1, 1);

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

// Why a dated row's rates cannot be taken, or nothing: a rate of 0 or below would turn every amount of
// its day into 0 or change its sign, and a day before the first the files hold is no day of theirs.
std::string rateFault(const MDH_TC& row)
{
    if (row.FECHA.value == 0)
        return {};
    if (row.FECHA.value < FirstFilesDay)
        return "COLUMNA FECHA: UNA FECHA ANTERIOR A 1801";
    if (!(row.TC > 0))
        return "COLUMNA TC: EL TIPO DE CAMBIO " + numberInWords(row.TC) + " NO ES MAYOR QUE CERO";
    if (!(row.TV > 0))
        return "COLUMNA TV: EL TIPO DE CAMBIO " + numberInWords(row.TV) + " NO ES MAYOR QUE CERO";
    return {};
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
        if (std::string fault = rateFault(row); !fault.empty())
            return DbfError { DbfCode::BadValue, recordPlaceInWords(table.path(), recno) + ": " + fault, true };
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
