/*
 * Builds work rows about money received on receivable accounts, in two separate passes. One lists
 * cheques whose deposit date falls after a given day. The other finds the accounts with a line in
 * the range, reads each account's lines in full and turns them into collection rows with a running
 * balance. The same walk feeds the run totals, which are appended as summary rows and as one row
 * per availability date. A file error is carried in the status of the result.
 */
#include "accounts/received_cheques.h"

#include "accounts/account_lines.h"
#include "dictionary/engine/file.h"
#include "dictionary/fixed_string.h"

#include <map>
#include <set>

namespace vlm::accounts {

WorkRows portfolioRows(StdDate portfolioDate, StdDate from, StdDate to, PassProgress* progress)
{
    LineSelection held = linesOfKind(
        from, to, ReceivableKind,
        [portfolioDate](const AccountLine& line) {
            // A cheque deposited on the portfolio date itself is no longer held; only a later date
            // counts.
            return clip(line.line.DOCCOD.view()) == ChequeCode && line.line.FCHDEP > portfolioDate;
        },
        progress);
    WorkRows out { {}, held.status };
    for (const AccountLine& cheque : held.lines) {
        RepCxC01 row;
        row.NROMOV = cheque.account.NROMOV;
        row.CONCOD = cheque.account.CONCOD;
        row.FECHA = cheque.line.FECHA;
        row.DOCCOD = cheque.line.DOCCOD;
        row.NUMERO = cheque.line.NROCJA;
        row.NUMERO2 = cheque.line.NUMERO;
        row.MONCOD = cheque.line.MONCOD;
        row.PAGOS = cheque.line.PAGO;
        row.FCHDEP = cheque.line.FCHDEP;
        row.FCHDIS = cheque.line.FCHDIS;
        row.CODBAN = cheque.line.CODBAN;
        out.rows.push_back(row);
    }
    return out;
}

namespace {

struct RunTotals {
    double cash = 0;
    double ownBankCheques = 0;
    double otherCheques = 0;
    std::map<Long, double> availableOn;
};

bool inRange(StdDate date, StdDate from, StdDate to)
{
    return date >= from && date <= to;
}

// An account's lines in line order.
Status readLines(File<DCtaCte>& lines, Long account, std::vector<DCtaCte>& out)
{
    // Clearing first leaves only the account in the key. The position is set before its first
    // line, and next() walks on until the account changes or the file ends.
    lines.clear();
    lines.rec.NROMOV = account;
    lines.setAtPrefix("KeyNroMov", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = lines.next();
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        if (lines.rec.NROMOV != account)
            return Status::ok();
        out.push_back(lines.rec);
    }
}

RepCxC01 collectionRow(const CCtaCte& account, const DCtaCte& line, double paidBefore, double notes, double retained)
{
    RepCxC01 row;
    row.DETALLE = CollectionRow;
    row.NROMOV = line.NROMOV;
    row.FECHA = line.FECHA;
    row.DOCCOD = line.DOCCOD;
    row.NUMERO2 = line.NUMERO;
    row.PAGOS = paidBefore;
    row.NC = notes;
    row.RE = retained;
    row.COBRADO = line.AMORTIZA;
    // A debt of 100 with 40 paid before, notes of 10, 3 retained and a line of 20 leaves 27.
    row.SALDO = account.DEUDA - paidBefore - notes - retained - line.AMORTIZA;
    // Only cheques bring their deposit and availability dates into the row.
    if (clip(line.DOCCOD.view()) == ChequeCode) {
        row.FCHDEP = line.FCHDEP;
        row.FCHDIS = line.FCHDIS;
    }
    return row;
}

void count(RunTotals& totals, const DCtaCte& line)
{
    // Collections under other codes get a row but enter none of these totals.
    const std::string_view code = clip(line.DOCCOD.view());
    if (code == CashCode)
        totals.cash += line.AMORTIZA;
    else if (code == ChequeCode) {
        (line.CODBAN == OwnBank ? totals.ownBankCheques : totals.otherCheques) += line.AMORTIZA;
        totals.availableOn[line.FCHDIS] += line.AMORTIZA;
    }
}

void addAccountRows(const CCtaCte& account, const std::vector<DCtaCte>& lines, StdDate from, StdDate to,
    RunTotals& totals, std::vector<RepCxC01>& rows)
{
    // Notes and retentions are summed over the whole account first, whatever their date, so that
    // even its earliest row has the full amounts taken off the balance.
    double notes = 0;
    double retained = 0;
    for (const DCtaCte& line : lines) {
        const std::string_view code = clip(line.DOCCOD.view());
        if (code == CreditNoteCode)
            notes += line.AMORTIZA;
        else if (code == RetentionCode)
            retained += line.AMORTIZA;
    }
    double paid = 0;
    for (const DCtaCte& line : lines) {
        const std::string_view code = clip(line.DOCCOD.view());
        if (code == CreditNoteCode || code == RetentionCode)
            continue;
        if (inRange(line.FECHA, from, to)) {
            rows.push_back(collectionRow(account, line, paid, notes, retained));
            count(totals, line);
        }
        // Payments outside the range add up too: with 30 paid before the range and 50 inside it,
        // the row for the 50 shows 30 as paid before.
        paid += line.AMORTIZA;
    }
    // An account with notes or retentions but no payment would otherwise have no row.
    if (paid == 0 && (notes > 0 || retained > 0)) {
        RepCxC01 row;
        row.DETALLE = CollectionRow;
        row.NROMOV = account.NROMOV;
        row.NC = notes;
        row.RE = retained;
        row.SALDO = account.DEUDA - notes - retained;
        rows.push_back(row);
    }
}

RepCxC01 summaryRow(std::string_view label, double total)
{
    RepCxC01 row;
    row.DETALLE = SummaryRow;
    row.OBSERVACION = label;
    row.COBRADO = total;
    return row;
}

} // namespace

AvailabilityRun availabilityPass(StdDate from, StdDate to, PassProgress* progress)
{
    AvailabilityRun run;
    LineSelection concerned = linesOfKind(from, to, ReceivableKind, {}, progress);
    // A stopped pass gives a run without rows or accounts.
    if (concerned.stopped)
        return run;
    if (!concerned.status) {
        run.work.status = concerned.status;
        return run;
    }
    // An account can have several lines in the range; the set keeps its number once, in ascending
    // order.
    std::set<Long> accounts;
    for (const AccountLine& line : concerned.lines)
        accounts.insert(line.line.NROMOV);
    run.accounts.assign(accounts.begin(), accounts.end());

    File<CCtaCte> headers;
    File<DCtaCte> lines;
    for (FileHandle* file : std::initializer_list<FileHandle*> { &headers, &lines })
        if (Status opened = file->open(); !opened) {
            run.work.status = opened;
            return run;
        }
    RunTotals totals;
    for (Long number : run.accounts) {
        if (number < 1)
            continue; // the accounts are taken from 1 on
        headers.clear();
        headers.rec.NROMOV = number;
        // A missing header does not end the run: the cleared record stands in, and the account's
        // lines are still listed.
        if (const Status found = headers.get("KeyNroMov"); !found) {
            if (isReadError(found)) {
                run.work.status = found;
                return run;
            }
            headers.clear();
        }
        std::vector<DCtaCte> accountLines;
        if (const Status read = readLines(lines, number, accountLines); !read) {
            run.work.status = read;
            return run;
        }
        addAccountRows(headers.rec, accountLines, from, to, totals, run.work.rows);
    }
    run.work.rows.push_back(summaryRow("COBRADO EN EFECTIVO:", totals.cash));
    run.work.rows.push_back(summaryRow("COBRADO CH/MB:", totals.ownBankCheques));
    run.work.rows.push_back(summaryRow("COBRADO EN CHEQUES:", totals.otherCheques));
    // The map is ordered by its key, so these rows come out in date order.
    for (const auto& [date, amount] : totals.availableOn) {
        RepCxC01 row;
        row.DETALLE = AvailabilityRow;
        row.FCHDIS = date;
        row.COBRADO = amount;
        run.work.rows.push_back(row);
    }
    return run;
}

} // namespace vlm::accounts
