/*
 * Carries a debit note from its first defaults through header changes and the print to its
 * annulment, keeping its receivable in step. The print opens the receivable and the annulment
 * closes it, both through the account ledger under the note's movement number. A payment already
 * under that receivable blocks either step. Changes and annulments return before the commit on any
 * refusal or failure, so the steps of one action stand or fall together.
 */
#include "sales/documents/debit_note.h"

#include "dictionary/engine/transaction.h"
#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "sales/documents/boleta_header.h"
#include "sales/documents/note_amounts.h"

#include <cmath>

namespace vlm::sales {

namespace {

std::string inPicture(Long value, const char* picture)
{
    return Picture::parse(picture)->format(static_cast<double>(value));
}

// A payment found under the receivable becomes a refusal in the caller's words; otherwise the
// ledger's status passes through, good or bad.
warehouse::ActionResult fromAccount(const ledger::AccountResult& account, const char* paidMessage)
{
    warehouse::ActionResult result;
    if (account.paid)
        result.refusal = paidMessage;
    else
        result.status = account.status;
    return result;
}

warehouse::ActionResult fromIntegrity(const IntegrityResult& integrity)
{
    warehouse::ActionResult result = warehouse::failedAction(integrity.status);
    result.warning = integrity.warning;
    result.subject = integrity.subject;
    result.changedByOther = integrity.outcome == IntegrityOutcome::ChangedByOther;
    return result;
}

} // namespace

void primeDebitNote(CabMov& note, StdDate day, Long peekedNumber)
{
    note.FECHA = note.FCHDOC = day;
    note.TRACOD = Gd_CFG_Venta;
    note.DOCCOD = DebitNoteCode;
    note.SERIE = 1;
    note.NUMERO = peekedNumber;
    note.MONCOD = "MN";
    note.ALMCOD = Gd_CFG_Almacen;
    note.INCLUYE = "SI";
    note.PIGV = Gd_CFG_IGV;
    note.REFCOD = "FA";
    note.REFSER = Gd_CFG_SerFA;
    note.REFNUM = 0;
    note.FLGANU = "NO";
    note.IMPRESO = "NO";
}

bool takeReferenceDefaults(File<CabMov>& referenced, File<Contacto>& con, File<VenClien>& links, CabMov& note)
{
    // The date is set before the lookup, so it holds even when the answer is false.
    note.FCHDOC = note.FECHA;
    note.CONCOD = contactOf(note);
    // clear() empties this buffer, which is why `note` must not live in it.
    referenced.clear();
    referenced.rec.DOCCOD = note.REFCOD;
    referenced.rec.SERIE = note.REFSER;
    referenced.rec.NUMERO = note.REFNUM;
    if (!referenced.get("KeyDocumento"))
        return false;
    if (note.CONCOD == 0)
        note.CONCOD = contactOf(referenced.rec);
    applyClientDefaults(con, links, note);
    return true;
}

warehouse::ActionResult changeDebitNote(
    warehouse::StockFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot)
{
    Transaction tx({ &files.cab, &header });
    if (!tx.started())
        return warehouse::failedAction(tx.status());
    // The stored record is read into files.cab, which leaves the typed values in `header` alone;
    // its IMPRESO tells whether the note was printed since the form read it.
    if (Status s = warehouse::reread(files.cab, header.currentRecord()); !s)
        return warehouse::failedAction(s);
    warehouse::ActionResult result;
    if (files.cab.rec.IMPRESO == "SI") {
        result.refusal = PrintedNoteMessage;
        return result;
    }
    noteAmounts(header.rec);
    if (IntegrityResult written = RIUPDATE(header, snapshot, false); !written.done())
        return fromIntegrity(written);
    result.status = tx.commit();
    return result;
}

std::string debitNoteReference(const CabMov& note)
{
    return note.REFCOD.str() + " " + inPicture(note.REFSER, "@p###p") + "-" + inPicture(note.REFNUM, "@p#######p");
}

CCtaCte debitNoteReceivable(const CabMov& note)
{
    CCtaCte account;
    account.TIPO = "VENTAS";
    account.NROMOV = note.NROMOV;
    // The code is cut, not rounded: 1234.9 gives client 1234.
    account.CONCOD = static_cast<Long>(std::trunc(note.CONCOD));
    account.FECHA = note.FECHA;
    account.DOCCOD = note.DOCCOD;
    account.SERIE = note.SERIE;
    account.NUMERO = note.NUMERO;
    account.MONCOD = note.MONCOD;
    account.DEUDA = note.TOTAL;
    account.PAGOS = 0;
    // Nothing is paid yet, so the balance equals the debt: a total of 118.00 leaves 118.00 owing.
    account.SALDO = note.TOTAL;
    account.FCHVEN = note.FECHA;
    account.OBSERVACION = debitNoteReference(note);
    return account;
}

warehouse::PrintStart debitNotePrintSteps(warehouse::StockFiles& files, Long nromov)
{
    ledger::LedgerFiles accounts;
    if (Status s = accounts.open(); !s) {
        warehouse::PrintStart start;
        start.result.status = s;
        return start;
    }
    // The lambda borrows `accounts`, which lives until FirstPrint has returned. It ignores the
    // previous number because the receivable hangs on NROMOV, which a new legal number does not
    // change.
    return FirstPrint(files, nromov, TextNotePrint, [&accounts](const CabMov& printed, Long) {
        return fromAccount(ledger::openAccount(accounts, debitNoteReceivable(printed)), PaidReprintMessage);
    });
}

warehouse::ActionResult annulDebitNote(File<CabMov>& note, ledger::LedgerFiles& accounts, StdDate day)
{
    if (note.rec.FLGANU != "NO")
        return {};
    Transaction tx({ &note, &accounts.ccc, &accounts.dcc });
    if (!tx.started())
        return warehouse::failedAction(tx.status());
    note.rec.FLGANU = "SI";
    note.rec.FCHANU = day;
    // This writes from the buffer read before the user was asked, so a change made by another
    // station since then comes back as ChangedByOther.
    if (Status s = note.put(); !s) {
        warehouse::ActionResult result = warehouse::failedAction(s);
        result.changedByOther = s.code == ErrorCode::ChangedByOther;
        return result;
    }
    // Closing comes before the commit, so a paid receivable returns from here with the annulment
    // mark still uncommitted.
    if (warehouse::ActionResult closed = fromAccount(ledger::closeAccount(accounts, note.rec.NROMOV), PaidAnnulMessage);
        !closed.done())
        return closed;
    warehouse::ActionResult result;
    result.status = tx.commit();
    return result;
}

} // namespace vlm::sales
