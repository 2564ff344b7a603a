#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "shell/support/query/query_window.h"

#include <string>

namespace vlm::sales {

// Sends the month's boletas and facturas not sent before to PROFIT: the month's file is written, its
// documents marked as sent, and only then the user is told and the window closes. A failure is told,
// nothing is marked and the window stays. The month is the one of the day the window opened.
class WINVENTAS_PROFIT final : public QueryWindow {
    Q_OBJECT
public:
    enum Control {
        Reminder = FirstControlName,
        FromCalendar,
        FromEntry,
        ToCalendar,
        RegisterEntry,
        ToEntry,
        Export,
        Leave
    };

    WINVENTAS_PROFIT();

    Long from = 0;
    Long to = 0;
    Long LD_REGISTRO = 0;

    // The month's file as the firm names it (.\PROFIT\RV435MM.DBF).
    const std::string& fileName() const { return fileName_; }

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void exportMonth();

    std::string fileName_;
};

} // namespace vlm::sales
