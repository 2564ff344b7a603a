#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "dictionary/std_date.h"

#include <functional>

class QLabel;
class QTimer;

namespace vlm {

// The weekday, date and time in the frame's status bar, written again each second so that the date
// turns at midnight with the next tick.
class FrameClock : public QObject {
    Q_OBJECT
public:
    struct Moment {
        StdDate date = 0;
        StdTime time = 0;
    };
    using Source = std::function<Moment()>;

    static constexpr int TickMilliseconds = 1000;

    // Writes into the two labels (not owned); `now` gives the station's clock unless a test gives
    // another.
    FrameClock(QLabel* date, QLabel* time, QObject* parent, Source now = {});

    // Writes both zones at once, as each tick does.
    void write();
    const QTimer* timer() const { return timer_; }

    // "jueves, 1 de enero de 1801": the weekday, then the long date with the month's name.
    static QString dateText(StdDate date);
    // "3:05:07PM".
    static QString timeText(StdTime time);

private:
    QPointer<QLabel> date_;
    QPointer<QLabel> time_;
    QTimer* timer_;
    Source now_;
};

} // namespace vlm
