#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/engine/file.h"
#include "dictionary/fixed_string.h"
#include "dictionary/records/vendedor.h"
#include "shell/support/query/query_window.h"

namespace vlm::sales {

// The commissions of a salesman over a range, reported (WINCOMISIONES) or paid and reported
// (WINPAGOCOMISIONES): the salesman with his name and pick list, the dates, the filter ("TODAS" hides
// the balance allowed and sets it to 0) and the balance still owed that counts as paid. The window
// stays open after its report.
class CommissionWindow : public QueryWindow {
    Q_OBJECT
public:
    enum Control {
        SalesmanEntry = FirstControlName,
        PickSalesman,
        SalesmanName,
        FromCalendar,
        FromEntry,
        ToCalendar,
        ToEntry,
        Mode,
        BalancePrompt,
        Balance,
        Run,
        Leave
    };

    Long LD_VENCOD = 0;
    String<60> LD_VENNOM;
    Long from = 0;
    Long to = 0;
    String<10> LD_MODO;
    Real LD_SALDO = 0;

protected:
    // `paying`: the payment window, which asks first and marks what it reports.
    CommissionWindow(std::string name, const char* rights, bool paying);
    void setUp() override;

private:
    static WindowLayout layout(bool paying);
    void modeChosen();
    void run();
    static void tellLeftUnpaid(const std::vector<std::string>& leftUnpaid);

    bool paying_;
    File<Vendedor> salesmen_;
};

class WINCOMISIONES final : public CommissionWindow {
    Q_OBJECT
public:
    WINCOMISIONES();
};

class WINPAGOCOMISIONES final : public CommissionWindow {
    Q_OBJECT
public:
    WINPAGOCOMISIONES();
};

} // namespace vlm::sales
