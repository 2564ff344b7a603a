#pragma once

#include "accounts/windows/account_report_window.h"

namespace vlm::accounts {

// The cheques received from clients still held on a date, among those received in a date range.
class WINCARTERA final : public AccountReportWindow {
    Q_OBJECT
public:
    enum Control { DateCalendar = FirstControlName, Date, FromCalendar, From, ToCalendar, To, Print, Leave };

    WINCARTERA();

    Long LD_FECHA = 0;
    Long LD_DESDE = 0;
    Long LD_HASTA = 0;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void print();
};

// Each collection of receivables in a date range with the state of its account before and after it,
// what was collected in cash and in cheques, and when the cheques' money becomes available.
class WINDISPONIBILIDAD final : public AccountReportWindow {
    Q_OBJECT
public:
    enum Control { FromCalendar = FirstControlName, From, ToCalendar, To, Print, Leave };

    WINDISPONIBILIDAD();

    Long LD_DESDE = 0;
    Long LD_HASTA = 0;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void print();
};

} // namespace vlm::accounts
