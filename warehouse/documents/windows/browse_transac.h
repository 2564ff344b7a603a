#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/transac.h"
#include "masters/windows/name_code_browse.h"

namespace vlm::warehouse {

// Every stock transaction type, of both directions, with its position on the continuous form. Each of
// its six buttons answers to a right of its own.
class BROWSETRANSAC final : public masters::NameCodeBrowse {
    Q_OBJECT
public:
    BROWSETRANSAC();

    File<Transac> types;
};

} // namespace vlm::warehouse
