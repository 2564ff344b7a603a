#include "shell/app/tools/balance_rebuild.h"

#include "dictionary/rounding.h"
#include "shell/app/tools/plain_number.h"

#include <cctype>
#include <string>

namespace vlm::tools {

namespace {

// The codes are compared as the currency file's key compares them: "mn", typed in small letters through
// the raw record editors, is still the soles code, and must not turn a soles account into a foreign one
// whose soles payments are divided by the rate.
bool isSoles(std::string_view currency)
{
    while (!currency.empty() && currency.back() == ' ')
        currency.remove_suffix(1);
    return currency.size() == 2 && std::toupper(static_cast<unsigned char>(currency[0])) == 'M'
        && std::toupper(static_cast<unsigned char>(currency[1])) == 'N';
}

std::string account(Long number)
{
    return "CUENTA " + std::to_string(number);
}

std::string progressLine(const DCtaCte& payment)
{
    return std::to_string(payment.NROMOV) + " " + std::to_string(payment.FECHA) + " " + payment.DOCCOD.padded() + " "
        + payment.NUMERO.padded() + " " + payment.MONCOD.padded() + " " + plainNumber(payment.PAGO);
}

struct PaymentsTotal {
    double total = 0;
    Status readFailure;
};

PaymentsTotal sumPayments(const CCtaCte& header, File<DCtaCte>& dcc, PassReport& report, const Progress& progress)
{
    PaymentsTotal sum;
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
        if (const std::optional<double> amount = amountInAccountCurrency(header.MONCOD, dcc.rec))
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

std::optional<double> amountInAccountCurrency(const String<2>& accountCurrency, const DCtaCte& payment)
{
    const bool accountInSoles = isSoles(accountCurrency.view());
    const bool paidInSoles = isSoles(payment.MONCOD.view());
    if (accountInSoles == paidInSoles)
        return payment.PAGO;
    if (payment.DOLAR == 0.0)
        return std::nullopt;
    return roundCents(accountInSoles ? payment.PAGO * payment.DOLAR : safeDivide(payment.PAGO, payment.DOLAR));
}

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
        if (!sum.readFailure) {
            report.notDone.push_back(account(ccc.rec.NROMOV)
                + ": no se pudieron leer todos sus pagos; queda como estaba: " + sum.readFailure.message);
            continue;
        }
        ccc.rec.PAGOS = sum.total;
        ccc.rec.SALDO = ccc.rec.DEUDA - sum.total;
        if (Status written = ccc.put(); written)
            ++report.written;
        else
            report.notDone.push_back(account(ccc.rec.NROMOV) + ": no se grabó: " + written.message);
    }
    return report;
}

} // namespace vlm::tools
