#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/status.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/repregcv.h"
#include "dictionary/std_date.h"
#include "dictionary/work_file_run.h"

#include <string>
#include <vector>

namespace vlm::sales {

// The documents a commission is paid on (D7).
inline constexpr const char* CommissionCodes = " BV FA ";
// A receivable older than this many days, counted from the day of the run, earns no commission.
inline constexpr int CommissionAgeLimit = 60;
// The sales of this salesman to this client never earn a commission, as the firm agreed with him.
inline constexpr Long SalesmanWithoutCommissionToClient = 4;
inline constexpr Long ClientWithoutCommission = 617;

// Which documents of a salesman earn a commission on `today`.
struct CommissionQuery {
    Long salesman = 0; // 0: the documents without a salesman
    StdDate from = 0;
    StdDate to = 0;
    // Only the receivables the client has paid ("CANCELADAS"), up to `largestBalance` still owed;
    // otherwise every receivable ("TODAS").
    bool paidOnly = true;
    double largestBalance = 0;
    StdDate today = 0;
    // Told of each document of the salesman read; stopped there, the rows are not whole and nothing is
    // to be paid or printed. Not owned.
    PassProgress* progress = nullptr;
};

// A document that earns a commission: its header, whether it is annulled (listed, counted in no total)
// and the amount the commission is due on, in soles without IGV, net of the credit notes and retentions
// applied to its receivable.
struct CommissionRow {
    CabMov header;
    bool annulled = false;
    double amount = 0;
};

// The amount a document's commission is due on: its total less the credit notes and retentions applied
// to it, without IGV; in soles as it comes (unrounded), converted at the document's rate to the cent.
double commissionAmount(const CabMov& header, double creditNotes, double retentions);

// The documents of the salesman dated in the range, in date order, that earn a commission on the day of
// the query: boletas and facturas of the sales transaction whose receivable exists, has not had its
// commission paid and is at most CommissionAgeLimit days old, not of the salesman and client agreed
// never to earn one, and with `paidOnly` paid to within `largestBalance` (to the cent, D6). A receivable
// counts as paid by the amortizations of its lines deposited on or before the day (a line without a
// deposit date counts): the account's own currency, not the typed payments (D42). Retentions and
// credit notes lower the amount whatever their date. A read that fails (a missing receivable is no
// failure) stops the selection and is answered, its file named in `failedFile`; nothing is then to be
// reported or paid.
Status selectCommissions(
    const CommissionQuery& query, std::vector<CommissionRow>& rows, std::string* failedFile = nullptr);

// The row of a document for the commission report: date, type, series, number, client and amount;
// "ANULADO" marks an annulled one.
RepRegCV commissionWorkRow(const CommissionRow& row);

// Puts the rows in the work file the report reads, for one run that already took it (WorkFileRun::
// start) and flushes them.
Status writeCommissionRows(WorkFileRun& run, File<RepRegCV>& work, const std::vector<CommissionRow>& rows);

// What a payment did: the rows it marked, and one line for each row it left unmarked because its
// document or receivable no longer stands as the selection read it.
struct CommissionPayment {
    std::vector<CommissionRow> paid;
    std::vector<std::string> leftUnpaid;
};

// Marks the receivable of every row of the query's selection as having had its commission paid on
// the day of the query, in one transaction (D4). Each document and its receivable are read again in it
// and held against other stations until it ends; a row is marked only when the selection would still
// give it as it stands (the same document, receivable and payment lines giving the same amount, D57),
// and only its mark and the day of payment are written, so what else another station changed in the
// receivable stays. A row that changed since the selection (its document annulled, changed or gone, a
// payment removed, its commission paid from another station) is left unmarked and named; the rest are
// marked. A read or a write that fails marks none and is answered with a message naming the document.
// `progress`, when given, is told of each document before it is read again; stopped there, the payment
// marks none.
Status payCommissions(const CommissionQuery& query, const std::vector<CommissionRow>& rows, CommissionPayment& payment,
    PassProgress* progress = nullptr);

} // namespace vlm::sales
