#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/zona.h"
#include "masters/windows/name_code_browse.h"

namespace vlm::masters {

// The sales zones, and the zone pick list of every form that asks for a zone.
class BROWSEZONA final : public NameCodeBrowse {
    Q_OBJECT
public:
    BROWSEZONA();

    File<Zona> zones;
};

} // namespace vlm::masters
