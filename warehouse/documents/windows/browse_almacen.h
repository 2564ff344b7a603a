#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/almacen.h"
#include "masters/windows/name_code_browse.h"

namespace vlm::warehouse {

// The firm's warehouses, and the warehouse pick list of every document header, stock query and report
// window: it opens at the first name whatever warehouse the caller had.
class BROWSEALMACEN final : public masters::NameCodeBrowse {
    Q_OBJECT
public:
    BROWSEALMACEN();

    File<Almacen> warehouses;
};

} // namespace vlm::warehouse
