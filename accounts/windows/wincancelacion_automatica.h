#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "accounts/settlement.h"
#include "dictionary/records/banco.h"
#include "shell/support/procedure.h"

namespace vlm::accounts {

// The data every line of an automatic settlement carries: the deposit's date, the cash receipt, the
// bank and the financial charges. It opens with what was typed last in this run of the program, also
// when that was cancelled, and answers completed with the data once the receipt, the bank and the
// date are given. It writes no file.
class WINCANCELACION_AUTOMATICA final : public Procedure {
    Q_OBJECT
public:
    enum Control {
        Date = FirstControlName,
        DateCalendar,
        Receipt,
        Bank,
        BankPick,
        BankName,
        Charges,
        Ok,
        Cancel,
    };

    WINCANCELACION_AUTOMATICA();
    static WindowLayout layout();

    // What the dialog last held in this run of the program; it copies it when it opens.
    static SettlementData& lastTyped();

    File<Banco> banks;

protected:
    void setUp() override;
    void refreshWindow() override;
    bool closingWindow() override;
    int firstFocus() const override { return controls().number(Date); }

private:
    void bankAccepted();
    bool pickBank();
    void confirm();
    void accept();
    void refuse(const char* caption, const char* text, int focus);

    Long GD_FECHA = 0;
    Long GD_NROCJA = 0;
    Long GD_CODBAN = 0;
    Real GD_GASFIN = 0;
};

} // namespace vlm::accounts
