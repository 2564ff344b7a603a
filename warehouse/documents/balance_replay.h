#pragma once

#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/krdexres.h"

#include <compare>

namespace vlm::warehouse {

// The stock balance of one warehouse and article as the replay of its counted movements leaves it.
// Every balance the system stores is this replay (in date and legal-number order, by the cost rule
// below), whether reached one line at a time or by replaying the pair's movements again.
struct ReplayedBalance {
    KrdexRes rec;
    bool moved = false; // a movement has been replayed: the balance exists for the cost rule

    // Starts a pair with no movement yet; the record keeps what a replay does not touch.
    static ReplayedBalance untouched(const KrdexRes& stored);
    // A stored record continues a replay only when it shows a movement; one at zero may be a pair
    // whose movements all went (its record kept at zero with its last cost) and starts afresh.
    static bool showsMovement(const KrdexRes& stored);
};

// Stock in: quantity q in base units worth `value` soles; `costed` when it takes part in the cost.
void replayInflow(ReplayedBalance& balance, double q, double value, bool costed);
// Stock out of q base units: the cost stays, the value follows the stock left.
void replayOutflow(ReplayedBalance& balance, double q);
// One line of a counting header, in the header's direction.
void replayLine(ReplayedBalance& balance, const CabMov& header, const DetMov& line, bool costed);
// What a pair whose movements are gone keeps: quantities and value 0, its last cost.
void clearMovements(KrdexRes& stored);
// Copies what a replay decides onto a stored record.
void takeReplayed(KrdexRes& stored, const KrdexRes& replayed);
// Whether two balances agree: quantities to the thousandth, cost and value to the cent.
bool sameBalance(const KrdexRes& a, const KrdexRes& b);

struct PairKey {
    Long warehouse = 0;
    Long article = 0;
    auto operator<=>(const PairKey&) const = default;
};

} // namespace vlm::warehouse
