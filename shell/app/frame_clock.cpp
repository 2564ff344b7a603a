#include "shell/app/frame_clock.h"

#include <QDate>
#include <QLabel>
#include <QTimer>

#include "shell/app/spanish_language.h"

#include <algorithm>
#include <utility>

namespace vlm {

namespace {

FrameClock::Moment stationNow()
{
    return { today(), clockNow() };
}

} // namespace

FrameClock::FrameClock(QLabel* date, QLabel* time, QObject* parent, Source now)
    : QObject(parent)
    , date_(date)
    , time_(time)
    , timer_(new QTimer(this))
    , now_(now ? std::move(now) : Source(stationNow))
{
    timer_->setInterval(TickMilliseconds);
    connect(timer_, &QTimer::timeout, this, &FrameClock::write);
    timer_->start();
}

void FrameClock::write()
{
    const Moment now = now_();
    if (date_)
        date_->setText(dateText(now.date));
    if (time_)
        time_->setText(timeText(now.time));
}

// The firm reads its dates in Spanish: the weekday, then the day, the month's name and the year.
QString FrameClock::dateText(StdDate date)
{
    const auto ymd = fromStdDate(date);
    const QDate day(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
        static_cast<int>(static_cast<unsigned>(ymd.day())));
    return peruvianSpanish().toString(day, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
}

// The clock reads as a Peruvian reads the time: on the twelve-hour dial, with "a. m." or "p. m." apart
// from the figures.
QString FrameClock::timeText(StdTime time)
{
    const int seconds = std::max(time - 1, 0) / 100;
    const int hours = seconds / 3600 % 24;
    const int dial = hours % 12 == 0 ? 12 : hours % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(dial)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(hours < 12 ? QStringLiteral("a. m.") : QStringLiteral("p. m."));
}

} // namespace vlm
