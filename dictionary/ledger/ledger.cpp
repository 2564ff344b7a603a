#include "dictionary/ledger/ledger.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/integrity.h"
#include "dictionary/ledger/amortization.h"
#include "dictionary/rounding.h"

namespace vlm::ledger {

namespace {

PaymentResult failedPayment(Status status)
{
    PaymentResult result;
    result.status = std::move(status);
    if (result.status.isOk())
        result.status = Status::error(ErrorCode::FileSystemError, "El pago no se completó");
    return result;
}

PaymentResult refused(Refusal refusal)
{
    PaymentResult result;
    result.refusal = refusal;
    return result;
}

PaymentResult fromIntegrity(const IntegrityResult& integrity)
{
    PaymentResult result = failedPayment(integrity.status);
    result.warning = integrity.warning;
    result.subject = integrity.subject;
    result.changedByOther = integrity.outcome == IntegrityOutcome::ChangedByOther;
    return result;
}

// Reads the account into `files.ccc` inside the action's transaction and holds it there, so that
// another station's payment on the same account waits for this one instead of overwriting its total.
PaymentResult holdAccount(LedgerFiles& files, Long nromov)
{
    files.ccc.clear();
    files.ccc.rec.NROMOV = nromov;
    const Status read = files.ccc.hold("KeyNroMov");
    if (read.code == ErrorCode::KeyNotFound)
        return refused(Refusal::NoAccount);
    if (!read)
        return failedPayment(read);
    return {};
}

// Whether the account's payments, with `amortization` in place of `previous`, go above its debt. A
// payment that brings the balance to 0 to the cent is accepted.
bool overpays(const CCtaCte& account, double amortization, double previous)
{
    return compareAmounts(account.DEUDA, account.PAGOS + amortization - previous) < 0;
}

// What a line written now amortizes on the held account, or why it may not be written.
Refusal amortize(const CCtaCte& account, DCtaCte& line, double previous, std::optional<double> asGiven)
{
    if (!asGiven && missingRate(account.MONCOD.view(), line))
        return Refusal::MissingRate;
    const double amortization = asGiven ? *asGiven : *amountInAccountCurrency(account.MONCOD.view(), line);
    if (overpays(account, amortization, previous))
        return Refusal::Overpayment;
    line.AMORTIZA = amortization;
    return Refusal::None;
}

// Moves the held account's payments by `change` and writes it with its balance (not rounded).
Status moveAccount(File<CCtaCte>& ccc, double change)
{
    ccc.rec.PAGOS += change;
    ccc.rec.SALDO = ccc.rec.DEUDA - ccc.rec.PAGOS;
    return ccc.put();
}

Status reread(FileHandle& file, std::int64_t record)
{
    return file.get(Position { -1, record, {} });
}

// Commits an action that wrote `line` at `record` and moved the account by `change`.
PaymentResult commitAction(Transaction& tx, LedgerFiles& files, const DCtaCte& line, std::int64_t record, double change)
{
    if (Status s = moveAccount(files.ccc, change); !s)
        return failedPayment(s);
    if (Status s = tx.commit(); !s)
        return failedPayment(s);
    PaymentResult result;
    result.line = line;
    result.lineRecord = record;
    result.amortization = change;
    result.account = files.ccc.rec;
    return result;
}

// Adds the line in `files.dcc`'s buffer, amortization set, under the held account and commits both.
PaymentResult addAndCommit(Transaction& tx, LedgerFiles& files)
{
    if (Status s = files.dcc.add(); !s)
        return failedPayment(s);
    const DCtaCte added = files.dcc.rec;
    return commitAction(tx, files, added, files.dcc.currentRecord(), added.AMORTIZA);
}

// A change or removal of the stored line `line` stands on: one transaction, the line as stored and its
// account read and held inside it (`held` says why the account could not be), then `write`.
template <class Write> PaymentResult onStoredLine(LedgerFiles& files, File<DCtaCte>& line, Write write)
{
    Transaction tx({ &files.ccc, &files.dcc, &line });
    if (!tx.started())
        return failedPayment(tx.status());
    if (Status s = reread(files.dcc, line.currentRecord()); !s)
        return failedPayment(s);
    const DCtaCte stored = files.dcc.rec;
    return write(tx, stored, holdAccount(files, stored.NROMOV));
}

} // namespace

Status LedgerFiles::open()
{
    if (Status s = ccc.open(); !s)
        return s;
    return dcc.open();
}

void LedgerFiles::close()
{
    dcc.close();
    ccc.close();
}

bool isReceivable(const CCtaCte& account)
{
    return account.TIPO == "VENTAS";
}

bool settled(const CCtaCte& account)
{
    return sameAmount(account.SALDO, 0);
}

PaymentResult addPayment(LedgerFiles& files, const DCtaCte& line, std::optional<double> asGiven)
{
    Transaction tx({ &files.ccc, &files.dcc });
    if (!tx.started())
        return failedPayment(tx.status());
    if (PaymentResult held = holdAccount(files, line.NROMOV); !held.done())
        return held;
    if (settled(files.ccc.rec))
        return refused(Refusal::Settled);
    files.dcc.rec = line;
    if (Refusal r = amortize(files.ccc.rec, files.dcc.rec, 0, asGiven); r != Refusal::None)
        return refused(r);
    return addAndCommit(tx, files);
}

PaymentResult addCredit(LedgerFiles& files, const DCtaCte& line)
{
    Transaction tx({ &files.ccc, &files.dcc });
    if (!tx.started())
        return failedPayment(tx.status());
    if (PaymentResult held = holdAccount(files, line.NROMOV); !held.done())
        return held;
    files.dcc.rec = line;
    files.dcc.rec.AMORTIZA = line.PAGO;
    return addAndCommit(tx, files);
}

PaymentResult bookLines(LedgerFiles& files, Long nromov, const std::function<Booking(const CCtaCte&)>& plan)
{
    Transaction tx({ &files.ccc, &files.dcc });
    if (!tx.started())
        return failedPayment(tx.status());
    if (PaymentResult held = holdAccount(files, nromov); !held.done())
        return held;
    const Booking booking = plan(files.ccc.rec);
    if (booking.refusal != Refusal::None)
        return refused(booking.refusal);
    if (booking.lines.empty())
        return failedPayment(Status::error(ErrorCode::FileSystemError, "No hay nada que asentar"));
    double total = 0;
    for (const DCtaCte& line : booking.lines)
        total += line.PAGO;
    if (overpays(files.ccc.rec, total, 0))
        return refused(Refusal::Overpayment);
    for (const DCtaCte& line : booking.lines) {
        files.dcc.rec = line;
        files.dcc.rec.NROMOV = nromov;
        files.dcc.rec.AMORTIZA = line.PAGO;
        if (Status s = files.dcc.add(); !s)
            return failedPayment(s);
    }
    const DCtaCte last = files.dcc.rec;
    return commitAction(tx, files, last, files.dcc.currentRecord(), total);
}

PaymentResult changePayment(LedgerFiles& files, File<DCtaCte>& line)
{
    return onStoredLine(files, line, [&](Transaction& tx, const DCtaCte& stored, const PaymentResult& held) {
        if (!held.done())
            return held;
        line.rec.NROMOV = stored.NROMOV; // a line stays with its account
        if (Refusal r = amortize(files.ccc.rec, line.rec, stored.AMORTIZA, std::nullopt); r != Refusal::None)
            return refused(r);
        if (IntegrityResult written = RIUPDATE(line, RISNAP(line), true); !written.done())
            return fromIntegrity(written);
        return commitAction(tx, files, line.rec, line.currentRecord(), line.rec.AMORTIZA - stored.AMORTIZA);
    });
}

PaymentResult removePayment(LedgerFiles& files, File<DCtaCte>& line)
{
    const std::int64_t record = line.currentRecord();
    return onStoredLine(files, line, [&](Transaction& tx, const DCtaCte& stored, const PaymentResult& held) {
        const bool orphan = held.refusal == Refusal::NoAccount; // a line left without its account may still go
        if (!held.done() && !orphan)
            return held;
        if (IntegrityResult deleted = RIDELETE(line); !deleted.done())
            return fromIntegrity(deleted);
        if (!orphan)
            return commitAction(tx, files, stored, record, -stored.AMORTIZA);
        if (Status s = tx.commit(); !s)
            return failedPayment(s);
        PaymentResult result;
        result.line = stored;
        result.lineRecord = record;
        return result;
    });
}

RefusalMessage payablesMessage(Refusal refusal, Long nromov)
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::NoAccount:
        return { "CTA CTE", " NO EXISTE LA CTA CTE " + std::to_string(nromov) + " ||" };
    case Refusal::Settled:
        return { "CTA CTE", " EL DOCUMENTO YA SE ENCUENTRA CANCELADO ||" };
    case Refusal::MissingRate:
        return { "COMPRA EN DOLARES", " FALTA INGRESAR EL TIPO DE CAMBIO || " };
    case Refusal::Overpayment:
        return { "SALDO DE LA CTA CTE", " EL MONTO AMORTIZADO ES MAYOR AL SALDO ||" };
    }
    return {};
}

} // namespace vlm::ledger
