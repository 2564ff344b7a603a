#pragma once

#include <QFrame>

#include "dictionary/std_date.h"

class QCalendarWidget;

namespace vlm {

// The calendar a date entry's "..." button drops down: a click on a day chooses it and closes the
// calendar; closing it any other way chooses nothing and leaves the entry as it was.
class CalendarPopup : public QFrame {
    Q_OBJECT
public:
    // Opens under `anchor` at `start` (today when 0) and deletes itself once closed.
    static CalendarPopup* open(QWidget* anchor, StdDate start);

    QCalendarWidget* calendar() const { return calendar_; }

signals:
    void chosen(vlm::StdDate date);

private:
    CalendarPopup(QWidget* anchor, StdDate start);
    void choose(QDate date);

    QCalendarWidget* calendar_;
};

} // namespace vlm
