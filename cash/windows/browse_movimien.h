#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "cash/windows/cash_parameters.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/records/movimien.h"
#include "dictionary/records/saldocja.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::cash {

// Where each day's cash is entered: the movements of one box in one currency over a range of dates,
// with the box's running balance of today in that currency. It opens only once today has a rate.
// The box, currency, dates and balance are the window's own (D1), and the form gets the box and the
// currency with the record it is handed.
class BROWSEMOVIMIEN final : public BrowseProcedure, public CashParameters {
    Q_OBJECT
public:
    enum Control {
        PickBox = FirstControlName,
        BoxEntry,
        BoxName,
        Currency,
        From,
        To,
        Balance,
        Sheet,
        List,
        Insert,
        Change,
        Delete,
        Close,
        Help
    };

    BROWSEMOVIMIEN();

    File<Movimien> movements;
    File<Cuentas> accounts;
    File<Caja> boxes;
    File<SaldoCja> balances;

    Real Gd_Saldo_Actual = 0;

protected:
    void setUp() override;
    bool admitsRequest() override;
    void refreshWindow() override;

private:
    static WindowLayout layout();
    bool listed() const;
    void boxTyped();
    void pickBox();
    bool boxExists();
    void selectionChanged();
};

} // namespace vlm::cash
