/*
 * Builds a debit note header in memory, and reads or pays accounts through handles opened for each
 * call.
 */
#include "sales/tests/support/debit_note_data.h"

#include "sales/documents/note_amounts.h"

namespace vlm::test {

CabMov debitNote(Long nromov, StdDate day, Real bi, Real bioe, Real client, Long numero)
{
    CabMov h = header(nromov, day, "", codes::Venta, sale::Warehouse, "ND", numero ? numero : peekedNumber("ND", 1));
    h.SERIE = 1;
    h.CONCOD = client;
    h.REFCOD = "FA";
    h.REFSER = 1;
    h.REFNUM = 123;
    h.BI = bi;
    h.BIOE = bioe;
    // Comes last because it works from the BI and BIOE set above.
    sales::noteAmounts(h);
    return h;
}

std::optional<CCtaCte> accountOf(Long nromov)
{
    File<CCtaCte> ccc;
    // A file that does not open and a missing account both give nullopt.
    if (!ccc.open())
        return std::nullopt;
    ccc.rec.NROMOV = nromov;
    if (!ccc.get("KeyNroMov"))
        return std::nullopt;
    return ccc.rec;
}

ledger::PaymentResult pay(Long nromov, Real amount)
{
    ledger::LedgerFiles files;
    // A failed open travels in the result's status, so callers check one place for either failure.
    if (Status s = files.open(); !s) {
        ledger::PaymentResult failed;
        failed.status = s;
        return failed;
    }
    DCtaCte line;
    line.NROMOV = nromov;
    line.FECHA = toStdDate(2024, 3, 9);
    line.DOCCOD = "RC";
    line.NUMERO = "0001";
    line.MONCOD = "MN";
    line.PAGO = amount;
    return ledger::addPayment(files, line);
}

} // namespace vlm::test
