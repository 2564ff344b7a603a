#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "sales/admin/sales_journal.h"
#include "shell/support/siscont_journal_window.h"

namespace vlm::sales {

// The journal of the sales documents of a date range. The three journal windows differ only in the
// documents they take, their file and their origin.
class SalesJournalWindow : public SisContJournalWindow {
    Q_OBJECT
public:
    explicit SalesJournalWindow(const SalesJournal& journal);

protected:
    std::string writeJournal(std::span<const MDH_TC> rates, std::string* note, PassProgress* progress) override;

private:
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
