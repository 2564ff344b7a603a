/*
 * Drives cash movements through insert, change and delete with seeded random draws, and separately
 * checks that the stored movements and balance rows agree. Each step works on the movement file's
 * record buffer: it fills or loads the buffer, derives the saved fields, calls the cash action,
 * then copies the buffer into the CashStep. The checker shares no state with the writer; it opens
 * both files itself and recomputes the daily sums from the movements.
 */
#include "cash/tests/support/random_cash_writer.h"

#include "cash/cash_words.h"
#include "dictionary/records/saldocja.h"
#include "dictionary/rounding.h"

#include <cmath>
#include <map>
#include <tuple>

namespace vlm::test {

RandomCashWriter::RandomCashWriter(std::uint64_t seed, StdDate firstDay, int stepsPerDay)
    : random_(seed)
    , firstDay_(firstDay)
    , stepsPerDay_(stepsPerDay)
{
}

// A draw of 123456 gives 123.456; the range is 0 to 199.999, so a movement with a drawn amount can
// still come to 0.
Real RandomCashWriter::randomAmount()
{
    // Cents and the odd thousandth, as amounts are stored unrounded.
    return static_cast<Real>(random_() % 200000) / 1000.0;
}

// The draws are separate statements in a fixed order, so adding, dropping or moving one changes
// everything a given seed produces afterwards.
Movimien RandomCashWriter::randomMovement(StdDate day)
{
    Movimien m;
    m.CODIGO_CAJA = CashTestBoxes[random_() % 3];
    m.MONEDA = CashTestCurrencies[random_() % 2];
    // About one movement in three is back-dated by 0 to 9 days, so some of those still fall on the
    // day itself.
    m.FECHA = day - static_cast<StdDate>(random_() % 3 == 0 ? random_() % 10 : 0);
    m.CODIGO_CUENTA = "DUA";
    m.OBSERVACION = "AÑADIDO AL AZAR";
    // Shapes 0 to 4 fill the income, 5 to 8 the expense, and 9 leaves both amounts as the record
    // starts them.
    const int shape = static_cast<int>(random_() % 10);
    if (shape < 5)
        m.MONTO_INGRESO = randomAmount();
    else if (shape < 9)
        m.MONTO_EGRESO = randomAmount();
    return m;
}

// Walks the whole file and draws among the record numbers whose processing day equals the given
// day, or differs from it when ofToday is false. FECHA, which may be back-dated, plays no part.
std::optional<std::int64_t> RandomCashWriter::pickMovement(cash::MovementFiles& files, bool ofToday, StdDate day)
{
    std::vector<std::int64_t> found;
    files.movements.set("KeyFecha_Proceso");
    while (files.movements.next())
        if ((files.movements.rec.FECHA_PROCESO == day) == ofToday)
            found.push_back(files.movements.currentRecord());
    // Also keeps the modulo below from dividing by zero.
    if (found.empty())
        return std::nullopt;
    return found[random_() % found.size()];
}

CashStep RandomCashWriter::step(cash::MovementFiles& files)
{
    using cash::MovementRequest;
    CashStep out;
    // Taken before the counter moves: with 5 steps a day, steps 0 to 4 fall on the first day and
    // step 5 on the next. stepsPerDay must not be 0.
    out.day = day();
    ++steps_;
    // Of 20 rolls, 0 to 10 insert, 11 to 15 change and 16 to 19 delete.
    const int roll = static_cast<int>(random_() % 20);
    const MovementRequest request = roll < 11 ? MovementRequest::Insert
        : roll < 16                           ? MovementRequest::Change
                                              : MovementRequest::Delete;
    out.request = request;
    if (request == MovementRequest::Insert) {
        files.movements.rec = randomMovement(out.day);
        cash::deriveAtSave(files.movements.rec, 3.5, out.day);
        out.done = cash::insertMovement(files.movements, files.balances, out.day).done();
        out.record = files.movements.currentRecord();
        out.after = files.movements.rec;
        return out;
    }
    const bool ofToday = random_() % 8 != 0;
    const auto record = pickMovement(files, ofToday, out.day);
    // With nothing to pick, the step returns with done and refused both false and record still 0,
    // yet it counts towards the day.
    if (!record || !files.movements.get(Position { -1, *record, {} }))
        return out;
    out.record = *record;
    // Copied before the buffer is edited, since changeMovement needs the old movement beside the
    // new one.
    out.before = files.movements.rec;
    IntegrityResult result;
    if (request == MovementRequest::Delete) {
        result = cash::deleteMovement(files.movements, files.balances, out.day);
    } else {
        // A whole movement is drawn even if its box and currency go unused; the account and
        // observation of the stored one stay.
        const Movimien fresh = randomMovement(out.day);
        if (random_() % 2 == 0) {
            files.movements.rec.CODIGO_CAJA = fresh.CODIGO_CAJA;
            files.movements.rec.MONEDA = fresh.MONEDA;
        }
        files.movements.rec.FECHA = fresh.FECHA;
        files.movements.rec.MONTO_INGRESO = fresh.MONTO_INGRESO;
        files.movements.rec.MONTO_EGRESO = fresh.MONTO_EGRESO;
        cash::deriveAtSave(files.movements.rec, 3.5, out.day);
        result = cash::changeMovement(files.movements, files.balances, out.before, out.day);
    }
    out.done = result.done();
    out.refused = result.outcome == IntegrityOutcome::Refused;
    out.after = files.movements.rec;
    return out;
}

namespace {

// An income of 100 counts as 100, an expense of 40 as -40.
Real signedAmount(const Movimien& m)
{
    return m.TIPO_MOVIMIENTO == cash::Ingreso ? m.MONTO_INGRESO : -m.MONTO_EGRESO;
}

std::string describeRow(const SaldoCja& row)
{
    return "box " + std::to_string(row.CODIGO_CAJA) + " day " + std::to_string(row.FECHA);
}

} // namespace

std::vector<std::string> cashInvariantProblems()
{
    std::vector<std::string> problems;
    File<Movimien> movements;
    File<SaldoCja> balances;
    // A failed open is returned as a problem, because an empty list means that all agrees.
    if (!movements.open() || !balances.open())
        return { "the cash files do not open" };
    // box, day -> soles, dollars processed
    std::map<std::pair<Long, StdDate>, std::pair<Real, Real>> processed;
    movements.set();
    while (movements.next()) {
        // Grouped by processing day, not by FECHA, so a back-dated movement counts on the day it
        // was processed. A new key starts both sums at 0.
        auto& sums = processed[{ movements.rec.CODIGO_CAJA, movements.rec.FECHA_PROCESO }];
        (movements.rec.MONEDA == cash::Soles ? sums.first : sums.second) += signedAmount(movements.rec);
    }
    // Both key parts descend: read backwards, each box's rows come earliest day first.
    std::optional<SaldoCja> previous;
    balances.set("KeyCaja_Fecha");
    while (balances.previous()) {
        const SaldoCja row = balances.rec;
        // A copy, because the entry is erased next; what remains after the loop has no balance
        // row. A row without movements gets sums of 0 and so must not have moved.
        const auto sums = processed[{ row.CODIGO_CAJA, row.FECHA }];
        processed.erase({ row.CODIGO_CAJA, row.FECHA });
        if (!agreeingAmount(row.SALDO_ACTUAL_SOLES - row.SALDO_ANTERIOR_SOLES, sums.first)
            || !agreeingAmount(row.SALDO_ACTUAL_DOLARES - row.SALDO_ANTERIOR_DOLARES, sums.second))
            problems.push_back(describeRow(row) + ": the day moved " + std::to_string(sums.first) + " soles and "
                + std::to_string(sums.second) + " dollars, the row "
                + std::to_string(row.SALDO_ACTUAL_SOLES - row.SALDO_ANTERIOR_SOLES) + " and "
                + std::to_string(row.SALDO_ACTUAL_DOLARES - row.SALDO_ANTERIOR_DOLARES));
        const bool sameBox = previous && previous->CODIGO_CAJA == row.CODIGO_CAJA;
        // A box's earliest row must open at 0. If it closes at 50, the next must open at exactly
        // 50; with movements of 30 and -10 that one closes at 70.
        const Real carriedSoles = sameBox ? previous->SALDO_ACTUAL_SOLES : 0;
        const Real carriedDollars = sameBox ? previous->SALDO_ACTUAL_DOLARES : 0;
        if (row.SALDO_ANTERIOR_SOLES != carriedSoles || row.SALDO_ANTERIOR_DOLARES != carriedDollars)
            problems.push_back(describeRow(row) + ": it does not open at its box's previous row");
        previous = row;
    }
    // Leftover days whose sums come to 0, such as those with only zero amounts, need no row.
    for (const auto& [at, sums] : processed)
        if (!agreeingAmount(sums.first, 0) || !agreeingAmount(sums.second, 0))
            problems.push_back("box " + std::to_string(at.first) + " day " + std::to_string(at.second)
                + ": movements processed without a balance row");
    return problems;
}

} // namespace vlm::test
