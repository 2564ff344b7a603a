// Random cash work replayed against a model of its own: after every step the movements and balance
// rows are what the model says, and every row agrees with the movements processed on its day.

#include "cash/tests/support/random_cash_writer.h"
#include "dictionary/rounding.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace vlm::test {
namespace {

using cash::MovementRequest;

// Drives a random cash writer for a fixed number of steps and holds the store, after each one, to
// an independent model. Each CashStep carries the records before and after, the day, and whether
// the step was done or refused; CashModel turns the done ones into movements and balance rows of
// its own. The model must follow a step before differences() is asked, since that call compares
// the whole store with it. The run stops at the first step that leaves a difference or a broken
// cash invariant.
constexpr int Steps = 400;
constexpr int StepsPerDay = 40;
constexpr StdDate FirstDay = toStdDate(2026, 3, 1);

// The cash files as they should be, worked out apart from the code under test.
class CashModel {
public:
    // A change is posted as two entries on the step's day: the old movement undone in its own box
    // and currency, then the new one added in its own. Turning an income of 100 soles in box 1
    // into an expense of 30 dollars in box 2 takes 100 from box 1's soles and 30 from box 2's
    // dollars. A delete keeps the balance row, even if nothing else was posted to it.
    void follow(const CashStep& step)
    {
        if (!step.done)
            return;
        if (step.request != MovementRequest::Insert)
            post(step.before, reversal(step.before), step.day);
        if (step.request == MovementRequest::Delete) {
            movements_.erase(step.record);
            return;
        }
        movements_[step.record] = step.after;
        post(step.after, effect(step.after), step.day);
    }

    std::vector<std::string> differences() const
    {
        std::vector<std::string> out;
        File<Movimien> movements;
        File<SaldoCja> balances;
        EXPECT_TRUE(movements.open() && balances.open());
        std::map<std::int64_t, Movimien> storedMovements;
        movements.set();
        while (movements.next())
            storedMovements[movements.currentRecord()] = movements.rec;
        if (storedMovements != movements_)
            out.push_back("the movements differ from the model's");
        std::map<std::pair<Long, StdDate>, SaldoCja> storedRows;
        balances.set();
        while (balances.next())
            storedRows[{ balances.rec.CODIGO_CAJA, balances.rec.FECHA }] = balances.rec;
        // With equal counts and each model row found below, the store cannot hold a row that the
        // model lacks.
        if (storedRows.size() != rows_.size())
            out.push_back("the store has " + std::to_string(storedRows.size()) + " balance rows, the model "
                + std::to_string(rows_.size()));
        for (const auto& [at, row] : rows_) {
            const auto found = storedRows.find(at);
            if (found == storedRows.end() || !agreeing(found->second, row))
                out.push_back("the row of box " + std::to_string(at.first) + " day " + std::to_string(at.second)
                    + " differs from the model's");
        }
        return out;
    }

private:
    // What a movement adds to its currency's running balance, and what undoes it.
    static Real effect(const Movimien& m)
    {
        return m.TIPO_MOVIMIENTO.str() == "INGRESO" ? m.MONTO_INGRESO : -m.MONTO_EGRESO;
    }
    static Real reversal(const Movimien& m) { return -effect(m); }

    // Opening balances must be equal exactly; only the current ones, built up by additions, go
    // through agreeingAmount.
    static bool agreeing(const SaldoCja& a, const SaldoCja& b)
    {
        return a.SALDO_ANTERIOR_SOLES == b.SALDO_ANTERIOR_SOLES && a.SALDO_ANTERIOR_DOLARES == b.SALDO_ANTERIOR_DOLARES
            && agreeingAmount(a.SALDO_ACTUAL_SOLES, b.SALDO_ACTUAL_SOLES)
            && agreeingAmount(a.SALDO_ACTUAL_DOLARES, b.SALDO_ACTUAL_DOLARES);
    }

    void post(const Movimien& m, Real amount, StdDate day)
    {
        const std::pair<Long, StdDate> at { m.CODIGO_CAJA, day };
        if (!rows_.contains(at)) {
            SaldoCja row { .CODIGO_CAJA = m.CODIGO_CAJA, .FECHA = day };
            // The map is ordered by box, then day, so the last match is the box's latest earlier
            // day. With closings of 500 on day 1 and 620 on day 3, a new row for day 5 takes 500,
            // then 620, and opens there.
            for (const auto& [key, earlier] : rows_)
                if (key.first == m.CODIGO_CAJA && key.second < day) {
                    row.SALDO_ANTERIOR_SOLES = row.SALDO_ACTUAL_SOLES = earlier.SALDO_ACTUAL_SOLES;
                    row.SALDO_ANTERIOR_DOLARES = row.SALDO_ACTUAL_DOLARES = earlier.SALDO_ACTUAL_DOLARES;
                }
            rows_[at] = row;
        }
        SaldoCja& row = rows_[at];
        (m.MONEDA.str() == "SOLES" ? row.SALDO_ACTUAL_SOLES : row.SALDO_ACTUAL_DOLARES) += amount;
    }

    std::map<std::int64_t, Movimien> movements_;
    std::map<std::pair<Long, StdDate>, SaldoCja> rows_;
};

TEST(CashReplay, EveryStepLeavesTheMovementsAndTheirDaysRowsInStep)
{
    StockTestStore store;
    cash::MovementFiles files;
    ASSERT_TRUE(files.open());
    RandomCashWriter writer(20261215, FirstDay, StepsPerDay);
    CashModel model;
    int done = 0, refused = 0, moved = 0;
    for (int i = 0; i < Steps; ++i) {
        const CashStep step = writer.step(files);
        // A step that names a record may fail only by being refused; any other failure ends the
        // test.
        if (step.record != 0 && !step.done) {
            ASSERT_TRUE(step.refused) << "step " << i << " failed without a refusal";
        }
        if (step.refused) {
            ASSERT_NE(step.before.FECHA_PROCESO, step.day) << "step " << i << ": a movement of the day refused";
        }
        done += step.done;
        refused += step.refused;
        moved += step.done && step.request == MovementRequest::Change
            && (step.before.CODIGO_CAJA != step.after.CODIGO_CAJA || step.before.MONEDA != step.after.MONEDA);
        model.follow(step);
        std::vector<std::string> problems = model.differences();
        for (std::string& p : cashInvariantProblems())
            problems.push_back(std::move(p));
        std::ostringstream told;
        for (const std::string& p : problems)
            told << p << "\n";
        ASSERT_TRUE(problems.empty()) << "after step " << i << ":\n" << told.str();
    }
    // These floors keep the run from passing idly: a writer whose steps were mostly not done, or
    // that never met a refusal or a move, would prove little.
    EXPECT_GT(done, Steps / 2);
    EXPECT_GT(refused, 0) << "no movement of another day was tried";
    EXPECT_GT(moved, 0) << "no movement was changed into another box or currency";
}

} // namespace
} // namespace vlm::test
