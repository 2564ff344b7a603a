/*
 * Finds the sales documents that earn a salesman a commission and marks them as paid. Selection
 * and payment both judge a document through commissionRowOf, which reads its receivable and
 * payment lines, so the same rules hold in both. selectCommissions gathers rows by date;
 * payCommissions takes such rows, reads and holds their documents again in one transaction, and
 * leaves unpaid those that no longer match.
 */
#include "sales/admin/commissions.h"

#include "dictionary/code_list.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/globals.h"
#include "dictionary/pass_stopped.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/rounding.h"
#include "dictionary/siscont/journal_line.h"
#include "sales/admin/sales_register.h"
#include "warehouse/documents/movement_rules.h"

#include <initializer_list>
#include <optional>

namespace vlm::sales {

namespace {

constexpr const char* CommissionPaidMark = "SI";
constexpr const char* CommissionAnnulled = "ANULADO";
constexpr const char* ChangedSinceSelection = "CAMBIO EN OTRA ESTACION DESPUES DE LA SELECCION";

// What the payment lines of a receivable add up to on the day.
struct AccountLines {
    double paid = 0;
    double creditNotes = 0;
    double retentions = 0;
};

// Walks the payment lines of one receivable, starting before the first with its number and ending
// at another number or the end of the file. A receivable without lines gives zero sums and an ok
// status.
Status accountLinesOf(File<DCtaCte>& dcc, Long nromov, StdDate today, AccountLines& sums)
{
    sums = {};
    dcc.clear();
    dcc.rec.NROMOV = nromov;
    dcc.setAtPrefix("KeyNroMov", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = dcc.next();
        if (read.code == ErrorCode::NoMoreRecords || (read && dcc.rec.NROMOV != nromov))
            return Status::ok();
        if (!read)
            return read;
        const DCtaCte& line = dcc.rec;
        // The date limits paid alone: a credit note dated after today is left out of paid but
        // still counts in creditNotes. One dated today or earlier counts in both.
        if (line.FCHDEP <= today)
            sums.paid += line.AMORTIZA;
        if (line.DOCCOD == "RE")
            sums.retentions += line.AMORTIZA;
        else if (line.DOCCOD == "NC")
            sums.creditNotes += line.AMORTIZA;
    }
}

bool neverEarns(const CabMov& header)
{
    // Both must match: this salesman earns from other clients, and this client earns for other
    // salesmen.
    return header.VENCOD == SalesmanWithoutCommissionToClient && header.CONCOD == ClientWithoutCommission;
}

// A boleta or factura of the sales transaction by the query's salesman, dated in its range.
bool ofTheQuery(const CommissionQuery& query, const CabMov& header)
{
    return codeInList(header.DOCCOD.view(), CommissionCodes) && header.TRACOD == Gd_CFG_Venta
        && header.VENCOD == query.salesman && header.FECHA >= query.from && header.FECHA <= query.to;
}

std::string commissionDocument(const CabMov& header)
{
    return "EL DOCUMENTO " + header.DOCCOD.str() + " " + siscont::seriesNumber(header.SERIE, header.NUMERO);
}

// What the receivable of a document says of its commission on the day of a query.
enum class Earning { Earns, NoReceivable, AlreadyPaid, DoesNotEarn };

// The files a commission is read from.
struct CommissionFiles {
    File<CabMov> cab;
    File<CCtaCte> ccc;
    File<DCtaCte> dcc;

    // Stops at the first file that does not open and gives its label, so the caller can say which
    // one failed.
    Status open(std::string& failedFile)
    {
        for (FileHandle* f : std::initializer_list<FileHandle*> { &cab, &ccc, &dcc })
            if (Status s = f->open(); !s) {
                failedFile = f->decl().label;
                return s;
            }
        return Status::ok();
    }
};

// The row of `header` as its receivable and payment lines stand now, when it earns a commission on the
// day; `holding` reads the receivable held against other stations for the transaction under way.
Status commissionRowOf(const CommissionQuery& query, const CabMov& header, CommissionFiles& files, bool holding,
    std::optional<CommissionRow>& row, Earning& earning, std::string& failedFile)
{
    row.reset();
    earning = Earning::NoReceivable;
    files.ccc.clear();
    files.ccc.rec.NROMOV = header.NROMOV;
    const Status found = holding ? files.ccc.hold("KeyNroMov") : files.ccc.get("KeyNroMov");
    // A document without a receivable is no error: the status is ok, row stays empty and earning
    // says why.
    if (found.code == ErrorCode::KeyNotFound)
        return Status::ok();
    if (!found) {
        failedFile = "CCtaCte";
        return found;
    }
    const CCtaCte& ccc = files.ccc.rec;
    earning = ccc.PAGADO == CommissionPaidMark ? Earning::AlreadyPaid : Earning::DoesNotEarn;
    // A receivable aged exactly CommissionAgeLimit days still earns; one day more does not.
    if (earning == Earning::AlreadyPaid || query.today - ccc.FECHA > CommissionAgeLimit || neverEarns(header))
        return Status::ok();
    AccountLines sums;
    if (Status s = accountLinesOf(files.dcc, ccc.NROMOV, query.today, sums); !s) {
        failedFile = "DCtaCte";
        return s;
    }
    // Both sides are rounded to cents because decimals are not exact in a double: 1.10 less 1.00
    // comes out slightly above 0.10 and would wrongly exceed a largest balance of 0.10.
    if (query.paidOnly && roundCents(ccc.DEUDA - sums.paid) > roundCents(query.largestBalance))
        return Status::ok();
    earning = Earning::Earns;
    // An annulled document still gives a row; it carries a flag that commissionWorkRow turns into
    // a visible mark.
    row = CommissionRow { header, header.FLGANU == "SI", commissionAmount(header, sums.creditNotes, sums.retentions) };
    return Status::ok();
}

// Why a selected row no longer stands as the selection gave it: its document and receivable read again
// and held in the payment's transaction, its payment lines read again (a payment removed or added
// changes its receivable's balance in the same action, which the hold keeps out). Empty when it stands,
// its receivable then in the files' buffer.
Status changeSinceSelection(const CommissionQuery& query, const CommissionRow& selected, CommissionFiles& files,
    std::string& why, std::string& failedFile)
{
    why.clear();
    files.cab.clear();
    files.cab.rec.NROMOV = selected.header.NROMOV;
    const Status read = files.cab.hold("CabMov01");
    if (read.code == ErrorCode::KeyNotFound) {
        why = "YA NO EXISTE";
        return Status::ok();
    }
    if (!read) {
        failedFile = "CabMov";
        return read;
    }
    std::optional<CommissionRow> now;
    Earning earning = Earning::DoesNotEarn;
    if (Status s = commissionRowOf(query, files.cab.rec, files, true, now, earning, failedFile); !s)
        return s;
    // Three things must hold: the document still earns, still fits the query, and gives the same
    // work row as before. Comparing work rows covers the amount too, so a new credit note counts
    // as a change, while a field that the work row does not carry goes unnoticed.
    if (now && ofTheQuery(query, now->header) && commissionWorkRow(*now) == commissionWorkRow(selected))
        return Status::ok();
    // A document that is unpaid and has its receivable, but no longer earns or differs in its row,
    // gets the general message.
    why = earning == Earning::NoReceivable ? "SU CUENTA YA NO EXISTE"
        : earning == Earning::AlreadyPaid  ? "SU COMISION YA FUE PAGADA DESDE OTRA ESTACION"
                                           : ChangedSinceSelection;
    return Status::ok();
}

} // namespace

double commissionAmount(const CabMov& header, double creditNotes, double retentions)
{
    // With a total of 1180, credit notes of 118 and a tax of 18 %, 1062 / 1.18 gives 900. An
    // amount in another currency is multiplied by the document's rate and rounded to cents, so 100
    // at 3.75 gives 375.00; one in MN is returned unrounded.
    const double withoutTax = (header.TOTAL - creditNotes - retentions) / (header.PIGV / 100 + 1);
    return header.MONCOD == "MN" ? withoutTax : roundCents(withoutTax * header.DOLVEN);
}

Status selectCommissions(const CommissionQuery& query, std::vector<CommissionRow>& rows, std::string* failedFile)
{
    rows.clear();
    std::string failed;
    const auto failing = [&](Status status) {
        if (failedFile)
            *failedFile = failed;
        return status;
    };
    CommissionFiles files;
    if (Status s = files.open(failed); !s)
        return failing(s);
    File<CabMov>& cab = files.cab;
    // The walk starts at the first document dated query.from or later and relies on date order, so
    // the first date past query.to ends it.
    cab.clear();
    cab.rec.FECHA = query.from;
    cab.setAtPrefix("CabMov02", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = cab.next();
        if (read.code == ErrorCode::NoMoreRecords || (read && cab.rec.FECHA > query.to))
            return Status::ok();
        if (!read) {
            failed = "CabMov";
            return failing(read);
        }
        const CabMov header = cab.rec;
        if (!ofTheQuery(query, header))
            continue;
        // A stop answers ok and keeps the rows gathered so far, so the status alone does not tell
        // it from a finished walk.
        if (!warehouse::movementWalkGoesOn(query.progress, header, query.from, query.to))
            return Status::ok();
        std::optional<CommissionRow> row;
        Earning earning = Earning::DoesNotEarn;
        if (Status s = commissionRowOf(query, header, files, false, row, earning, failed); !s)
            return failing(s);
        if (row)
            rows.push_back(*row);
    }
}

RepRegCV commissionWorkRow(const CommissionRow& row)
{
    RepRegCV out = documentWorkRow(row.header);
    // TOTAL holds the commission amount here, in place of the document's own total.
    out.TOTAL = row.amount;
    if (row.annulled)
        out.ANULADO = CommissionAnnulled;
    return out;
}

Status writeCommissionRows(WorkFileRun& run, File<RepRegCV>& work, const std::vector<CommissionRow>& rows)
{
    // The work file is not taken here, so the run must have been started beforehand. A failed add
    // returns at once, with the earlier rows already added.
    for (const CommissionRow& row : rows) {
        work.rec = commissionWorkRow(row);
        if (Status added = work.add(); !added)
            return added;
    }
    return run.flush();
}

Status payCommissions(const CommissionQuery& query, const std::vector<CommissionRow>& rows, CommissionPayment& payment,
    PassProgress* progress)
{
    payment = {};
    CommissionFiles files;
    std::string failedFile;
    if (Status s = files.open(failedFile); !s)
        return s;
    // One transaction spans all the rows. An early return below leaves before the commit and with
    // payment still empty, which is why the refusal says that no commission was paid.
    Transaction tx({ &files.cab, &files.ccc, &files.dcc });
    if (!tx.started())
        return tx.status();
    CommissionPayment done; // told only once committed: until then nothing was paid
    for (const CommissionRow& row : rows) {
        const auto refuse = [&](const Status& failed, const char* what) {
            return Status::error(failed.code,
                "LA CUENTA DE " + commissionDocument(row.header) + " " + what + failed.message
                    + " ||NO SE PAGO NINGUNA COMISION");
        };
        if (progress && !progress->goOn(commissionDocument(row.header)))
            return stoppedByUser();
        std::string why;
        if (Status s = changeSinceSelection(query, row, files, why, failedFile); !s)
            return refuse(s, "NO SE PUDO LEER: ");
        if (why.empty()) {
            // The buffer still holds the receivable that changeSinceSelection read and held for
            // this row; nothing may read files.ccc between that call and put.
            files.ccc.rec.PAGADO = CommissionPaidMark;
            files.ccc.rec.FECHAPAGO = query.today;
            const Status written = files.ccc.put();
            // A change by another station leaves just this document unpaid and the loop goes on;
            // another write error gives up the whole payment.
            if (written.code == ErrorCode::ChangedByOther)
                why = ChangedSinceSelection;
            else if (!written)
                return refuse(written, "NO SE PUDO GRABAR: ");
        }
        if (why.empty())
            done.paid.push_back(row);
        else
            done.leftUnpaid.push_back(commissionDocument(row.header) + " " + why + ": NO SE PAGO SU COMISION");
    }
    if (Status committed = tx.commit(); !committed)
        return committed;
    payment = std::move(done);
    return Status::ok();
}

} // namespace vlm::sales
