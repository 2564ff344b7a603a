#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/caja.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::cash {

// The cash boxes, and the box pick list of the cash windows. Boxes are only renamed here: the box form
// refuses to add or delete one.
class BROWSECAJA final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Select, Insert, Change, Delete, Sheet, Close };
    enum Sort { ByCode = 1, ByName };

    BROWSECAJA();

    File<Caja> boxes;

private:
    static WindowLayout layout();
};

} // namespace vlm::cash
