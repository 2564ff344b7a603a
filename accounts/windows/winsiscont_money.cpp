/*
 * Writes the journal its MoneyJournal describes, lending the export the window's contacts and
 * rates files.
 */
#include "accounts/windows/winsiscont_money.h"

namespace vlm::accounts {

// The journal is kept by reference, so it must outlive the window.
MoneyJournalWindow::MoneyJournalWindow(const MoneyJournal& journal)
    : SisContJournalWindow({ journal.procedure, journal.title, journal.rights, journal.fileName })
    , journal_(journal)
{
    useFile(payments_);
    useFile(accounts_);
    useFile(contacts_);
    useFile(rates_);
}

std::string MoneyJournalWindow::writeJournal(std::span<const MDH_TC> rates, std::string* note, PassProgress* progress)
{
    return exportMoneyJournal(
        journal_, { contacts_, rates_ }, rates, LD_DESDE, LD_HASTA, journalPath(), note, progress);
}

} // namespace vlm::accounts
