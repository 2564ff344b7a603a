#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::masters {

// The units of measure, and the unit pick list of every library.
class BROWSEUNIDADES final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Select, Insert, Change, Delete, Sheet, Close };
    enum Sort { ByName = 1, ByCode };

    BROWSEUNIDADES();

    File<Unidades> units;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
