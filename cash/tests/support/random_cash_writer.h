#pragma once

#include "cash/movement_actions.h"
#include "dictionary/std_date.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vlm::test {

// What one random step did, for a model to follow: the request, and the movement before and after
// (as stored), or a refusal.
struct CashStep {
    cash::MovementRequest request = cash::MovementRequest::Insert;
    StdDate day = 0;
    std::int64_t record = 0;
    Movimien before {};
    Movimien after {};
    bool done = false; // written with its postings
    bool refused = false; // refused: nothing written or posted
};

// Random cash work as the movement form does it: movements added to three boxes in two currencies,
// dated on the processing day or back-dated, some with both amounts 0; today's movements changed
// (half of the changes also draw the box and currency anew) or deleted, and now and then one of an
// earlier day tried (and refused). The processing day moves on
// every `stepsPerDay` steps.
class RandomCashWriter {
public:
    RandomCashWriter(std::uint64_t seed, StdDate firstDay, int stepsPerDay);
    CashStep step(cash::MovementFiles& files);
    StdDate day() const { return firstDay_ + steps_ / stepsPerDay_; }

private:
    Movimien randomMovement(StdDate day);
    std::optional<std::int64_t> pickMovement(cash::MovementFiles& files, bool ofToday, StdDate day);
    Real randomAmount();

    std::mt19937_64 random_;
    StdDate firstDay_;
    int stepsPerDay_;
    int steps_ = 0;
};

inline constexpr Long CashTestBoxes[] = { 1, 2, 30 };
inline constexpr const char* CashTestCurrencies[] = { "SOLES", "DOLARES" };

// What every balance row and movement must agree on: each row's running balance less its opening is,
// per currency, what the movements processed on its day add up to, and each row opens at the running
// balance of its box's row before it. Problems in words; none when all agree.
std::vector<std::string> cashInvariantProblems();

} // namespace vlm::test
