#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "concession/attendance/windows/attendance_sheet.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/trabajad.h"

namespace vlm::concession {

// Every worker's attendance of one day (today at opening), in code order with each worker's name (blank
// for one gone from the file), where the day's meals are marked through the attendance form. The day is
// the window's own (D1).
class ASISTENCIA_FECHA final : public AttendanceSheet {
    Q_OBJECT
public:
    enum Control { Day = FirstControlName, DayCalendar, Sheet, List, Insert, Change, Delete, Close, Help };

    ASISTENCIA_FECHA();

    File<Asistenc> attendance;
    File<Trabajad> workers;

    Long LD_FECHA = 0;

protected:
    void setUp() override;

private:
    static constexpr Names names { Sheet, List, Insert, Change, Delete, Close, Help };
    static WindowLayout layout();
};

} // namespace vlm::concession
