#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/preparac.h"
#include "masters/windows/name_code_browse.h"

namespace vlm::concession {

// Every preparation, to pick the one whose recipe is copied.
class SELECTPREPARAC final : public masters::NameCodeBrowse {
    Q_OBJECT
public:
    SELECTPREPARAC();

    File<Preparac> preparations;
};

} // namespace vlm::concession
