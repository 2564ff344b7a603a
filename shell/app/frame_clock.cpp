#include "shell/app/frame_clock.h"

#include "dictionary/picture.h"
#include "shell/app/spanish_language.h"

#include <QDate>
#include <QLabel>
#include <QTimer>

#include <utility>

namespace vlm {

namespace {

QString formatted(const char* picture, double value)
{
    return QString::fromStdString(Picture::parse(picture)->format(value));
}

FrameClock::Moment stationNow()
{
    return {today(), clockNow()};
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

QString FrameClock::timeText(StdTime time)
{
    return formatted("@t6", time);
}

} // namespace vlm
