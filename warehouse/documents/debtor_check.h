#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cctacte.h"

#include <span>
#include <string>
#include <vector>

namespace vlm::warehouse {

// Whether a client who owes the firm may still receive a document. The first overdue receivable is
// shown; a client created today (or approved for the day, which sets the creation date to today) goes
// on after seeing it, any other stops the document.
struct DebtorCheck {
    enum class Outcome { GoOn, Debt, DebtCreatedToday };
    Outcome outcome = Outcome::GoOn;
    CCtaCte account; // the first overdue receivable, when there is one

    bool stops() const { return outcome == Outcome::Debt; }
    bool shows() const { return outcome != Outcome::GoOn; }
};

inline constexpr const char* DebtorTitle = " ¡ A D V E R T E N C I A ! ";

// Accounts due before this day are never looked at.
StdDate firstDebtDueDay();

// Decides from the contact's accounts alone: a receivable due strictly before the document's date with
// more than 1.00 left to pay is a debt; what the firm owes the contact never is. The accounts need not
// be sorted: the one due first is the one shown.
DebtorCheck checkDebtor(
    std::span<const CCtaCte> accounts, Long contact, StdDate documentDate, StdDate today, StdDate contactCreated);

// The message that shows the account, titled DebtorTitle.
std::string debtorMessage(const CCtaCte& account);

// The contact's accounts due from firstDebtDueDay() on, in due-date order.
struct ContactAccounts {
    Status status;
    std::vector<CCtaCte> accounts;
};
ContactAccounts accountsDueFrom(File<CCtaCte>& ccc, Long contact);

} // namespace vlm::warehouse
