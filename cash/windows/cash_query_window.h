#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "cash/windows/cash_parameters.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/movimien.h"
#include "shell/support/query/query_window.h"

namespace vlm::cash {

// The kind of the cash report and export windows: a box with its name (the box list when the typed
// box does not exist), the currency, two dates, and a run button beside SALIR. The box, currency and
// dates are the window's own (D1); each opening starts on box 1 in soles.
class CashQueryWindow : public QueryWindow, public CashParameters {
    Q_OBJECT
public:
    enum Control { PickBox = FirstControlName, BoxEntry, BoxName, Currency, From, To, Run, Leave };

    File<Caja> boxes;
    File<Movimien> movements;

protected:
    CashQueryWindow(std::string name, QString title, QString runText, QString leaveText);

    bool prepareRecords() override;
    virtual void run() = 0;

private:
    static WindowLayout layout(QString title, QString runText, QString leaveText);
};

} // namespace vlm::cash
