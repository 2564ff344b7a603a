#include "sales/admin/windows/winsiscont_ventas.h"

#include "dictionary/engine/host_path.h"
#include "shell/support/siscont_table.h"

namespace vlm::sales {

SalesJournalWindow::SalesJournalWindow(const SalesJournal& journal)
    : QueryWindow(std::string(journal.procedure), layout(journal))
    , journal_(journal)
{
    setRights(std::string(journal.rights), "Access");
    showRunProgress();
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    whenPressed(Write, [this] { writeJournal(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

std::filesystem::path SalesJournalWindow::journalPath() const
{
    return hostPath(std::string(journal_.fileName));
}

void SalesJournalWindow::setUp()
{
    LD_DESDE = today();
    LD_HASTA = today();
}

// The rates table belongs to the accounting system and is never made here: without it the window does
// not open (the user was told why), and every other window goes on.
bool SalesJournalWindow::prepareRecords()
{
    return openSisContTable<MDH_TC>().has_value();
}

void SalesJournalWindow::writeJournal()
{
    if (!startRun())
        return;
    // A stopped walk is told once, as stopped, rather than as a journal that could not be written.
    writeToEnd(std::string(journal_.title), [this] {
        runSisContJournal(journal_.title, journalPath(), [this](std::span<const MDH_TC> rows, std::string* note) {
            const std::string failure
                = exportSalesJournal(journal_, rows, LD_DESDE, LD_HASTA, journalPath(), note, runProgress());
            return runProgress()->stopped() ? std::string() : failure;
        });
    });
}

WindowLayout SalesJournalWindow::layout(const SalesJournal& journal)
{
    std::vector<ControlDecl> controls = dateRange("LD_DESDE", "LD_HASTA", FromCalendar, FromEntry, ToCalendar, ToEntry);
    controls.push_back(button("GRABAR").named(Write).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child,
        .title = QString::fromUtf8(journal.title.data(), qsizetype(journal.title.size())),
        .controls = std::move(controls) };
}

} // namespace vlm::sales
