#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
// clang-format on

#include "shell/support/procedure.h"
#include "shell/support/procedure_registry.h"

#include <string>

namespace vlm::test {

// Starts a procedure registered under `name` in the frame as the menu does; its window, or nullptr when
// it did not open.
inline Procedure* startNamed(const std::string& name, QMainWindow& frame)
{
    if (!ProcedureRegistry::instance().start(name, &frame))
        return nullptr;
    auto* area = qobject_cast<QMdiArea*>(frame.centralWidget());
    return area && !area->subWindowList().isEmpty() ? area->subWindowList().back()->findChild<Procedure*>() : nullptr;
}

} // namespace vlm::test
