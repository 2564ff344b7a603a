#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/pass_progress.h"
#include "dictionary/records/mdh_tc.h"
#include "shell/support/query/query_window.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace vlm {

// What names a journal window for the accounting system: its procedure, title, right list and the file
// it writes, as the firm names it.
struct SisContJournalNames {
    std::string_view procedure;
    std::string_view title;
    std::string_view rights;
    std::string_view fileName;
};

// The kind of the windows that write a date range of documents or payments into a journal for the
// accounting system, after copying that system's exchange rates into Dolar. Each window holds its own
// file's name, so with two open each writes its own. GRABAR walks the range under the progress window
// with "Detener"; stopped, the window writes, copies and tells nothing but the stop. The window stays
// open after GRABAR for another range; a failure is told, success is silent. Without the accounting
// system's rate table the window does not open, and nothing else closes.
class SisContJournalWindow : public QueryWindow {
    Q_OBJECT
public:
    enum Control { FromCalendar = FirstControlName, FromEntry, ToCalendar, ToEntry, Write, Leave };

    Long LD_DESDE = 0;
    Long LD_HASTA = 0;

    // Where this window writes its journal.
    std::filesystem::path journalPath() const;

protected:
    explicit SisContJournalWindow(const SisContJournalNames& names);

    void setUp() override;
    bool prepareRecords() override;

    // Writes the journal of LD_DESDE to LD_HASTA to journalPath() from the accounting system's `rates`,
    // walking the range under `progress`: empty when written, else why not; what the file's code page
    // could not hold noted in `note`. Stopped through `progress`, it writes and copies nothing.
    virtual std::string writeJournal(std::span<const MDH_TC> rates, std::string* note, PassProgress* progress) = 0;

private:
    static WindowLayout layout(std::string_view title);
    void write();

    std::string title_;
    std::string fileName_;
};

} // namespace vlm
