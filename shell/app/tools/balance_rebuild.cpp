/*
 * Recomputes the payments and balance of account headers from their payment lines. An outer loop
 * walks the headers, and for each one an inner walk over the payment file adds up the lines with
 * the same NROMOV. The two files keep separate buffers, so the header stays in place while its
 * payments are read. Failures are gathered in one report shared by both loops.
 */
#include "shell/app/tools/balance_rebuild.h"

#include "dictionary/ledger/amortization.h"
#include "shell/app/tools/plain_number.h"

#include <string>

namespace vlm::tools {

namespace {

std::string account(Long number)
{
    return "CUENTA " + std::to_string(number);
}

std::string progressLine(const DCtaCte& payment)
{
    return std::to_string(payment.NROMOV) + " " + std::to_string(payment.FECHA) + " " + payment.DOCCOD.padded() + " "
        + payment.NUMERO.padded() + " " + payment.MONCOD.padded() + " " + plainNumber(payment.PAGO);
}

// The total is usable only while readFailure is still the default success; after a failure it
// holds just the part read so far.
struct PaymentsTotal {
    double total = 0;
    Status readFailure;
};

PaymentsTotal sumPayments(const CCtaCte& header, File<DCtaCte>& dcc, PassReport& report, const Progress& progress)
{
    PaymentsTotal sum;
    // Positions the key at this account's number. The walk then depends on the key keeping an
    // account's lines together, as the first line with another number ends it.
    dcc.clear();
    dcc.rec.NROMOV = header.NROMOV;
    dcc.setAtBuffer("KeyNroMov");
    for (;;) {
        const Status read = dcc.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read) {
            sum.readFailure = read;
            break;
        }
        if (dcc.rec.NROMOV != header.NROMOV)
            break;
        // A payment that cannot be converted is left out and reported, yet the header is still
        // written with the sum of the others.
        if (const std::optional<double> amount = ledger::amountInAccountCurrency(header.MONCOD.view(), dcc.rec))
            sum.total += *amount;
        else
            report.notDone.push_back(account(header.NROMOV) + ": el pago " + dcc.rec.DOCCOD.str() + " "
                + dcc.rec.NUMERO.str() + " en " + dcc.rec.MONCOD.str() + " no tiene tipo de cambio y no se sumó");
        if (progress)
            progress(progressLine(dcc.rec));
    }
    return sum;
}

} // namespace

PassReport rebuildAccountBalances(File<CCtaCte>& ccc, File<DCtaCte>& dcc, const Progress& progress)
{
    PassReport report;
    ccc.set();
    for (;;) {
        const Status read = ccc.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read) {
            report.notDone.push_back("La lectura se interrumpió después de " + std::to_string(report.read)
                + " cuentas; las siguientes no se recalcularon: " + read.message);
            break;
        }
        ++report.read;
        const PaymentsTotal sum = sumPayments(ccc.rec, dcc, report, progress);
        // A partial total must not reach the header, so the account is skipped before any field
        // changes and the pass goes on.
        if (!sum.readFailure) {
            report.notDone.push_back(account(ccc.rec.NROMOV)
                + ": no se pudieron leer todos sus pagos; queda como estaba: " + sum.readFailure.message);
            continue;
        }
        ccc.rec.PAGOS = sum.total;
        // With DEUDA 1000 and payments of 300 and 250.5, PAGOS becomes 550.5 and SALDO 449.5.
        ccc.rec.SALDO = ccc.rec.DEUDA - sum.total;
        if (Status written = ccc.put(); written)
            ++report.written;
        else
            report.notDone.push_back(account(ccc.rec.NROMOV) + ": no se grabó: " + written.message);
    }
    return report;
}

} // namespace vlm::tools
