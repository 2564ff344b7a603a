#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QWidget>

#include "dictionary/records/articulo.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::masters {

// The article list, and the article pick list of every library: exempt articles in red, and tabs that
// narrow the list to the line or the stock unit of the article highlighted before.
class BROWSEARTICULO final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Insert, Change, Delete, Select, Sheet, PickLine, PickUnit, Close };
    enum Sort { ByName = 1, ByCode, BySupplier, ByLine, ByUnit, ByLocation };

    BROWSEARTICULO();

    File<Articulo> articles;
    File<Linea> lines;
    File<Unidades> units;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
