#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "sales/admin/sales_journal.h"
#include "shell/support/query/query_window.h"

#include <filesystem>

namespace vlm::sales {

// Writes the sales documents of a date range into a journal for the accounting system, after copying
// that system's exchange rates into Dolar. The three journal windows differ only in the documents they
// take, their file and their origin; each holds its own file's name, so with two open each writes its
// own. The window stays open after GRABAR for another range; a failure is told, success is silent.
// Without the accounting system's rate table the window does not open, and nothing else closes.
class SalesJournalWindow : public QueryWindow {
    Q_OBJECT
public:
    enum Control { FromCalendar = FirstControlName, FromEntry, ToCalendar, ToEntry, Write, Leave };

    explicit SalesJournalWindow(const SalesJournal& journal);

    Long LD_DESDE = 0;
    Long LD_HASTA = 0;

    // Where this window writes its journal.
    std::filesystem::path journalPath() const;

protected:
    void setUp() override;
    bool prepareRecords() override;

private:
    static WindowLayout layout(const SalesJournal& journal);
    void writeJournal();

    const SalesJournal& journal_;
};

// Boletas, facturas and credit notes: the one the menu starts.
class WINSISCONT_VTASNC final : public SalesJournalWindow {
public:
    WINSISCONT_VTASNC()
        : SalesJournalWindow(SalesAndNotesJournal)
    {
    }
};

class WINSISCONT_VENTAS final : public SalesJournalWindow {
public:
    WINSISCONT_VENTAS()
        : SalesJournalWindow(SalesOnlyJournal)
    {
    }
};

class WINSISCONT_NC final : public SalesJournalWindow {
public:
    WINSISCONT_NC()
        : SalesJournalWindow(CreditNotesJournal)
    {
    }
};

} // namespace vlm::sales
