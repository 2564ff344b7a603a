/*
 * Keeps a client's receivable in step with the credit notes against it. applyCreditNote writes the
 * note's total as a payment line on the account of the document it refers to, and
 * reverseCreditNote takes that line off again. Both find an earlier line by the number
 * creditLineNumber() builds, and both report through CreditEffect, where a skip with its notice is
 * kept apart from a failure. creditNoteEffects hooks the applying to the printing; annulCreditNote
 * joins the reversal to the stock annulment in one transaction.
 */
#include "sales/documents/credit_note_account.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/ledger/amortization.h"
#include "dictionary/legal_number.h"
#include "dictionary/rounding.h"

#include <cmath>
#include <cstdio>

namespace vlm::sales {

namespace {

constexpr const char* CreditLineKind = "NC";
constexpr const char* CreditLineNote = "AUTOMATIZADO";
constexpr const char* NumberTooLong = " EL NUMERO DE LA NOTA NO CABE EN LA CTA CTE (HASTA 999-999999) ||";

CreditEffect failedEffect(Status status)
{
    CreditEffect effect;
    effect.action = warehouse::failedAction(std::move(status));
    return effect;
}

CreditEffect fromPayment(const ledger::PaymentResult& payment)
{
    CreditEffect effect;
    effect.action.status = payment.status;
    effect.action.warning = payment.warning;
    effect.action.subject = payment.subject;
    effect.action.changedByOther = payment.changedByOther;
    // An ok status alone does not prove that the ledger took the change. A payment that is not
    // done() and brings no error gets one here, so that callers cannot take it for a success.
    if (effect.action.status.isOk() && !payment.done())
        effect.action.status = Status::error(ErrorCode::FileSystemError, "La cuenta corriente no se actualizó");
    effect.account = payment.account.NROMOV;
    return effect;
}

std::string referenceName(const CabMov& note)
{
    return std::string(clip(note.REFCOD.view())) + " " + std::to_string(note.REFSER) + "-"
        + std::to_string(note.REFNUM);
}

// Why nothing was applied (`reversal` false) or reversed, in the words the user reads.
std::string noticeFor(CreditSkip skip, const CabMov& note, bool reversal)
{
    const std::string outcome = reversal ? ": NO SE REVIRTIO NADA ||" : ": LA NOTA NO SE APLICO ||";
    const std::string account = "LA CTA CTE DE " + referenceName(note);
    // AlreadyApplied leaves the outcome text out, because the note does count on the account. None
    // leaves the switch and gives an empty notice.
    switch (skip) {
    case CreditSkip::None:
        break;
    case CreditSkip::Annulled:
        return " LA NOTA ESTA ANULADA" + outcome;
    case CreditSkip::NoReceivable:
        return " NO EXISTE " + account + " PARA EL CLIENTE "
            + std::to_string(static_cast<Long>(std::trunc(note.CONCOD))) + outcome;
    case CreditSkip::NotSoles:
        return " " + account + " NO ESTA EN SOLES" + outcome;
    case CreditSkip::AlreadyApplied:
        return " LA NOTA YA ESTABA APLICADA A " + account + " ||";
    case CreditSkip::NeverApplied:
        return " LA NOTA NO SE HABIA IMPRESO" + outcome;
    case CreditSkip::LineMissing:
        return " " + account + " NO TIENE EL ABONO " + creditLineNumber(note).value_or("") + outcome;
    }
    return {};
}

// The action stays as constructed, with no error or refusal, so a skip is told only by `skipped`
// and `notice`.
CreditEffect skipped(CreditSkip skip, const CabMov& note, bool reversal, Long account = 0)
{
    CreditEffect effect;
    effect.skipped = skip;
    effect.notice = noticeFor(skip, note, reversal);
    effect.account = account;
    return effect;
}

// Reads the receivable of the document the note names, for the note's own client, into `files.ccc`.
// Only an account of the sales kind is a receivable: a purchase of the same document key from the same
// contact is what the firm owes, and a client's note never pays it.
Status findReceivable(ledger::LedgerFiles& files, const CabMov& note)
{
    File<CCtaCte>& accounts = files.ccc;
    const Long client = static_cast<Long>(std::trunc(note.CONCOD));
    accounts.clear();
    accounts.rec.CONCOD = client;
    accounts.rec.DOCCOD = note.REFCOD.view();
    accounts.rec.SERIE = note.REFSER;
    accounts.rec.NUMERO = note.REFNUM;
    // The four key parts set above bound the walk, and starting before the first match lets next()
    // return it.
    accounts.setAtPrefix("KeyContacto_Documento", 4, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = accounts.next();
        const CCtaCte& account = accounts.rec;
        // The walk ends at the end of the file or at the first record outside the four key parts.
        // Both mean no receivable; other read errors go back as they are.
        const bool past = read.code == ErrorCode::NoMoreRecords
            || (read
                && (account.CONCOD != client || !(account.DOCCOD == note.REFCOD.view()) || account.SERIE != note.REFSER
                    || account.NUMERO != note.REFNUM));
        if (past)
            return Status::error(ErrorCode::KeyNotFound, "No hay cuenta por cobrar del documento");
        if (!read)
            return read;
        // On success the account stays in files.ccc.rec, where the callers read it.
        if (ledger::isReceivable(account))
            return Status::ok();
    }
}

// Where the note's own line stands, on whichever receivable it was applied to: the reference or the
// client may have changed since. A taken number names one note only; of several lines under it (numbers
// repeated before they were taken once), the one of the note's date is its own.
struct Applied {
    std::int64_t line = 0; // 0 when the note is applied nowhere
    DCtaCte rec;
};

// Walks all lines of kind NC and compares numbers one by one, since the key used holds only the
// kind at its front. An ok status does not mean a line was found: the caller must look at
// found.line.
Status findApplied(ledger::LedgerFiles& files, const CabMov& note, const std::string& number, Applied& found)
{
    found = {};
    File<DCtaCte>& lines = files.dcc;
    lines.clear();
    lines.rec.DOCCOD = CreditLineKind;
    lines.setAtPrefix("KeyDocCod", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = lines.next();
        if (read.code == ErrorCode::NoMoreRecords || (read && !(lines.rec.DOCCOD == CreditLineKind)))
            return Status::ok();
        if (!read)
            return read;
        // clip drops the padding of the fixed-length field, which would otherwise never equal the
        // bare number.
        if (clip(lines.rec.NUMERO.view()) != number)
            continue;
        // Copied now, because the next read overwrites the buffer.
        const Applied candidate { lines.currentRecord(), lines.rec };
        files.ccc.clear();
        files.ccc.rec.NROMOV = candidate.rec.NROMOV;
        const Status account = files.ccc.get("KeyNroMov");
        // A line whose account is gone, or is no receivable, cannot be the note's; the walk goes
        // on.
        if (account.code == ErrorCode::KeyNotFound)
            continue;
        if (!account)
            return account;
        if (!ledger::isReceivable(files.ccc.rec))
            continue;
        const bool own = candidate.rec.FECHA == note.FECHA;
        // The first candidate is kept until one with the note's date replaces it. With lines of 3
        // March and 5 May under one number, a note of 5 May takes the second; a note of 9 June,
        // matching neither, takes the first.
        if (own || found.line == 0)
            found = candidate;
        if (own)
            return Status::ok();
    }
}

// Gives back what the note's line took off its receivable.
CreditEffect removeApplied(ledger::LedgerFiles& files, const Applied& applied)
{
    // The search may have moved on or ended since, and removePayment works on the record that
    // files.dcc stands on, so the line is read again first.
    if (Status s = warehouse::reread(files.dcc, applied.line); !s)
        return failedEffect(s);
    return fromPayment(ledger::removePayment(files, files.dcc));
}

DCtaCte creditLine(const CabMov& note, Long account, const std::string& number)
{
    DCtaCte line;
    line.NROMOV = account;
    line.FECHA = note.FECHA;
    // findApplied looks only under CreditLineKind, so the note's DOCCOD must be NC for this line
    // to be found again.
    line.DOCCOD = note.DOCCOD.view();
    line.NUMERO = number;
    line.MONCOD = "MN";
    // The receivable is in soles, so the amount paid and the amount amortized are both the note's
    // total, and the dollar amount is 0.
    line.PAGO = note.TOTAL;
    line.DOLAR = 0;
    line.AMORTIZA = note.TOTAL;
    line.OBSERVACION = CreditLineNote;
    return line;
}

} // namespace

std::optional<std::string> creditLineNumber(const CabMov& note)
{
    // The format widths are minimums, not limits: series 1000 would print four digits and break
    // the fixed shape. Series 1 with number 45 gives 001-000045.
    if (note.SERIE < 0 || note.SERIE > 999 || note.NUMERO < 0 || note.NUMERO > 999999)
        return std::nullopt;
    char text[16];
    std::snprintf(text, sizeof text, "%03d-%06d", static_cast<int>(note.SERIE), static_cast<int>(note.NUMERO));
    return std::string(text);
}

// Looks for an earlier line before the receivable, because that line must go even when the
// document named now has no account or one not in soles. It opens no transaction of its own, so a
// caller that needs the removal and the new line to stand or fall together must hold one.
CreditEffect applyCreditNote(ledger::LedgerFiles& files, const CabMov& note)
{
    const std::optional<std::string> number = creditLineNumber(note);
    if (!number) {
        CreditEffect refused;
        refused.action.refusal = NumberTooLong;
        return refused;
    }
    if (note.FLGANU == "SI")
        return skipped(CreditSkip::Annulled, note, false);
    Applied applied;
    if (Status s = findApplied(files, note, *number, applied); !s)
        return failedEffect(s);
    // A line the note no longer stands for (another receivable, another total) goes before the new one
    // is written, so that the note counts once wherever it was applied before.
    auto withdrawn = [&](CreditSkip skip, Long account) {
        if (applied.line != 0)
            if (CreditEffect removed = removeApplied(files, applied); !removed.done())
                return removed;
        // With None the empty effect means that the way is clear for the new line.
        return skip == CreditSkip::None ? CreditEffect {} : skipped(skip, note, false, account);
    };
    const Status found = findReceivable(files, note);
    if (found.code == ErrorCode::KeyNotFound)
        return withdrawn(CreditSkip::NoReceivable, 0);
    if (!found)
        return failedEffect(found);
    // A copy, because removing the old line works on the same files and may change what
    // files.ccc.rec holds.
    const CCtaCte account = files.ccc.rec;
    if (!ledger::isSoles(account.MONCOD.view()))
        return withdrawn(CreditSkip::NotSoles, account.NROMOV);
    // Printing a note of 118.00 again finds its line with the same account, date and total, and
    // changes nothing. If the total is now 100.00, the old line is removed and a new one written.
    if (applied.line != 0 && applied.rec.NROMOV == account.NROMOV && applied.rec.FECHA == note.FECHA
        && sameAmount(applied.rec.AMORTIZA, note.TOTAL))
        return skipped(CreditSkip::AlreadyApplied, note, false, account.NROMOV);
    if (CreditEffect removed = withdrawn(CreditSkip::None, 0); !removed.done())
        return removed;
    const ledger::PaymentResult added = ledger::addCredit(files, creditLine(note, account.NROMOV, *number));
    // An account missing at this point is told as a skip, in the same words as one not found
    // above.
    if (added.refusal == ledger::Refusal::NoAccount)
        return skipped(CreditSkip::NoReceivable, note, false);
    return fromPayment(added);
}

CreditEffect reverseCreditNote(ledger::LedgerFiles& files, const CabMov& note)
{
    // A note is applied under its number, so one that never took a number has nothing to give
    // back.
    if (!tookItsNumber(note))
        return skipped(CreditSkip::NeverApplied, note, true);
    Applied applied;
    if (Status s = findApplied(files, note, creditLineNumber(note).value_or(""), applied); !s)
        return failedEffect(s);
    if (applied.line != 0) {
        CreditEffect removed = removeApplied(files, applied);
        removed.account = applied.rec.NROMOV;
        return removed;
    }
    // No line was found, so nothing will change from here on; the receivable is read only to
    // choose which reason the user is told.
    const Status found = findReceivable(files, note);
    if (found.code == ErrorCode::KeyNotFound)
        return skipped(CreditSkip::NoReceivable, note, true);
    if (!found)
        return failedEffect(found);
    const CCtaCte& account = files.ccc.rec;
    return skipped(ledger::isSoles(account.MONCOD.view()) ? CreditSkip::LineMissing : CreditSkip::NotSoles, note, true,
        account.NROMOV);
}

PrintEffects creditNoteEffects(ledger::LedgerFiles& files, CreditEffect& effect)
{
    // Both captures are references: the files and `effect` must outlive the returned function. The
    // printing gets only the action, so the caller reads the notice from `effect` afterwards.
    return [&files, &effect](const CabMov& printed, Long) {
        effect = applyCreditNote(files, printed);
        return effect.action;
    };
}

CreditEffect annulCreditNote(warehouse::StockFiles& stock, ledger::LedgerFiles& files, Long nromov, StdDate day)
{
    // The stock and ledger files share one transaction, and each return before commit() leaves it
    // uncommitted, so a note is not annulled in stock while its credit stays on the account.
    Transaction tx({ &stock.cab, &stock.det, &stock.kre, &files.ccc, &files.dcc });
    if (!tx.started())
        return failedEffect(tx.status());
    CreditEffect effect;
    effect.action = warehouse::annul(stock, nromov, day, warehouse::HeaderLock::AnnulledOnly);
    if (!effect.done())
        return effect;
    // Relies on annul() having left the note's header in stock.cab.rec, so nothing may move that
    // file in between.
    effect = reverseCreditNote(files, stock.cab.rec);
    if (!effect.done())
        return effect;
    // A failed commit replaces the effect, since the reversal it describes did not last.
    if (Status s = tx.commit(); !s)
        return failedEffect(s);
    return effect;
}

} // namespace vlm::sales
