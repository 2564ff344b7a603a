#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "concession/menus/windows/copy_children_window.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"

namespace vlm::concession {

// Replaces the dishes of the menu handed in with copies of another menu's.
class COPIAR_MENU final : public CopyChildrenWindow<Menu, Plato> {
    Q_OBJECT
public:
    COPIAR_MENU();
};

} // namespace vlm::concession
