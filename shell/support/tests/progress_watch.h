#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QObject>
#include <QProgressDialog>
#include <QTimer>

#include "shell/support/process/progress_window.h"

#include <functional>

namespace vlm::test {

// Watches, from the event loop a running pass turns, for the progress window of a process window;
// notes what it showed and, when told to, presses its "Detener" as soon as it shows, or once it shows
// `stopAt` (a pass stopped midway), or once what it says is far enough for `stopWhen` (a pass stopped
// deep into a large firm). While it watches, the window shows every step the pass tells, so where the
// stop comes does not hang on how quick the pass is.
class ProgressWatch final : public QObject {
public:
    using StopWhen = std::function<bool(const QString& label)>;

    explicit ProgressWatch(bool stop, QString stopAt = {})
        : ProgressWatch(stop,
            [stopAt = std::move(stopAt)](const QString& label) { return stopAt.isEmpty() || label.contains(stopAt); })
    {
    }
    explicit ProgressWatch(StopWhen stopWhen)
        : ProgressWatch(true, std::move(stopWhen))
    {
    }
    ~ProgressWatch() override { ProgressWindow::paintEveryStep(false); }
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;

    bool seen = false;
    QString title;
    QString label; // what it said last
    bool stopButton = false; // the window offered "Detener"
    bool stopped = false;

private:
    ProgressWatch(bool stop, StopWhen stopWhen)
        : stop_(stop)
        , stopWhen_(std::move(stopWhen))
    {
        ProgressWindow::paintEveryStep(true);
        look();
    }

    void look()
    {
        QTimer::singleShot(0, this, [this] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* shown = qobject_cast<QProgressDialog*>(top);
                if (!shown || !shown->isVisible() || shown->objectName() != QStringLiteral("progress"))
                    continue;
                seen = true;
                title = shown->windowTitle();
                label = shown->labelText();
                QAbstractButton* button = stopButtonOf(*shown);
                stopButton = button != nullptr;
                if (button && stop_ && stopWhen_(label)) {
                    button->click();
                    stopped = true;
                }
                if (stopped || !stop_ || !button)
                    return;
                break;
            }
            look();
        });
    }

    static QAbstractButton* stopButtonOf(QProgressDialog& shown)
    {
        for (QAbstractButton* button : shown.findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("Detener"))
                return button;
        return nullptr;
    }

    bool stop_;
    StopWhen stopWhen_;
};

} // namespace vlm::test
