#include "shell/app/frame_clock.h"

#include "dictionary/picture.h"

#include <QLabel>
#include <QTimer>

#include <array>
#include <string_view>
#include <utility>

namespace vlm {

namespace {

// Day 0 of the standard date is a Sunday, so the remainder by 7 is the weekday. The names are the
// runtime's English ones, like the month names of the long date beside them.
constexpr std::array<std::string_view, 7> dayNames
    = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string_view dayName(StdDate date)
{
    int day = date % 7;
    if (day < 0)
        day += 7;
    return dayNames[static_cast<std::size_t>(day)];
}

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

QString FrameClock::dateText(StdDate date)
{
    const std::string_view day = dayName(date);
    return QString::fromLatin1(day.data(), static_cast<qsizetype>(day.size())) + QStringLiteral(", ")
        + formatted("@d4", date);
}

QString FrameClock::timeText(StdTime time)
{
    return formatted("@t6", time);
}

} // namespace vlm
