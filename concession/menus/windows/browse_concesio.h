#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/concesio.h"
#include "masters/windows/name_code_browse.h"

namespace vlm::concession {

// The concessionaires the menus are planned for, kept through their form; also the concessionaire pick
// list of the menu form and of the menu and kitchen-order windows, which opens at the top of its first
// order whatever code the caller holds.
class BROWSECONCESIO final : public masters::NameCodeBrowse {
    Q_OBJECT
public:
    BROWSECONCESIO();

    File<Concesio> concessionaires;
};

} // namespace vlm::concession
