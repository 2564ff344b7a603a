#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "masters/windows/contact_kind_browse.h"

namespace vlm::masters {

// The providers, kept through the full provider form.
class BROWSEPROVEEDOR final : public ContactKindBrowse {
    Q_OBJECT
public:
    BROWSEPROVEEDOR();
};

} // namespace vlm::masters
