#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "masters/windows/contact_kind_browse.h"

namespace vlm::masters {

// The clients, kept through the full client form.
class BROWSECLIENTE final : public ContactKindBrowse {
    Q_OBJECT
public:
    BROWSECLIENTE();
};

} // namespace vlm::masters
