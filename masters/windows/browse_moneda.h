#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/moneda.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::masters {

// The currencies, and the currency pick list of the price, purchase, account, payment and cheque windows.
class BROWSEMONEDA final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = 1, Insert, Change, Delete, Select, Sheet, NameTab, CodeTab, Close, Help };

    BROWSEMONEDA();

    File<Moneda> currencies;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
