#include "shell/support/siscont_journal_window.h"

#include "dictionary/engine/host_path.h"
#include "shell/support/siscont_table.h"

namespace vlm {

SisContJournalWindow::SisContJournalWindow(const SisContJournalNames& names)
    : QueryWindow(std::string(names.procedure), layout(names.title))
    , title_(names.title)
    , fileName_(names.fileName)
{
    setRights(std::string(names.rights), "Access");
    showRunProgress();
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    whenPressed(Write, [this] { write(); });
    whenPressed(Leave, [this] { procedureReturn(); });
}

std::filesystem::path SisContJournalWindow::journalPath() const
{
    return hostPath(fileName_);
}

void SisContJournalWindow::setUp()
{
    LD_DESDE = today();
    LD_HASTA = today();
}

// The rates table belongs to the accounting system and is never made here: without it the window does
// not open (the user was told why), and every other window goes on.
bool SisContJournalWindow::prepareRecords()
{
    return readSisContTable<MDH_TC>().has_value();
}

void SisContJournalWindow::write()
{
    if (!startRun())
        return;
    // A stopped walk is told once, as stopped, rather than as a journal that could not be written.
    writeToEnd(title_, [this] {
        runSisContJournal(title_, journalPath(), [this](std::span<const MDH_TC> rows, std::string* note) {
            const std::string failure = writeJournal(rows, note, runProgress());
            return runProgress()->stopped() ? std::string() : failure;
        });
    });
}

WindowLayout SisContJournalWindow::layout(std::string_view title)
{
    std::vector<ControlDecl> controls = dateRange("LD_DESDE", "LD_HASTA", FromCalendar, FromEntry, ToCalendar, ToEntry);
    controls.push_back(button("GRABAR").named(Write).asDefault());
    controls.push_back(button("SALIR").named(Leave).asCancel());
    return { .kind = WindowKind::Child,
        .title = QString::fromUtf8(title.data(), qsizetype(title.size())),
        .controls = std::move(controls) };
}

} // namespace vlm
