#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "concession/attendance/windows/attendance_sheet.h"
#include "dictionary/fixed_string.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/trabajad.h"

namespace vlm::concession {

// One worker's attendance over a range of days (today at opening), where his meals are marked day by
// day through the attendance form. Empty until a worker is chosen, by his code or from the workers'
// pick list; the worker and dates are the window's own (D1).
class ASISTENCIA_TRABAJADOR final : public AttendanceSheet {
    Q_OBJECT
public:
    enum Control {
        PickWorker = FirstControlName,
        WorkerEntry,
        WorkerName,
        From,
        FromCalendar,
        To,
        ToCalendar,
        Sheet,
        List,
        Insert,
        Change,
        Delete,
        Close,
        Help
    };

    ASISTENCIA_TRABAJADOR();

    File<Asistenc> attendance;
    File<Trabajad> workers;

    Long LD_TRACOD = 0;
    Long LD_DESDE = 0;
    Long LD_HASTA = 0;
    String<50> LD_NOMBRES;

protected:
    void setUp() override;
    void refreshWindow() override;

private:
    static constexpr Names names { Sheet, List, Insert, Change, Delete, Close, Help };
    static WindowLayout layout();
    void workerTyped();
    bool pickWorker();
};

} // namespace vlm::concession
