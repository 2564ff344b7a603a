#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "concession/menus/windows/copy_children_window.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/preparac.h"

namespace vlm::concession {

// Replaces the recipe of the preparation handed in with a copy of another's.
class COPIAR_PREPARACION final : public CopyChildrenWindow<Preparac, Ingredie> {
    Q_OBJECT
public:
    COPIAR_PREPARACION();
};

} // namespace vlm::concession
