/*
 * Gives query windows their common run sequence: startRun() accepts the entries and hands
 * parameters back, then the work goes through runToEnd(), which holds the wait cursor and optional
 * progress window and reports a stop. Printing, exporting and the window's own reads and writes
 * all pass through that one function, and go on to their report or success message only when it
 * answers true. The lists filled by lookUp() and handBack() are replayed at opening and at each
 * run.
 */
#include "shell/support/query/query_window.h"

#include <QAbstractButton>
#include <QScopedValueRollback>

#include "dictionary/pass_stopped.h"
#include "shell/support/process/progress_window.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/process/wait_cursor.h"

#include <chrono>

namespace vlm {

namespace {

constexpr const char* RunStoppedUnprinted = "PROCESO DETENIDO: NO SE IMPRIMIO NADA";
constexpr const char* RunStoppedUnwritten = "PROCESO DETENIDO: NO SE CREO EL ARCHIVO";

} // namespace

void QueryWindow::whenPressed(int button, std::function<void()> action)
{
    connect(control<QAbstractButton>(button), &QAbstractButton::clicked, this, std::move(action));
}

std::vector<ControlDecl> QueryWindow::codeControls(QString promptText, std::string use, std::string picture,
    std::string nameUse, std::string namePicture, int pickButton, int entry, int name)
{
    std::vector<ControlDecl> controls;
    controls.push_back(prompt(std::move(promptText)));
    controls.push_back(button(QStringLiteral("...")).named(pickButton));
    // Qualified because the parameter named entry hides the function of that name.
    controls.push_back(vlm::entry(std::move(use), std::move(picture)).named(entry));
    controls.push_back(vlm::entry(std::move(nameUse), std::move(namePicture)).named(name).asReadOnly());
    return controls;
}

std::vector<ControlDecl> QueryWindow::dateRange(
    std::string fromUse, std::string toUse, int fromCalendar, int from, int toCalendar, int to)
{
    std::vector<ControlDecl> controls;
    controls.push_back(prompt(QStringLiteral("DESDE FECHA :")));
    controls.push_back(calendarButton(fromUse).named(fromCalendar));
    controls.push_back(entry(fromUse, "@d06b").named(from));
    controls.push_back(prompt(QStringLiteral("HASTA FECHA :")));
    controls.push_back(calendarButton(toUse).named(toCalendar));
    controls.push_back(entry(toUse, "@d06b").named(to));
    return controls;
}

StdDate QueryWindow::firstOfMonth(StdDate date)
{
    const auto ymd = fromStdDate(date);
    // Keeps year and month and sets the day to 1: 17 March becomes 1 March of the same year.
    return toStdDate(ymd.year() / ymd.month() / std::chrono::day { 1 });
}

void QueryWindow::returnFocus(int entry)
{
    // The flag is up only while the focus moves; the handler connected in lookUp() returns at once
    // when it sees it, so the entry being left starts no lookup.
    const QScopedValueRollback returning(returningFocus_, true);
    control(entry)->setFocus();
}

void QueryWindow::initializeWindow()
{
    // These calls leave the focus alone, so an unknown opening code just gets a blank name.
    for (const auto& showName : openingNames_)
        showName();
    BrowseProcedure::initializeWindow();
}

bool QueryWindow::startRun()
{
    if (hasReturned())
        return false;
    // Control numbers start at 1. The first bound entry that is refused ends the run before
    // anything is handed back, so the globals never receive half a set of parameters.
    for (int number = 1; number <= controlCount(); ++number)
        if (bindings().isBound(number) && !bindings().accept(number))
            return false;
    for (const auto& handBack : handBacks_)
        handBack();
    return true;
}

void QueryWindow::tell(const std::string& caption, const std::string& text)
{
    questionPresenter().tell({ caption, text });
}

bool QueryWindow::printFromWorkFiles(const std::vector<FileHandle*>& files,
    const std::function<Status(WorkFileRun& run)>& fill, std::string_view report, CallRequest request,
    const std::string& caption)
{
    // Declared at function level so that it outlives the report call below and keeps the work
    // files taken until then.
    WorkFileRun run(files);
    Status filled;
    if (!runToEnd([&] { filled = fill(run); }, caption, RunStoppedUnprinted))
        return false;
    if (wasStopped(filled)) { // stopped through a progress of its own: still the user's stop, not a failure
        tell(caption, RunStoppedUnprinted);
        return false;
    }
    if (!filled) {
        tell(caption, filled.message);
        return false;
    }
    call(report, std::move(request));
    return true;
}

bool QueryWindow::runToEnd(const std::function<void()>& work, const std::string& caption, const char* stoppedText)
{
    {
        // The inner block ends the progress window and the wait cursor before any message is
        // shown, so the stop notice does not appear beneath them.
        WaitCursor wait;
        std::unique_ptr<ProgressWindow> shown;
        if (showsRunProgress_) {
            shown = std::make_unique<ProgressWindow>(hostWindow(), windowTitle(), true);
            runProgress_ = shown->progress();
        }
        work();
    }
    // Must be read before the reset on the next line, which discards the stop along with the link
    // to the destroyed window.
    const bool stopped = runProgress_.stopped();
    runProgress_ = PassProgress(); // the progress window is gone
    if (stopped)
        tell(caption, stoppedText);
    return !stopped;
}

bool QueryWindow::writeToEnd(const std::string& caption, const std::function<void()>& write)
{
    return runToEnd(write, caption, RunStoppedUnwritten);
}

bool QueryWindow::readToEnd(const std::string& caption, const std::function<void()>& read)
{
    return runToEnd(read, caption, RunStoppedUnprinted);
}

void QueryWindow::exportTable(
    const char* shownPath, const std::function<std::string(std::string* note)>& write, const std::string& caption)
{
    std::string failure;
    std::string note;
    // A stopped write has already been told, and its failure and note are not looked at.
    if (!writeToEnd(caption, [&] { failure = write(&note); }))
        return;
    if (!failure.empty()) {
        // The double bar leaves an empty line between the path and the reason. On success with an
        // empty note, the message boxes trim the trailing breaks.
        tell(caption, "     NO SE PUDO CREAR EL ARCHIVO EN " + std::string(shownPath) + " ||" + failure);
        return;
    }
    tell(caption, "     SE HA CREADO EL ARCHIVO EN " + std::string(shownPath) + " ||" + note);
    procedureReturn();
}

} // namespace vlm
