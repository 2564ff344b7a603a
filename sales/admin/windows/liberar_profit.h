#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/fixed_string.h"
#include "shell/support/query/query_window.h"

namespace vlm::sales {

// A supervisor's release of a PROFIT export a station stopped and will never finish, its machine lost
// for good: asked with the station's name and the run's date and time as the other stations' refusal
// words them, and asked again before anything is done. Its documents go with the next export; the lost
// station's file must never be taken into PROFIT, and the closing message says so.
class LIBERAR_PROFIT final : public QueryWindow {
    Q_OBJECT
public:
    enum Control { StationEntry = FirstControlName, DayEntry, TimeEntry, Release, Leave };

    LIBERAR_PROFIT();

    String<60> LD_ESTACION;
    Long LD_FECHA = 0;
    Long LD_HORA = 0;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void release();
};

} // namespace vlm::sales
