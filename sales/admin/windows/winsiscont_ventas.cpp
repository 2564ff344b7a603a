/*
 * Joins a SalesJournal description to the generic journal window and its date range.
 */
#include "sales/admin/windows/winsiscont_ventas.h"

namespace vlm::sales {

// journal_ is a reference, so the journal passed in must outlive the window.
SalesJournalWindow::SalesJournalWindow(const SalesJournal& journal)
    : SisContJournalWindow({ journal.procedure, journal.title, journal.rights, journal.fileName })
    , journal_(journal)
{
}

std::string SalesJournalWindow::writeJournal(std::span<const MDH_TC> rates, std::string* note, PassProgress* progress)
{
    return exportSalesJournal(journal_, rates, LD_DESDE, LD_HASTA, journalPath(), note, progress);
}

} // namespace vlm::sales
