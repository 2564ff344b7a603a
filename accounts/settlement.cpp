/*
 * Splits what an account still owes into up to three payment lines and has the ledger book them in
 * one call. settleAccount first turns away a client that neither flag admits, then gives
 * ledger::bookLines a callback that checks the account it receives and answers either a refusal or
 * the lines. The shares come off one running remainder, so together they make the balance rounded
 * to the cent.
 */
#include "accounts/settlement.h"

#include "dictionary/rounding.h"

namespace vlm::accounts {

namespace {

bool says(const String<2>& flag)
{
    return flag == std::string_view("SI");
}

DCtaCte settlementLine(
    const CCtaCte& account, const SettlementData& data, const char* code, double amount, const char* remark)
{
    DCtaCte line;
    line.NROMOV = account.NROMOV;
    line.FECHA = data.date;
    line.DOCCOD = code;
    line.MONCOD = account.MONCOD;
    line.PAGO = amount;
    line.AMORTIZA = amount;
    line.OBSERVACION = remark;
    line.NROCJA = data.receipt;
    line.CODBAN = data.bank;
    line.FCHDEP = data.date;
    line.FCHDIS = data.date;
    return line;
}

} // namespace

bool settlesAutomatically(const Contacto& client)
{
    return says(client.FACTORING) || says(client.AGERET);
}

ledger::RefusalMessage notSettledAutomaticallyMessage()
{
    return { "ADVERTENCIA", " EL CLIENTE NO ES AGENTE RETENEDOR || EL CLIENTE NO PAGA CON MODALIDAD FACTORING ||" };
}

std::vector<DCtaCte> settlementLines(
    const CCtaCte& account, double balance, bool retentionAgent, const SettlementData& data)
{
    std::vector<DCtaCte> lines;
    // The deposit is the remainder, not a share worked out by itself, so rounding loses no cent:
    // 100.10 owed by a retention agent with 2.00 of charges gives 6.01 (6.006 rounded), 2.00 and
    // 92.09.
    const double owed = roundCents(balance);
    double left = owed;
    if (retentionAgent) {
        const double retention = roundCents(owed * RetentionPercent / 100);
        lines.push_back(settlementLine(account, data, "RE", retention, "RETENCION DEL IMPUESTO - AUTOMATIZADO"));
        left -= retention;
    }
    if (data.charges > 0) {
        lines.push_back(settlementLine(account, data, "GF", data.charges, "GASTOS FINANCIEROS - AUTOMATIZADO"));
        left -= data.charges;
    }
    lines.push_back(settlementLine(account, data, "EF", left, "DEPOSITO EN CUENTA - AUTOMATIZADO"));
    return lines;
}

SettlementResult settleAccount(
    ledger::LedgerFiles& files, Long nromov, const Contacto& client, const SettlementData& data)
{
    SettlementResult result;
    result.notSettledAutomatically = !settlesAutomatically(client);
    if (result.notSettledAutomatically)
        return result;
    result.booked = ledger::bookLines(files, nromov, [&](const CCtaCte& account) {
        if (account.CONCOD != client.CONCOD)
            return ledger::Booking { ledger::Refusal::NoAccount, {} };
        // A balance below zero is refused like a zero one; otherwise its deposit would be booked
        // as a negative amount.
        if (compareAmounts(account.SALDO, 0) <= 0)
            return ledger::Booking { ledger::Refusal::Settled, {} };
        return ledger::Booking { ledger::Refusal::None,
            settlementLines(account, account.SALDO, says(client.AGERET), data) };
    });
    return result;
}

} // namespace vlm::accounts
