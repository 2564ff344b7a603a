/*
 * Draws random ledger operations from a seed, carries each out through the ledger, settlement or
 * generation code, and returns a PaymentStep telling what was asked and what came back. step picks
 * an account number and one of five operations; readAccount brings the account into the shared
 * ledger buffer, whose balance and currency then shape the amount. Nothing is asserted here, and a
 * step that finds no line or movement to work on comes back as Nothing.
 */
#include "accounts/tests/support/random_payment_writer.h"

#include "accounts/tests/support/ledger_test_data.h"
#include "dictionary/rounding.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace vlm::test {

namespace {

// Where the lines of an account stand, first stored first.
std::vector<std::int64_t> linePlaces(File<DCtaCte>& dcc, Long nromov)
{
    std::vector<std::int64_t> places;
    dcc.clear();
    dcc.rec.NROMOV = nromov;
    dcc.setAtPrefix("KeyNroMov", 1, PrefixEdge::BeforeFirst);
    // The key goes on into the next account's lines, so the walk ends at the first one with
    // another number.
    while (dcc.next() && dcc.rec.NROMOV == nromov)
        places.push_back(dcc.currentRecord());
    // settle searches this list with binary_search, which needs ascending order.
    std::sort(places.begin(), places.end());
    return places;
}

// The account `nromov` into the ledger's buffer; false when there is none.
bool readAccount(ledger::LedgerFiles& files, Long nromov)
{
    files.ccc.clear();
    files.ccc.rec.NROMOV = nromov;
    return files.ccc.get("KeyNroMov").isOk();
}

PaymentStep stepOf(PaymentStep::Kind kind, Long nromov)
{
    PaymentStep s;
    s.kind = kind;
    s.nromov = nromov;
    return s;
}

} // namespace

std::string PaymentStep::describe() const
{
    // Indexed by kind, so the names must stay in the order of the Kind enum.
    static const char* names[] = { "add", "change", "remove", "regenerate", "settle", "nothing" };
    std::ostringstream out;
    out << names[kind] << " on " << nromov;
    if (kind == Add || kind == Change)
        out << " (" << line.PAGO << " " << line.MONCOD.str() << " at " << line.DOLAR << ")";
    if (kind == Change || kind == Remove)
        out << " line " << lineRecord;
    if (kind == Regenerate)
        out << " (total " << total << ")";
    if (kind == Settle)
        out << " (retention " << client.AGERET.str() << ", factoring " << client.FACTORING.str() << ", charges "
            << settlement.charges << ", " << settledLines.size() << " lines)";
    out << (result.done() ? " done" : " not done, refusal " + std::to_string(static_cast<int>(result.refusal)));
    return out.str();
}

RandomPaymentWriter::RandomPaymentWriter(std::uint64_t seed)
    : random_(seed)
{
}

int RandomPaymentWriter::below(int n)
{
    // Gives 0 to n - 1; n must be above zero. Taking the remainder of mt19937_64, whose output the
    // standard fixes, makes a seed repeat the same draws on any platform.
    return static_cast<int>(random_() % static_cast<std::uint64_t>(n));
}

PaymentStep RandomPaymentWriter::step(ledger::LedgerFiles& files, File<CabMov>& cab)
{
    const Long nromov = 1 + below(LedgerAccounts + 1); // the last has no account
    // Out of 100 draws about 42 add, 22 change, 22 remove, 7 settle and 7 regenerate.
    const int pick = below(100);
    if (pick < 42)
        return add(files, nromov);
    if (pick < 64)
        return onLine(files, nromov, false);
    if (pick < 86)
        return onLine(files, nromov, true);
    if (pick < 93)
        return settle(files, nromov);
    return regenerate(cab, nromov);
}

// An amount to pay on a balance in the account's currency, in a currency and at a rate of its own.
void RandomPaymentWriter::randomPayment(DCtaCte& line, double balance, const String<2>& accountCurrency)
{
    static const std::array<double, 5> rates { 0, 3.5, 3.456, 3.333, 3.5 };
    // An account in MN or ME gets a payment in its own currency three times out of four: half at
    // once, and half of the rest by the second draw.
    line.MONCOD = chance(50) ? accountCurrency.str() : chance(50) ? "MN" : "ME";
    line.DOLAR = rates[static_cast<std::size_t>(below(5))];
    double inAccountCurrency = 0;
    switch (below(6)) {
    case 0:
        inAccountCurrency = balance; // the whole balance
        break;
    case 1:
        inAccountCurrency = balance + 0.01; // a cent too much
        break;
    case 2:
        inAccountCurrency = chance(50) ? 0.10 : 0.20;
        break;
    case 3:
        inAccountCurrency = roundCents(balance * (1 + below(9)) / 10);
        break;
    default:
        inAccountCurrency = (1 + below(8000)) / 100.0;
    }
    // At rate 0 the amount is kept as it is, even in the other currency, which also avoids
    // dividing by zero. At 3.5, 100.00 on an account in MN becomes 28.57 in ME; 100.00 on one in
    // ME becomes 350.00 in MN.
    const bool converted = line.MONCOD != accountCurrency && line.DOLAR != 0;
    if (!converted)
        line.PAGO = inAccountCurrency;
    else if (accountCurrency == "MN")
        line.PAGO = roundCents(inAccountCurrency / line.DOLAR);
    else
        line.PAGO = roundCents(inAccountCurrency * line.DOLAR);
}

PaymentStep RandomPaymentWriter::add(ledger::LedgerFiles& files, Long nromov)
{
    PaymentStep s = stepOf(PaymentStep::Add, nromov);
    const bool found = readAccount(files, nromov);
    s.line.NROMOV = nromov;
    s.line.FECHA = LedgerDay + below(40);
    s.line.DOCCOD = "RC";
    s.line.NUMERO = std::to_string(below(100000));
    // Without an account, the payment is drawn as if 10.00 were owed in MN, and addPayment is
    // still called so that its answer is recorded.
    randomPayment(s.line, found ? files.ccc.rec.SALDO : 10.0, found ? files.ccc.rec.MONCOD : String<2>("MN"));
    s.result = ledger::addPayment(files, s.line);
    s.lineRecord = s.result.lineRecord;
    return s;
}

PaymentStep RandomPaymentWriter::onLine(ledger::LedgerFiles& files, Long nromov, bool remove)
{
    PaymentStep s = stepOf(remove ? PaymentStep::Remove : PaymentStep::Change, nromov);
    const std::vector<std::int64_t> records = linePlaces(files.dcc, nromov);
    if (records.empty()) {
        s.kind = PaymentStep::Nothing;
        return s;
    }
    s.lineRecord = records[static_cast<std::size_t>(below(static_cast<int>(records.size())))];
    File<DCtaCte> line;
    if (!line.open() || !line.get(Position { -1, s.lineRecord, {} })) {
        s.kind = PaymentStep::Nothing;
        return s;
    }
    if (remove) {
        s.result = ledger::removePayment(files, line);
        return s;
    }
    readAccount(files, nromov);
    // The line's own amortization is added back, giving what would be owed without it: a balance
    // of 60 and a line of 40 make 100 to draw from.
    randomPayment(line.rec, files.ccc.rec.SALDO + line.rec.AMORTIZA, files.ccc.rec.MONCOD);
    s.line = line.rec;
    s.result = ledger::changePayment(files, line);
    return s;
}

PaymentStep RandomPaymentWriter::settle(ledger::LedgerFiles& files, Long nromov)
{
    PaymentStep s = stepOf(PaymentStep::Settle, nromov);
    const bool found = readAccount(files, nromov);
    const double balance = found ? files.ccc.rec.SALDO : 0;
    s.client.CONCOD = found ? files.ccc.rec.CONCOD : 0;
    s.client.AGERET = chance(60) ? "SI" : "NO";
    s.client.FACTORING = chance(60) ? "SI" : "NO";
    static const std::array<double, 4> charges { 0, 12.5, 0, 0 };
    s.settlement
        = { LedgerDay + below(40), 1 + below(9999), 1 + below(5), charges[static_cast<std::size_t>(below(4))] };
    if (chance(15))
        s.settlement.charges = roundCents(balance * 1.5); // more than is owed: a negative deposit
    const std::vector<std::int64_t> before = linePlaces(files.dcc, nromov);
    const accounts::SettlementResult result = accounts::settleAccount(files, nromov, s.client, s.settlement);
    s.notSettledAutomatically = result.notSettledAutomatically;
    s.result = result.booked;
    // Lines whose places were not there before the call are the ones the settlement added.
    for (std::int64_t place : linePlaces(files.dcc, nromov))
        if (!std::binary_search(before.begin(), before.end(), place))
            s.settledLines.push_back(place);
    return s;
}

PaymentStep RandomPaymentWriter::regenerate(File<CabMov>& cab, Long nromov)
{
    PaymentStep s;
    s.kind = PaymentStep::Regenerate;
    // Number 21 has no movement, so it falls back to 20, which is therefore drawn twice as often.
    s.nromov = std::min(nromov, LedgerAccounts);
    cab.clear();
    cab.rec.NROMOV = s.nromov;
    if (!cab.get("CabMov01")) {
        s.kind = PaymentStep::Nothing;
        return s;
    }
    // Seven times in ten the movement gets a total from 1.00 to 2000.99; otherwise the accounts
    // are generated again over the total it had.
    if (chance(70)) {
        cab.rec.TOTAL = (100 + below(200000)) / 100.0;
        if (!cab.put()) {
            s.kind = PaymentStep::Nothing;
            return s;
        }
    }
    s.total = cab.rec.TOTAL;
    s.notDone = regenerateLedgerAccounts();
    return s;
}

} // namespace vlm::test
