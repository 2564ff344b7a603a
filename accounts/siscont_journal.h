#pragma once

#include "accounts/account_lines.h"
#include "dictionary/engine/file.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/mdh_tc.h"
#include "dictionary/siscont/journal_line.h"
#include "dictionary/siscont/journal_run.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::accounts {

// What sets the collections journal apart from the payments journal; everything else they share.
struct MoneyJournal {
    std::string_view procedure;
    std::string_view title;
    std::string_view rights;
    std::string_view fileName; // where the journal is written, as the firm names it
    std::string_view accountKind; // CCC:TIPO of the accounts whose payments are booked
    std::string_view origin;
    std::string_view cashCode; // the accounting system's code of a cash ("EF") payment
    std::string_view counterAccount; // customers' or suppliers' account
    siscont::Side cashSide; // the cash or bank line; the counter line takes the other side
};

inline constexpr MoneyJournal CollectionsJournal { "WINSISCONT_COBRANZAS", "EXPORTAR COBRANZAS AL SISCONT",
    "WinSisCont_Cobranzas", ".\\SisCont\\Cobran.txt", "VENTAS", "23", "RI", "1211", siscont::Side::Debit };
inline constexpr MoneyJournal PaymentsJournal { "WINSISCONT_PAGOS", "EXPORTAR PAGOS AL SISCONT", "WinSisCont_Pagos",
    ".\\SisCont\\Pagos.txt", "COMPRAS", "24", "RE", "4211", siscont::Side::Credit };

// The files a journal run reads besides the payments and their accounts, and Dolar, which it also
// writes; open.
struct MoneyJournalFiles {
    File<Contacto>& contacts;
    File<Dolar>& rates;
};

// The two lines of one payment. `rate` is the day's selling rate; `contact` null when the account's
// contact is gone (its lines are still booked, without a party).
std::array<siscont::JournalEntry, 2> paymentEntries(
    const MoneyJournal& journal, const DCtaCte& payment, const CCtaCte& account, const Contacto* contact, double rate);

// The payments dated `from` to `to` (in date order) on accounts of the journal's kind paid in cash, by
// cheque or by note ("EF", "CH", "NO"), with their accounts; each payment read is told to `progress`,
// where the walk may be stopped.
LineSelection journalPayments(const MoneyJournal& journal, StdDate from, StdDate to, PassProgress* progress = nullptr);

// The vouchers of `payments`, one of two lines each, numbered from 1, at the selling rate Dolar holds
// for each payment's day. A read error fails the run: a journal that silently ends early would be
// booked as the whole period.
struct JournalBuild {
    siscont::JournalRun run;
    Status status;
    bool ok() const { return status.isOk() && !run.refused(); }
};
JournalBuild buildMoneyJournal(
    const MoneyJournal& journal, MoneyJournalFiles files, const std::vector<AccountLine>& payments);

// What a stopped run answers.
inline constexpr const char* MoneyJournalStopped = "PROCESO DETENIDO: NO SE CREO EL ARCHIVO";

// One press of GRABAR: the accounting system's rates (`siscontRates`, the rows of its table) are copied into
// Dolar, then the journal is built and written whole to `path`. Empty when done; otherwise what went
// wrong, for the user, and the previous journal is left as it was. What the journal wrote as "?" for
// want of the character in the file's code page is named in `note`, when given. The payments are walked
// under `progress` first: stopped there, neither the rates nor the journal are written.
std::string exportMoneyJournal(const MoneyJournal& journal, MoneyJournalFiles files,
    std::span<const MDH_TC> siscontRates, StdDate from, StdDate to, const std::filesystem::path& path,
    std::string* note = nullptr, PassProgress* progress = nullptr);

} // namespace vlm::accounts
