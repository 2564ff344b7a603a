/*
 * Holds the decisions behind a cash movement, without touching any file. The account's type
 * decides which amounts are open, a save is checked by refusalToSave and then completed by
 * deriveAtSave, and the stored kind later decides what is posted to the balance or reversed from
 * it. The functions work only on their arguments, so the caller supplies the rate and the day and
 * must keep the order: check first, derive next, post last.
 */
#include "cash/movement_rules.h"

#include "cash/cash_words.h"
#include "dictionary/rounding.h"

namespace vlm::cash {

bool belongsToDay(const Movimien& movement, StdDate day)
{
    return movement.FECHA_PROCESO == day;
}

AmountEntries amountEntriesFor(std::string_view accountType)
{
    const std::string_view type = clip(accountType);
    if (type == Principal)
        return { .refused = true, .income = std::nullopt, .expense = std::nullopt, .focus = AmountFocus::AccountCode };
    if (type == Ingreso)
        return { .income = true, .expense = false, .focus = AmountFocus::Income };
    if (type == Egreso)
        return { .income = false, .expense = true, .focus = AmountFocus::Expense };
    if (type == Dual)
        return { .income = true, .expense = true, .focus = AmountFocus::Income };
    // An unknown type leaves both entries without a value, which is neither true nor false, so the
    // comparisons with false elsewhere skip it and no amount is emptied or refused.
    return {};
}

void emptyDisabledAmounts(Movimien& movement, const AmountEntries& entries)
{
    if (entries.income == false)
        movement.MONTO_INGRESO = 0;
    if (entries.expense == false)
        movement.MONTO_EGRESO = 0;
}

void keepOneAmount(Movimien& movement, AmountSide accepted)
{
    if (accepted == AmountSide::Income && movement.MONTO_INGRESO > 0)
        movement.MONTO_EGRESO = 0;
    if (accepted == AmountSide::Expense && movement.MONTO_EGRESO > 0)
        movement.MONTO_INGRESO = 0;
}

std::optional<std::string> refusalToSave(const Movimien& movement, std::string_view accountType, Real rate)
{
    const AmountEntries entries = amountEntriesFor(accountType);
    // The order of these tests decides which message the user sees when several apply: a dollar
    // expense on an income account without a rate gets the account's message.
    if (entries.expense == false && movement.MONTO_EGRESO > 0)
        return std::string(IncomeOnlyMessage);
    if (entries.income == false && movement.MONTO_INGRESO > 0)
        return std::string(ExpenseOnlyMessage);
    if (movement.FECHA < 1)
        return std::string(NoDateMessage);
    // Negative amounts count as missing too: -5 and 0 are refused here.
    if (!(movement.MONTO_INGRESO > 0) && !(movement.MONTO_EGRESO > 0))
        return std::string(NoAmountMessage);
    if (movement.MONEDA == Dolares && !(rate > 0))
        return std::string(NoDollarRateMessage);
    return std::nullopt;
}

void deriveAtSave(Movimien& movement, Real rate, StdDate day)
{
    // Both amounts above 0 (a movement the form never stores itself): the expense wins, in the order
    // the kind has always been set.
    if (movement.MONTO_INGRESO > 0)
        movement.TIPO_MOVIMIENTO = Ingreso;
    if (movement.MONTO_EGRESO > 0)
        movement.TIPO_MOVIMIENTO = Egreso;
    movement.TIPO_CAMBIO = rate;
    const bool dollars = movement.MONEDA == Dolares;
    // Only dollars are converted and rounded: 10.05 at 3.5 is 35.175, stored as 35.18. Any other
    // currency word keeps its amount as it is.
    const auto inSoles = [&](Real amount) { return dollars ? roundCents(amount * rate) : amount; };
    movement.MONTO_SOLES = 0;
    if (movement.MONTO_INGRESO > 0)
        movement.MONTO_SOLES = inSoles(movement.MONTO_INGRESO);
    if (movement.MONTO_EGRESO > 0)
        movement.MONTO_SOLES = inSoles(movement.MONTO_EGRESO);
    movement.FECHA_PROCESO = day;
}

Posting postingOf(const Movimien& movement)
{
    const bool income = movement.TIPO_MOVIMIENTO == Ingreso;
    // Any kind other than Ingreso, a blank one included, takes the expense amount.
    return { movement.CODIGO_CAJA, movement.MONEDA.str(), movement.TIPO_MOVIMIENTO.str(),
        income ? movement.MONTO_INGRESO : movement.MONTO_EGRESO };
}

// Swaps the kind but keeps the amount of the original side: an income of 100 becomes an EGRESO of
// 100. A negative amount would not do, since the amount is read from the side the stored kind
// names.
Posting reversalOf(const Movimien& movement)
{
    const bool income = movement.TIPO_MOVIMIENTO == Ingreso;
    return { movement.CODIGO_CAJA, movement.MONEDA.str(), std::string(income ? Egreso : Ingreso),
        income ? movement.MONTO_INGRESO : movement.MONTO_EGRESO };
}

std::vector<Posting> postingsOf(MovementRequest request, const Movimien& before, const Movimien& after)
{
    switch (request) {
    case MovementRequest::Insert:
        return { postingOf(after) };
    case MovementRequest::Delete:
        return { reversalOf(before) };
    case MovementRequest::Change:
        return { reversalOf(before), postingOf(after) };
    }
    return {};
}

} // namespace vlm::cash
