#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/linea.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::masters {

// The product lines, and the line pick list of the article windows and of the query windows.
class BROWSELINEA final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Insert, Change, Delete, Select, Sheet, Print, Close };
    enum Sort { ByName = 1, ByCode };

    BROWSELINEA();

    File<Linea> lines;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
