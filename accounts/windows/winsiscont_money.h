#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "accounts/siscont_journal.h"
#include "shell/support/siscont_journal_window.h"

namespace vlm::accounts {

// The journal of the collections or the payments of a date range. The payments and their accounts are
// held for the window's life, as the menu opens them; a run walks them with handles of its own.
class MoneyJournalWindow : public SisContJournalWindow {
    Q_OBJECT
public:
    explicit MoneyJournalWindow(const MoneyJournal& journal);

protected:
    std::string writeJournal(std::span<const MDH_TC> rates, std::string* note, PassProgress* progress) override;

private:
    const MoneyJournal& journal_;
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
