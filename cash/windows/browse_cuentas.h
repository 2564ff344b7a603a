#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/cuentas.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::cash {

// The cash accounts, kept through the account form and printed by code.
class BROWSECUENTAS final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Insert, Change, Delete, Sheet, Print, Close };
    enum Sort { ByCode = 1, ByName, ByType, ByState };

    BROWSECUENTAS();

    File<Cuentas> accounts;

private:
    static WindowLayout layout();
};

} // namespace vlm::cash
