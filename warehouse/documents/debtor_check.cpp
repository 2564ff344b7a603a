/*
 * Reads a contact's accounts by due date, picks the earliest overdue receivable among them and
 * words it for the clerk. accountsDueFrom touches the file, while checkDebtor works on whatever
 * span it is handed and so tests contact, dates and balance itself. Both take their lower date
 * from firstDebtDueDay, so the read and the decision start on the same day.
 */
#include "warehouse/documents/debtor_check.h"

#include "dictionary/ledger/ledger.h"
#include "dictionary/picture.h"
#include "dictionary/rounding.h"
#include "dictionary/std_date.h"

namespace vlm::warehouse {

namespace {

constexpr double Tolerated = 1.00;

bool isDebt(const CCtaCte& account, Long contact, StdDate documentDate)
{
    return account.CONCOD == contact && account.FCHVEN >= firstDebtDueDay() && account.FCHVEN < documentDate
        && ledger::isReceivable(account) && compareAmounts(account.SALDO, Tolerated) > 0;
}

std::string formatted(const char* picture, double value)
{
    return Picture::parse(picture)->format(value);
}

} // namespace

StdDate firstDebtDueDay()
{
    return toStdDate(2003, 1, 1);
}

DebtorCheck checkDebtor(
    std::span<const CCtaCte> accounts, Long contact, StdDate documentDate, StdDate today, StdDate contactCreated)
{
    const CCtaCte* first = nullptr;
    // The strict comparison keeps the account met first when two debts fall due on the same day.
    for (const CCtaCte& account : accounts)
        if (isDebt(account, contact, documentDate) && (!first || account.FCHVEN < first->FCHVEN))
            first = &account;
    if (!first)
        return {};
    return { contactCreated == today ? DebtorCheck::Outcome::DebtCreatedToday : DebtorCheck::Outcome::Debt, *first };
}

std::string debtorMessage(const CCtaCte& account)
{
    return " EL CLIENTE ES DEUDOR CON LA EMPRESA ... ||  FECHA : " + formatted("@D06B", account.FECHA)
        + " ||  DOCUMENTO : " + account.DOCCOD.str() + " " + formatted("@P###P", account.SERIE) + "-"
        + formatted("@P######P", account.NUMERO) + " ||  SALDO : " + account.MONCOD.str() + " "
        + formatted("@N10.2", account.SALDO) + " ||  VENCIMIENTO : " + formatted("@D06B", account.FCHVEN) + " || ";
}

ContactAccounts accountsDueFrom(File<CCtaCte>& ccc, Long contact)
{
    ContactAccounts result;
    ccc.clear();
    ccc.rec.CONCOD = contact;
    ccc.rec.FCHVEN = firstDebtDueDay();
    // Contact and due date alone place the cursor, just before the contact's first account due on
    // or after that day.
    ccc.setAtPrefix("KeyContacto_Vence", 2, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status s = ccc.next();
        if (!s) {
            // Running out of records is a normal end. Any other code goes back with the accounts
            // read so far, so a caller must look at the status before relying on the list.
            if (s.code != ErrorCode::NoMoreRecords)
                result.status = s;
            break;
        }
        if (ccc.rec.CONCOD != contact)
            break;
        result.accounts.push_back(ccc.rec);
    }
    return result;
}

} // namespace vlm::warehouse
