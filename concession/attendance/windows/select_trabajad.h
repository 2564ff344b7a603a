#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/trabajad.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::concession {

// The worker pick list of the attendance sheet: every worker, active or not, by name, from the first.
// It asks for no rights: the sheet that calls it was reached through rights of its own.
class SELECTTRABAJAD final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { Sheet = FirstControlName, List, Select, Close, Help };

    SELECTTRABAJAD();

    File<Trabajad> workers;

private:
    static WindowLayout layout();
};

} // namespace vlm::concession
