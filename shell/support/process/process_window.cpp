#include "shell/support/process/process_window.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "shell/support/process/wait_cursor.h"

#include <utility>

namespace vlm {

namespace {

// Painting the line for every record would slow a pass over a large file more than its own work does;
// the text is kept for every record and painted this often.
constexpr qint64 RepaintEveryMs = 40;
// A notice lists this many items; the rest are counted.
constexpr std::size_t ListedItems = 15;

} // namespace

ControlDecl ProcessWindow::progressLine()
{
    return entry(std::string(ProgressUse), "@s50").asReadOnly();
}

ProcessWindow::ProcessWindow(std::string name, WindowLayout layout)
    : Procedure(std::move(name), std::move(layout))
{
    bindings().addLocal(std::string(ProgressUse), LD_TEXTO);
    progressControl_ = controls().numberOf(ProgressUse, ControlKind::Entry);
    if (QWidget* line = control(progressControl_)) {
        line->setFocusPolicy(Qt::NoFocus);
        line->setFont(QFont(QStringLiteral("Arial"), line->font().pointSize()));
        line->setMinimumWidth(line->fontMetrics().horizontalAdvance(QString(50, QLatin1Char('M'))) / 2);
    }
    if (auto* ok = control<QAbstractButton>(buttonWithRole(ButtonRole::Default)))
        connect(ok, &QAbstractButton::clicked, this, [this] { run(); });
    if (auto* cancel = control<QAbstractButton>(buttonWithRole(ButtonRole::Cancel)))
        connect(cancel, &QAbstractButton::clicked, this, [this] { procedureReturn(); });
}

int ProcessWindow::buttonWithRole(ButtonRole role) const
{
    for (int number = 1; number <= controlCount(); ++number)
        if (controls().decl(number).kind == ControlKind::Button && controls().decl(number).role == role)
            return number;
    return 0;
}

void ProcessWindow::askFirst(ProcessQuestion question)
{
    questions_.push_back(std::move(question));
}

void ProcessWindow::run()
{
    if (running_ || hasReturned())
        return;
    syncWindow();
    if (!acceptParameters() || !checkParameters())
        return;
    for (const ProcessQuestion& question : questions_)
        if (!questionPresenter().ask(question)) {
            procedureReturn();
            return;
        }
    std::vector<std::string> notDone;
    {
        running_ = true;
        WaitCursor wait;
        openProgress();
        notDone = runPass();
        progressWindow_.reset();
        running_ = false;
    }
    if (progressControl_)
        bindings().display(progressControl_);
    if (!notDone.empty())
        tellNotDone(notDone);
    procedureReturn();
}

// A parameter still being typed when the button is pressed by its key is taken as it stands; one its
// picture cannot read keeps the window open with the field selected.
bool ProcessWindow::acceptParameters()
{
    for (int number = 1; number <= controlCount(); ++number) {
        if (number == progressControl_ || !bindings().isBound(number))
            continue;
        if (auto* edit = control<QLineEdit>(number); edit && edit->isReadOnly())
            continue;
        if (!bindings().accept(number))
            return false;
    }
    return true;
}

// The kind's one progress window, which the replay of balances shares.
void ProcessWindow::openProgress()
{
    progressWindow_ = std::make_unique<ProgressWindow>(hostWindow(), windowTitle(), stoppable());
    sinceShown_.invalidate();
    progress_ = PassProgress([this](std::string_view what, int done, int total) {
        showProgress(what);
        return progressWindow_->tell(what, done, total);
    });
}

void ProcessWindow::showProgress(std::string_view text)
{
    LD_TEXTO = text;
    if (progressControl_)
        bindings().display(progressControl_);
    if (progressWindow_ && !progressWindow_->tell(text))
        return;
    if (sinceShown_.isValid() && sinceShown_.elapsed() < RepaintEveryMs)
        return;
    sinceShown_.restart();
    if (QWidget* line = control(progressControl_))
        line->repaint();
}

// A pass the user stopped did what it was asked: its stop is told as it stands, never as something the
// process could not do.
void ProcessWindow::tellNotDone(const std::vector<std::string>& notDone) const
{
    std::string text = progress_.stopped() ? std::string() : "EL PROCESO NO PUDO HACER LO SIGUIENTE:|";
    for (std::size_t i = 0; i < notDone.size() && i < ListedItems; ++i)
        text += (text.empty() ? "" : "|") + notDone[i];
    if (notDone.size() > ListedItems)
        text += "|... y " + std::to_string(notDone.size() - ListedItems) + " más.";
    questionPresenter().tell({ windowTitle().toStdString(), text });
}

} // namespace vlm
