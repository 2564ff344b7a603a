#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/trabajad.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::concession {

// Every worker of the mining site, active or not, by name, by type or by code, kept through the worker
// form; the worker pick list when called to select.
class BROWSETRABAJAD final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Select, Insert, Change, Delete, Sheet, Close, Help };

    BROWSETRABAJAD();

    File<Trabajad> workers;

private:
    static WindowLayout layout();
};

} // namespace vlm::concession
