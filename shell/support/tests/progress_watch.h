#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QProgressDialog>
#include <QTimer>
#include <functional>

namespace vlm::test {

// Watches, from the event loop a running pass turns, for the progress window of a process window;
// notes what it showed and, when told to, presses its "Detener" as soon as it shows, or once it shows
// `stopAt` (a pass stopped midway), or once what it says is far enough for `stopWhen` (a pass stopped
// deep into a large firm, whose window shows only some of the steps it passes).
class ProgressWatch final : public QObject {
public:
    using StopWhen = std::function<bool(const QString& label)>;

    explicit ProgressWatch(bool stop, QString stopAt = {})
        : stop_(stop)
        , stopWhen_(
              [stopAt = std::move(stopAt)](const QString& label) { return stopAt.isEmpty() || label.contains(stopAt); })
    {
        look();
    }
    // `seeEachStep` waits for every step to be shown, as the first constructor does: right for a pass
    // of a few steps; a pass of thousands is seen as it goes, and waiting at each would make it take
    // thousands of times as long.
    ProgressWatch(StopWhen stopWhen, bool seeEachStep)
        : stop_(true)
        , seeEachStep_(seeEachStep)
        , stopWhen_(std::move(stopWhen))
    {
        look();
    }

    bool seen = false;
    QString title;
    QString label; // what it said last
    bool stopButton = false; // the window offered "Detener"
    bool stopped = false;

private:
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
                if (seeEachStep_)
                    letTheNextStepRepaint();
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

    // The window paints, and hears its button, only every few dozen milliseconds: waiting that long
    // here lets the pass's next step be seen, however quick the pass is.
    static void letTheNextStepRepaint()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 50) { }
    }

    bool stop_;
    bool seeEachStep_ = true;
    StopWhen stopWhen_;
};

} // namespace vlm::test
