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

// One amount only: an accepted amount above 0 empties the other one.
enum class AmountSide { Income, Expense };
void keepOneAmount(Movimien& movement, AmountSide accepted);

// What the form sets at OK from the amounts, the day's selling rate and the day. A dollar movement is
// refused while the day has no rate above 0: its amount in soles would be stored as 0. The kind keeps
// its value when neither amount is above 0, but the amount in soles is worked out again every time,
// so a movement brought down to 0 never keeps the soles of its old amount.
std::optional<std::string> refusalToSave(const Movimien& movement, Real rate);
void deriveAtSave(Movimien& movement, Real rate, StdDate day);

// One posting to the day's balance row of the movement's box, in its currency.
struct Posting {
    std::string kind;
    Real amount = 0;
    bool operator==(const Posting&) const = default;
};
// What a movement as stored adds to the balance, and what undoes it.
Posting postingOf(const Movimien& movement);
Posting reversalOf(const Movimien& movement);
// The postings of a request, in order: an insert posts the new movement, a delete reverses the old
// one, a change reverses the old one and posts the new.
std::vector<Posting> postingsOf(MovementRequest request, const Movimien& before, const Movimien& after);

} // namespace vlm::cash
