#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "accounts/siscont_journal.h"
#include "shell/support/procedure.h"

#include <filesystem>

namespace vlm::accounts {

// Writes the collections or the payments of a date range into their journal for the accounting system,
// after copying that system's exchange rates into Dolar. Each window holds its own journal's name, so
// with both open each writes its own file. The window stays open after GRABAR for another range; a
// failure is told, success is silent. Without the accounting system's rate table the window does not
// open, and nothing else closes.
class MoneyJournalWindow : public Procedure {
    Q_OBJECT
public:
    enum Control { FromEntry = FirstControlName, FromCalendar, ToEntry, ToCalendar, Write, Leave };

    explicit MoneyJournalWindow(const MoneyJournal& journal);

    Long LD_DESDE = 0;
    Long LD_HASTA = 0;

    // Where this window writes its journal.
    std::filesystem::path journalPath() const;

protected:
    void setUp() override;
    bool prepareRecords() override;

private:
    static WindowLayout layout(const MoneyJournal& journal);
    void writeJournal();

    const MoneyJournal& journal_;
    std::string journalName_;
    File<DCtaCte> payments_;
    File<CCtaCte> accounts_;
    File<Contacto> contacts_;
    File<Dolar> rates_;
};

class WINSISCONT_COBRANZAS final : public MoneyJournalWindow {
public:
    WINSISCONT_COBRANZAS()
        : MoneyJournalWindow(CollectionsJournal)
    {
    }
};

class WINSISCONT_PAGOS final : public MoneyJournalWindow {
public:
    WINSISCONT_PAGOS()
        : MoneyJournalWindow(PaymentsJournal)
    {
    }
};

} // namespace vlm::accounts
