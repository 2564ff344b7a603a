/*
 * Drops a calendar under an anchor widget and reports the day picked. open builds the popup,
 * places it at the anchor's lower left corner and gives the calendar the focus; a picked day then
 * runs through choose, which converts it, emits chosen and closes.
 */
#include "shell/support/calendar_popup.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

namespace vlm {

namespace {

QDate toQDate(StdDate date)
{
    const auto ymd = fromStdDate(date);
    return QDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
        static_cast<int>(static_cast<unsigned>(ymd.day())));
}

} // namespace

CalendarPopup::CalendarPopup(QWidget* anchor, StdDate start)
    : QFrame(anchor, Qt::Popup)
    , calendar_(new QCalendarWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(calendar_);
    calendar_->setGridVisible(true);
    // A start of 0 or less is no date to show, so today is selected instead.
    calendar_->setSelectedDate(toQDate(start > 0 ? start : today()));
    connect(calendar_, &QCalendarWidget::clicked, this, &CalendarPopup::choose);
    connect(calendar_, &QCalendarWidget::activated, this, &CalendarPopup::choose);
}

CalendarPopup* CalendarPopup::open(QWidget* anchor, StdDate start)
{
    auto* popup = new CalendarPopup(anchor, start);
    popup->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    popup->show();
    popup->calendar_->setFocus();
    return popup;
}

void CalendarPopup::choose(QDate date)
{
    // The signal goes out before close, because closing sets off the popup's deletion.
    emit chosen(toStdDate(date.year(), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())));
    close();
}

} // namespace vlm
