#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::accounts {

// Reminds the user of every account still open, payables and receivables apart, earliest due first,
// with what each side still owes in soles and in dollars. Reads only.
class AVISOS_CTACTE final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        PayablesSheet = FirstControlName,
        Payables,
        PayablesSoles,
        ReceivablesSheet,
        Receivables,
        PayablesDollars,
        ReceivablesSoles,
        ReceivablesDollars,
    };

    AVISOS_CTACTE();

    File<CCtaCte> payables;
    File<CCtaCte> receivables;
    File<Contacto> suppliers;
    File<Contacto> clients;

protected:
    void refreshWindow() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static WindowLayout layout();
    void sumTotals();

    File<CCtaCte> walk_;
    bool summed_ = false;
    Real LD_PAGSOL = 0;
    Real LD_PAGDOL = 0;
    Real LD_COBSOL = 0;
    Real LD_COBDOL = 0;
};

} // namespace vlm::accounts
