#pragma once

#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm {

// Every account header with the payments of the highlighted one, to mend by hand: what is typed is
// written as it stands and no balance is kept here (the balance rebuild recomputes them). The paid
// mark of a header is set or cleared with one button.
class CONSULTACTACTE final : public BrowseProcedure {
public:
    enum Control {
        Headers = FirstControlName,
        Exit,
        AddHeader,
        ChangeHeader,
        DeleteHeader,
        Payments,
        AddPayment,
        ChangePayment,
        DeletePayment,
        Sheet,
        Paid
    };

    CONSULTACTACTE();
    static WindowLayout layout();

    File<CCtaCte> ccc;
    File<Contacto> con;
    File<DCtaCte> dcc;

private:
    void togglePaidMark();
};

} // namespace vlm
