#include "accounts/tests/support/random_payment_writer.h"

#include "accounts/tests/support/ledger_test_data.h"
#include "dictionary/rounding.h"

#include <array>
#include <sstream>

namespace vlm::test {

std::string PaymentStep::describe() const
{
    static const char* names[] = { "add", "change", "remove", "regenerate", "nothing" };
    std::ostringstream out;
    out << names[kind] << " on " << nromov;
    if (kind == Add || kind == Change)
        out << " (" << line.PAGO << " " << line.MONCOD.str() << " at " << line.DOLAR << ")";
    if (kind == Change || kind == Remove)
        out << " line " << lineRecord;
    if (kind == Regenerate)
        out << " (total " << total << ")";
    out << (result.done() ? " done" : " not done, refusal " + std::to_string(static_cast<int>(result.refusal)));
    return out.str();
}

RandomPaymentWriter::RandomPaymentWriter(std::uint64_t seed)
    : random_(seed)
{
}

int RandomPaymentWriter::below(int n)
{
    return static_cast<int>(random_() % static_cast<std::uint64_t>(n));
}

PaymentStep RandomPaymentWriter::step(ledger::LedgerFiles& files, File<CabMov>& cab)
{
    const Long nromov = 1 + below(LedgerAccounts + 1); // the last has no account
    const int pick = below(100);
    if (pick < 45)
        return add(files, nromov);
    if (pick < 70)
        return onLine(files, nromov, false);
    if (pick < 92)
        return onLine(files, nromov, true);
    return regenerate(cab, nromov);
}

// An amount to pay on a balance in the account's currency, in a currency and at a rate of its own.
void RandomPaymentWriter::randomPayment(DCtaCte& line, double balance, const String<2>& accountCurrency)
{
    static const std::array<double, 5> rates { 0, 3.5, 3.456, 3.333, 3.5 };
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
    PaymentStep s;
    s.kind = PaymentStep::Add;
    s.nromov = nromov;
    files.ccc.clear();
    files.ccc.rec.NROMOV = nromov;
    const bool found = files.ccc.get("KeyNroMov").isOk();
    s.line.NROMOV = nromov;
    s.line.FECHA = LedgerDay + below(40);
    s.line.DOCCOD = "RC";
    s.line.NUMERO = std::to_string(below(100000));
    randomPayment(s.line, found ? files.ccc.rec.SALDO : 10.0, found ? files.ccc.rec.MONCOD : String<2>("MN"));
    s.result = ledger::addPayment(files, s.line);
    s.lineRecord = s.result.lineRecord;
    return s;
}

PaymentStep RandomPaymentWriter::onLine(ledger::LedgerFiles& files, Long nromov, bool remove)
{
    PaymentStep s;
    s.kind = remove ? PaymentStep::Remove : PaymentStep::Change;
    s.nromov = nromov;
    std::vector<std::int64_t> records;
    files.dcc.clear();
    files.dcc.rec.NROMOV = nromov;
    files.dcc.setAtPrefix("KeyNroMov", 1, PrefixEdge::BeforeFirst);
    while (files.dcc.next() && files.dcc.rec.NROMOV == nromov)
        records.push_back(files.dcc.currentRecord());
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
    files.ccc.clear();
    files.ccc.rec.NROMOV = nromov;
    files.ccc.get("KeyNroMov");
    randomPayment(line.rec, files.ccc.rec.SALDO + line.rec.AMORTIZA, files.ccc.rec.MONCOD);
    s.line = line.rec;
    s.result = ledger::changePayment(files, line);
    return s;
}

PaymentStep RandomPaymentWriter::regenerate(File<CabMov>& cab, Long nromov)
{
    PaymentStep s;
    s.kind = PaymentStep::Regenerate;
    s.nromov = std::min(nromov, LedgerAccounts);
    cab.clear();
    cab.rec.NROMOV = s.nromov;
    if (!cab.get("CabMov01")) {
        s.kind = PaymentStep::Nothing;
        return s;
    }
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
