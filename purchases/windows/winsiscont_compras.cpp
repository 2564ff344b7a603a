/*
 * Exports the purchases between two dates to a journal file for the accounting system. The
 * constructor ties the date fields and buttons to the window, setUp fixes the dates and the path
 * on opening, and writeJournal does the export at each press of GRABAR.
 */
#include "purchases/windows/winsiscont_compras.h"

#include <QPushButton>

#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/host_path.h"
#include "purchases/purchase_journal.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/process/wait_cursor.h"

namespace vlm::purchases {

namespace {

constexpr const char* Title = "EXPORTAR COMPRAS AL SISCONT";

} // namespace

WINSISCONT_COMPRAS::WINSISCONT_COMPRAS()
    : Procedure("WINSISCONT_COMPRAS", layout())
{
    setRights("WinSisCont_Compras", "Access");
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    connect(control<QPushButton>(Write), &QPushButton::clicked, this, [this] { writeJournal(); });
    connect(control<QPushButton>(Close), &QPushButton::clicked, this, [this] { procedureReturn(); });
}

WindowLayout WINSISCONT_COMPRAS::layout()
{
    return { .kind = WindowKind::Child,
        .title = Title,
        .controls = {
            prompt("DESDE FECHA :"),
            entry("LD_DESDE", "@d06b").named(FromDate),
            calendarButton("LD_DESDE").named(FromCalendar),
            prompt("HASTA FECHA :"),
            entry("LD_HASTA", "@d06b").named(ToDate),
            calendarButton("LD_HASTA").named(ToCalendar),
            button("GRABAR").named(Write).asDefault(),
            button("SALIR").named(Close).asCancel(),
        } };
}

// The file is this window's own from the start: another journal window open meanwhile never turns
// this one's run into its file.
void WINSISCONT_COMPRAS::setUp()
{
    // Both ends start at today, so pressing GRABAR at once exports a single day.
    LD_DESDE = today();
    LD_HASTA = today();
    path_ = hostPath(PurchaseJournalName);
}

void WINSISCONT_COMPRAS::writeJournal()
{
    // Brings the dates typed on screen into LD_DESDE and LD_HASTA; without it the export could run
    // on the earlier values.
    syncWindow();
    std::string note;
    std::string failure;
    {
        // The inner block ends the wait cursor before a message is shown.
        WaitCursor wait;
        failure = writePurchaseJournal(path_, LD_DESDE, LD_HASTA, &note);
    }
    // A failure is told before a note is considered, so at most one message appears.
    if (!failure.empty())
        questionPresenter().tell({ Title, "No se pudo crear el archivo " + userFileName(path_) + "|" + failure });
    else if (!note.empty())
        questionPresenter().tell({ Title, note });
}

} // namespace vlm::purchases
