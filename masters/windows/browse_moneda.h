#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/moneda.h"
#include "masters/windows/name_code_browse.h"

namespace vlm::masters {

// The currencies, and the currency pick list of the price, purchase, account, payment and cheque windows.
class BROWSEMONEDA final : public NameCodeBrowse {
    Q_OBJECT
public:
    BROWSEMONEDA();

    File<Moneda> currencies;
};

} // namespace vlm::masters
