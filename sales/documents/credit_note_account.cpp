#include "sales/documents/credit_note_account.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/ledger/amortization.h"
#include "dictionary/rounding.h"
#include "warehouse/documents/document_print.h"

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

CreditEffect skipped(CreditSkip skip, const CabMov& note, bool reversal, Long account = 0)
{
    CreditEffect effect;
    effect.skipped = skip;
    effect.notice = noticeFor(skip, note, reversal);
    effect.account = account;
    return effect;
}

// Reads the receivable of the document the note names, for the note's own client, into `files.ccc`.
Status findReceivable(ledger::LedgerFiles& files, const CabMov& note)
{
    files.ccc.clear();
    files.ccc.rec.CONCOD = static_cast<Long>(std::trunc(note.CONCOD));
    files.ccc.rec.DOCCOD = note.REFCOD.view();
    files.ccc.rec.SERIE = note.REFSER;
    files.ccc.rec.NUMERO = note.REFNUM;
    return files.ccc.get("KeyContacto_Documento");
}

// The position of the note's own line among the receivable's lines, 0 when it holds none. A taken
// number names one note only; of several lines under it, the one of the note's date and total is its.
Status findOwnLine(ledger::LedgerFiles& files, Long account, const CabMov& note, std::int64_t& found)
{
    const std::string number = creditLineNumber(note).value_or("");
    found = 0;
    File<DCtaCte>& lines = files.dcc;
    lines.clear();
    lines.rec.NROMOV = account;
    lines.setAtPrefix("KeyNroMov", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = lines.next();
        if (read.code == ErrorCode::NoMoreRecords || (read && lines.rec.NROMOV != account))
            return Status::ok();
        if (!read)
            return read;
        if (!(lines.rec.DOCCOD == CreditLineKind) || clip(lines.rec.NUMERO.view()) != number)
            continue;
        const bool exact = lines.rec.FECHA == note.FECHA && sameAmount(lines.rec.AMORTIZA, note.TOTAL);
        if (exact || found == 0)
            found = lines.currentRecord();
        if (exact)
            return Status::ok();
    }
}

// Where a note stands on its receivable: the receivable and the note's own line on it (0 for none),
// or what ends the operation there.
struct Standing {
    std::optional<CreditEffect> ended;
    CCtaCte account;
    std::int64_t ownLine = 0;
};

Standing standingOf(ledger::LedgerFiles& files, const CabMov& note, bool reversal)
{
    Standing standing;
    const Status found = findReceivable(files, note);
    if (found.code == ErrorCode::KeyNotFound)
        standing.ended = skipped(CreditSkip::NoReceivable, note, reversal);
    else if (!found)
        standing.ended = failedEffect(found);
    if (standing.ended)
        return standing;
    standing.account = files.ccc.rec;
    if (Status s = findOwnLine(files, standing.account.NROMOV, note, standing.ownLine); !s)
        standing.ended = failedEffect(s);
    return standing;
}

DCtaCte creditLine(const CabMov& note, Long account, const std::string& number)
{
    DCtaCte line;
    line.NROMOV = account;
    line.FECHA = note.FECHA;
    line.DOCCOD = note.DOCCOD.view();
    line.NUMERO = number;
    line.MONCOD = "MN";
    line.PAGO = note.TOTAL;
    line.DOLAR = 0;
    line.AMORTIZA = note.TOTAL;
    line.OBSERVACION = CreditLineNote;
    return line;
}

// Whether the note ever took its legal number, which its first print does together with the
// application: a reopened note keeps that mark while it is printed no longer.
bool tookItsNumber(const CabMov& note)
{
    return note.IMPRESO == "SI" || note.CTACTE == warehouse::NumberTaken;
}

} // namespace

std::optional<std::string> creditLineNumber(const CabMov& note)
{
    if (note.SERIE < 0 || note.SERIE > 999 || note.NUMERO < 0 || note.NUMERO > 999999)
        return std::nullopt;
    char text[16];
    std::snprintf(text, sizeof text, "%03d-%06d", static_cast<int>(note.SERIE), static_cast<int>(note.NUMERO));
    return std::string(text);
}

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
    const Standing standing = standingOf(files, note, false);
    if (standing.ended)
        return *standing.ended;
    const CCtaCte& account = standing.account;
    if (!ledger::isSoles(account.MONCOD.view()))
        return skipped(CreditSkip::NotSoles, note, false, account.NROMOV);
    if (standing.ownLine != 0)
        return skipped(CreditSkip::AlreadyApplied, note, false, account.NROMOV);
    const ledger::PaymentResult added = ledger::addCredit(files, creditLine(note, account.NROMOV, *number));
    if (added.refusal == ledger::Refusal::NoAccount)
        return skipped(CreditSkip::NoReceivable, note, false);
    return fromPayment(added);
}

CreditEffect reverseCreditNote(ledger::LedgerFiles& files, const CabMov& note)
{
    if (!tookItsNumber(note))
        return skipped(CreditSkip::NeverApplied, note, true);
    const Standing standing = standingOf(files, note, true);
    if (standing.ended)
        return *standing.ended;
    const CCtaCte& account = standing.account;
    if (standing.ownLine == 0)
        return skipped(ledger::isSoles(account.MONCOD.view()) ? CreditSkip::LineMissing : CreditSkip::NotSoles, note,
            true, account.NROMOV);
    if (Status s = warehouse::reread(files.dcc, standing.ownLine); !s)
        return failedEffect(s);
    return fromPayment(ledger::removePayment(files, files.dcc));
}

PrintEffects creditNoteEffects(ledger::LedgerFiles& files, CreditEffect& effect)
{
    return [&files, &effect](const CabMov& printed, Long) {
        effect = applyCreditNote(files, printed);
        return effect.action;
    };
}

CreditEffect annulCreditNote(warehouse::StockFiles& stock, ledger::LedgerFiles& files, Long nromov, StdDate day)
{
    Transaction tx({ &stock.cab, &stock.det, &stock.kre, &files.ccc, &files.dcc });
    if (!tx.started())
        return failedEffect(tx.status());
    CreditEffect effect;
    effect.action = warehouse::annul(stock, nromov, day, warehouse::HeaderLock::AnnulledOnly);
    if (!effect.done())
        return effect;
    effect = reverseCreditNote(files, stock.cab.rec);
    if (!effect.done())
        return effect;
    if (Status s = tx.commit(); !s)
        return failedEffect(s);
    return effect;
}

} // namespace vlm::sales
