#include "shell/support/process/progress_window.h"

#include <QCoreApplication>

#include <algorithm>

namespace vlm {

namespace {

// Painting for every record would slow a pass over a large file more than its own work does; the bar
// and the text are painted this often.
constexpr qint64 WindowRepaintEveryMs = 40;

bool everyStepPainted = false;

} // namespace

ProgressWindow::ProgressWindow(QWidget* over, const QString& title, bool stoppable, int shownAfterMs)
    : window_(new QProgressDialog(over))
    , progress_([this](std::string_view what, int done, int total) { return tell(what, done, total); })
{
    window_->setObjectName(QStringLiteral("progress"));
    window_->setWindowTitle(title);
    window_->setLabelText(QStringLiteral("PROCESANDO..."));
    window_->setRange(0, 0);
    window_->setAutoClose(false);
    window_->setAutoReset(false);
    window_->setMinimumDuration(shownAfterMs);
    window_->setWindowModality(Qt::ApplicationModal);
    if (stoppable)
        window_->setCancelButtonText(QStringLiteral("Detener"));
    else
        window_->setCancelButton(nullptr);
    if (shownAfterMs == 0) {
        window_->show();
        QCoreApplication::processEvents();
    }
}

ProgressWindow::~ProgressWindow()
{
    delete window_;
}

bool ProgressWindow::tell(std::string_view what, int done, int total)
{
    if (!window_)
        return true;
    if (total > 0) {
        window_->setMaximum(total);
        window_->setValue(std::min(done, total)); // also shows a window that waited its time
    }
    if (everyStepPainted || !sinceShown_.isValid() || sinceShown_.elapsed() >= WindowRepaintEveryMs) {
        sinceShown_.restart();
        if (!what.empty())
            window_->setLabelText(QString::fromUtf8(what.data(), static_cast<int>(what.size())));
        // The stop button is heard, and the window painted, between two records.
        QCoreApplication::processEvents();
    }
    return !window_->wasCanceled();
}

void ProgressWindow::paintEveryStep(bool every)
{
    everyStepPainted = every;
}

} // namespace vlm
