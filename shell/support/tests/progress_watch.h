#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QProgressDialog>
#include <QTimer>

namespace vlm::test {

// Watches, from the event loop a running pass turns, for the progress window of a process window;
// notes what it showed and, when told to, presses its "Detener" as soon as it shows, or once it shows
// `stopAt` (a pass stopped midway).
class ProgressWatch final : public QObject {
public:
    explicit ProgressWatch(bool stop, QString stopAt = {}) : stop_(stop), stopAt_(std::move(stopAt)) { look(); }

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
                if (button && stop_ && (stopAt_.isEmpty() || label.contains(stopAt_))) {
                    button->click();
                    stopped = true;
                }
                if (stopped || !stop_ || !button)
                    return;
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
    QString stopAt_;
};

} // namespace vlm::test
