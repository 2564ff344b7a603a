#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QObject>
#include <QProgressDialog>
#include <QTimer>

namespace vlm::test {

// Watches, from the event loop a running pass turns, for the progress window of a process window;
// notes what it showed and, when told to, presses its "Detener" as soon as it shows.
class ProgressWatch final : public QObject {
public:
    explicit ProgressWatch(bool stop) : stop_(stop) { look(); }

    bool seen = false;
    QString title;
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
                for (QAbstractButton* button : shown->findChildren<QAbstractButton*>())
                    if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("Detener")) {
                        stopButton = true;
                        if (stop_) {
                            button->click();
                            stopped = true;
                        }
                    }
                return;
            }
            look();
        });
    }

    bool stop_;
};

} // namespace vlm::test
