#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/asistenc.h"
#include "dictionary/records/trabajad.h"
#include "shell/support/form/update_form.h"

namespace vlm::concession {

// A worker's day on the attendance sheet: only his meals and where his lunch went change here. Rows
// come only from the month's generation and go only with its deletion, so adding or deleting one is
// refused with the standard warning, without opening the window; the worker and the day that identify
// the row are shown, never typed.
class UPDATEASISTENC final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Worker,
        WorkerName,
        Year,
        Month,
        Date,
        Day,
        Breakfast,
        Lunch,
        Destination,
        Dinner
    };

    UPDATEASISTENC();

    File<Asistenc> attendance;
    File<Trabajad> workers;

protected:
    bool admitsRequest() override;
    void refreshWindow() override;
    bool checkRecord() override;

private:
    static WindowLayout layout();
    bool workerOnFile();
};

} // namespace vlm::concession
