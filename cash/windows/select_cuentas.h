#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/cuentas.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::cash {

// The account pick list: every account, whatever its type or state (the movement form refuses a
// summary account after the pick).
class SELECTCUENTAS final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Select, Sheet, Close };

    SELECTCUENTAS();

    File<Cuentas> accounts;

private:
    static WindowLayout layout();
};

} // namespace vlm::cash
