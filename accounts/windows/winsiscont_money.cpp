#include "accounts/windows/winsiscont_money.h"

#include "dictionary/engine/host_path.h"
#include "shell/support/siscont_table.h"

#include <QPushButton>

namespace vlm::accounts {

MoneyJournalWindow::MoneyJournalWindow(const MoneyJournal& journal)
    : Procedure(std::string(journal.procedure), layout(journal))
    , journal_(journal)
    , journalName_(journal.fileName)
{
    setRights(std::string(journal.rights), "Access");
    useFile(payments_);
    useFile(accounts_);
    useFile(contacts_);
    useFile(rates_);
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    connect(control<QPushButton>(Write), &QPushButton::clicked, this, [this] { writeJournal(); });
    connect(control<QPushButton>(Leave), &QPushButton::clicked, this, [this] { procedureReturn(); });
}

std::filesystem::path MoneyJournalWindow::journalPath() const
{
    return hostPath(journalName_);
}

void MoneyJournalWindow::setUp()
{
    LD_DESDE = today();
    LD_HASTA = today();
}

// The rates table belongs to the accounting system and is never made here: without it the window does
// not open (the user was told why), and every other window goes on.
bool MoneyJournalWindow::prepareRecords()
{
    return openSisContTable<MDH_TC>().has_value();
}

void MoneyJournalWindow::writeJournal()
{
    runSisContJournal(journal_.title, journalPath(), [this](std::span<const MDH_TC> rows, std::string* note) {
        return exportMoneyJournal(
            journal_, { payments_, accounts_, contacts_, rates_ }, rows, LD_DESDE, LD_HASTA, journalPath(), note);
    });
}

WindowLayout MoneyJournalWindow::layout(const MoneyJournal& journal)
{
    return { .kind = WindowKind::Child,
        .title = QString::fromUtf8(journal.title.data(), qsizetype(journal.title.size())),
        .controls = {
            prompt("DESDE FECHA :"),
            entry("LD_DESDE", "@d06b").named(FromEntry),
            calendarButton("LD_DESDE").named(FromCalendar),
            prompt("HASTA FECHA :"),
            entry("LD_HASTA", "@d06b").named(ToEntry),
            calendarButton("LD_HASTA").named(ToCalendar),
            button("GRABAR").named(Write).asDefault(),
            button("SALIR").named(Leave).asCancel(),
        } };
}

} // namespace vlm::accounts
