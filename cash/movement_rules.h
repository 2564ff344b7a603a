#pragma once

#include "dictionary/records/movimien.h"
#include "dictionary/std_date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::cash {

inline constexpr std::string_view NotOfTheDayMessage = "EL MOVIMIENTO NO PERTENECE AL DIA";
inline constexpr std::string_view SummaryAccountMessage = "EL TIPO DE CUENTA NO PERMITE REALIZAR MOVIMIENTOS";
inline constexpr std::string_view NoDollarRateMessage
    = "NO HAY TIPO DE CAMBIO DEL DIA: UN MOVIMIENTO EN DOLARES NO SE PUEDE GRABAR";
inline constexpr std::string_view IncomeOnlyMessage = "UNA CUENTA DE INGRESO SOLO ADMITE INGRESOS";
inline constexpr std::string_view ExpenseOnlyMessage = "UNA CUENTA DE EGRESO SOLO ADMITE EGRESOS";
inline constexpr std::string_view NoDateMessage = "FALTA LA FECHA DEL MOVIMIENTO";
inline constexpr std::string_view NoAmountMessage = "FALTA EL MONTO DEL MOVIMIENTO: INGRESO O EGRESO";

enum class MovementRequest { Insert = 1, Change = 2, Delete = 3 };

// A movement may be changed or deleted only on the day it was last saved: from the next day on, its
// share of that day's balance is fixed.
bool belongsToDay(const Movimien& movement, StdDate day);

// Which amounts an account's type lets the form take, and where the cursor goes.
enum class AmountFocus { AccountCode, Income, Expense, Unchanged };
struct AmountEntries {
    bool refused = false; // a summary account takes no movement
    std::optional<bool> income; // enabled or not; none: left as it was
    std::optional<bool> expense;
    AmountFocus focus = AmountFocus::Unchanged;
    bool operator==(const AmountEntries&) const = default;
};
AmountEntries amountEntriesFor(std::string_view accountType);
// A newly chosen account empties the amount whose entry its type disables: the user can no longer
// see to that amount, so it must not be saved with the account.
void emptyDisabledAmounts(Movimien& movement, const AmountEntries& entries);

// One amount only: an accepted amount above 0 empties the other one.
enum class AmountSide { Income, Expense };
void keepOneAmount(Movimien& movement, AmountSide accepted);

// What the form sets at OK from the amounts, the day's selling rate and the day. An amount above 0
// that the account's type does not take is refused (an income account takes income only, an expense
// account expenses only), and so is a dollar movement while the day has no rate above 0: its amount
// in soles would be stored as 0. A movement without a date (it would count in every day's opening and
// list in no range) or without an amount above 0 (it would post nothing under no kind) is refused. The kind keeps
// its value when neither amount is above 0, but the amount in soles is worked out again every time,
// so a movement brought down to 0 never keeps the soles of its old amount.
std::optional<std::string> refusalToSave(const Movimien& movement, std::string_view accountType, Real rate);
void deriveAtSave(Movimien& movement, Real rate, StdDate day);

// One posting to the day's balance row of a box, in one currency.
struct Posting {
    Long box = 0;
    std::string currency;
    std::string kind;
    Real amount = 0;
    bool operator==(const Posting&) const = default;
};
// What a movement as stored adds to the balance of its box and currency, and what undoes it there.
Posting postingOf(const Movimien& movement);
Posting reversalOf(const Movimien& movement);
// The postings of a request, in order: an insert posts the new movement, a delete reverses the old
// one, a change reverses the old one and posts the new. Each goes to its own movement's box and
// currency, so a change that moves a movement to another box or currency takes it out of the old
// balance, not out of the new one.
std::vector<Posting> postingsOf(MovementRequest request, const Movimien& before, const Movimien& after);

} // namespace vlm::cash
