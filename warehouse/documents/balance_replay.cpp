#include "warehouse/documents/balance_replay.h"

#include "dictionary/rounding.h"
#include "warehouse/documents/movement_rules.h"

#include <cmath>

namespace vlm::warehouse {

namespace {

// A stock left below zero by no more than a thousandth is taken as none.
double withoutDust(double stock)
{
    return stock < 0 && stock >= -0.001 ? 0.0 : stock;
}

void begin(ReplayedBalance& balance, const DetMov& line)
{
    if (balance.moved)
        return;
    balance.rec.LINCOD = line.LINCOD;
}

// A pair's first movement starts from an empty balance and takes the same step as every later one, so
// a return into a new balance keeps the cost it has (none), as it would on an existing one.
void startFromEmpty(ReplayedBalance& balance)
{
    if (balance.moved)
        return;
    clearMovements(balance.rec);
    balance.rec.COSPRO = 0;
    balance.moved = true;
}

} // namespace

ReplayedBalance ReplayedBalance::untouched(const KrdexRes& stored)
{
    ReplayedBalance balance { stored, false };
    clearMovements(balance.rec);
    balance.rec.COSPRO = 0;
    return balance;
}

bool ReplayedBalance::showsMovement(const KrdexRes& stored)
{
    return stored.TOTING != 0 || stored.TOTSAL != 0 || stored.SALACT != 0 || stored.TOTVAL != 0;
}

void replayInflow(ReplayedBalance& balance, double q, double value, bool costed)
{
    startFromEmpty(balance);
    KrdexRes& r = balance.rec;
    const double before = r.SALACT;
    r.TOTING = roundThousandths(r.TOTING + q);
    r.SALACT = roundThousandths(r.SALACT + q);
    if (costed) {
        // A stock at or below zero has no value worth averaging: the goods coming in set the cost.
        // Without goods to divide by (a return, a line of no quantity), the cost stays as it was.
        if (before <= 0)
            r.COSPRO = q > 0 ? roundCents(value / q) : r.COSPRO;
        else if (r.SALACT > 0)
            r.COSPRO = std::fabs(roundCents((r.TOTVAL + value) / r.SALACT));
    }
    r.TOTVAL = std::fabs(roundCents(r.SALACT * r.COSPRO));
}

void replayOutflow(ReplayedBalance& balance, double q)
{
    KrdexRes& r = balance.rec;
    if (!balance.moved) {
        // A first issue leaves its whole quantity short, a thousandth included.
        startFromEmpty(balance);
        r.TOTSAL = q;
        r.SALACT = -q;
        return;
    }
    r.TOTSAL = roundThousandths(r.TOTSAL + q);
    r.SALACT = withoutDust(roundThousandths(r.SALACT - q));
    r.TOTVAL = std::fabs(roundCents(r.SALACT * r.COSPRO));
}

void replayLine(ReplayedBalance& balance, const CabMov& header, const DetMov& line, bool costed)
{
    const int direction = stockDirection(header);
    if (direction == 0)
        return;
    begin(balance, line);
    if (direction > 0)
        replayInflow(balance, baseQuantity(line), countedLineValue(header, line), costed);
    else
        replayOutflow(balance, baseQuantity(line));
}

void clearMovements(KrdexRes& stored)
{
    stored.TOTING = stored.TOTSAL = stored.SALACT = stored.TOTVAL = 0;
}

void takeReplayed(KrdexRes& stored, const KrdexRes& replayed)
{
    stored.TOTING = replayed.TOTING;
    stored.TOTSAL = replayed.TOTSAL;
    stored.SALACT = replayed.SALACT;
    stored.COSPRO = replayed.COSPRO;
    stored.TOTVAL = replayed.TOTVAL;
}

bool sameBalance(const KrdexRes& a, const KrdexRes& b)
{
    return agreeingQuantity(a.TOTING, b.TOTING) && agreeingQuantity(a.TOTSAL, b.TOTSAL)
        && agreeingQuantity(a.SALACT, b.SALACT) && agreeingAmount(a.COSPRO, b.COSPRO)
        && agreeingAmount(a.TOTVAL, b.TOTVAL);
}

} // namespace vlm::warehouse
