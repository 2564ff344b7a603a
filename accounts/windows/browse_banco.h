#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/banco.h"
#include "masters/windows/name_code_browse.h"

namespace vlm::accounts {

// The banks, kept from the bank pick list of the collection and cheque windows: it has no menu entry.
class BROWSEBANCO final : public masters::NameCodeBrowse {
    Q_OBJECT
public:
    BROWSEBANCO();

    File<Banco> banks;
};

} // namespace vlm::accounts
