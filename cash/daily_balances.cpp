/*
 * Keeps a running balance per box and day: a missing row is made from the box's latest earlier
 * one, and amounts are then added to it or taken away. Posting and reading both make sure of the
 * row first, then read it by box and day. Each change is made inside a Transaction and counts only
 * once commit() is reached, so a failing step returns before it.
 */
#include "cash/daily_balances.h"

#include "cash/cash_words.h"
#include "dictionary/engine/transaction.h"

namespace vlm::cash {

namespace {

Status readDayRow(File<SaldoCja>& balances, Long box, StdDate day, bool holding)
{
    balances.clear();
    balances.rec.CODIGO_CAJA = box;
    balances.rec.FECHA = day;
    return holding ? balances.hold("KeyCaja_Fecha") : balances.get("KeyCaja_Fecha");
}

// The running balances the box's latest row before `day` leaves; 0 and 0 without one. Both key parts
// descend, so the rows after (box, day) are the box's earlier days, latest first.
SaldoCja carriedInto(File<SaldoCja>& balances, Long box, StdDate day)
{
    SaldoCja row { .CODIGO_CAJA = box, .FECHA = day };
    balances.clear();
    balances.rec.CODIGO_CAJA = box;
    balances.rec.FECHA = day;
    balances.setAtBuffer("KeyCaja_Fecha");
    // With no earlier day for this box, the next row may belong to another box, whose balance must
    // not be carried over.
    if (balances.next() && balances.rec.CODIGO_CAJA == box && balances.rec.FECHA < day) {
        // Opening and running balance start equal: an earlier row that ended at 120 gives the new
        // day 120 in both.
        row.SALDO_ANTERIOR_SOLES = row.SALDO_ACTUAL_SOLES = balances.rec.SALDO_ACTUAL_SOLES;
        row.SALDO_ANTERIOR_DOLARES = row.SALDO_ACTUAL_DOLARES = balances.rec.SALDO_ACTUAL_DOLARES;
    }
    return row;
}

Status ensureWithin(File<SaldoCja>& balances, Long box, StdDate day)
{
    const Status found = readDayRow(balances, box, day, false);
    // A row that exists is left as it is, and a failure other than KeyNotFound must not lead to an
    // add.
    if (found || found.code != ErrorCode::KeyNotFound)
        return found;
    // The search for the earlier row uses this same record buffer, so the new row is built apart
    // and copied in whole afterwards.
    balances.rec = carriedInto(balances, box, day);
    return balances.add();
}

} // namespace

Status ensureDayBalance(File<SaldoCja>& balances, Long box, StdDate day)
{
    Transaction tx({ &balances });
    if (!tx.started())
        return tx.status();
    if (Status s = ensureWithin(balances, box, day); !s)
        return s;
    return tx.commit();
}

Status postDayBalance(
    File<SaldoCja>& balances, Long box, std::string_view currency, std::string_view kind, Real amount, StdDate day)
{
    Transaction tx({ &balances });
    if (!tx.started())
        return tx.status();
    if (Status s = ensureWithin(balances, box, day); !s)
        return s;
    if (Status s = readDayRow(balances, box, day, true); !s)
        return s;
    const Real signedAmount = clip(kind) == Ingreso ? amount : -amount;
    // A reference into the record buffer, so the sum below changes the row that put() writes. An
    // EGRESO of 30 in SOLES takes a running 120 to 90 and leaves the day's opening alone.
    Real& running = clip(currency) == Soles ? balances.rec.SALDO_ACTUAL_SOLES : balances.rec.SALDO_ACTUAL_DOLARES;
    running += signedAmount;
    if (Status s = balances.put(); !s)
        return s;
    return tx.commit();
}

std::optional<Real> dayBalance(File<SaldoCja>& balances, Long box, std::string_view currency, StdDate day)
{
    if (!ensureDayBalance(balances, box, day))
        return std::nullopt;
    if (!readDayRow(balances, box, day, false))
        return std::nullopt;
    return clip(currency) == Soles ? balances.rec.SALDO_ACTUAL_SOLES : balances.rec.SALDO_ACTUAL_DOLARES;
}

} // namespace vlm::cash
