#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::purchases {

// The supplier catalogue, with each row's supplier, article, unit and last sale, by article, by line,
// by supplier or by unit. The Proveedor and Unidad tabs open on the supplier and unit of the row
// highlighted when they are chosen; the Linea tab lists the line picked with its button, none until
// then. Rows are only deleted here: the purchases write them.
class BROWSECATALOGO final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { List = FirstControlName, Sheet, Insert, Change, Delete, PickLine, PickSupplier, PickUnit, Close };
    enum Sort { ByArticle = 1, ByLine, BySupplier, ByUnit };

    BROWSECATALOGO();

    File<Catalogo> catalogue;
    File<Equivale> lastSales;
    File<Unidades> units;
    File<Articulo> articles;
    File<Contacto> suppliers;

protected:
    void setUp() override;
    void refreshWindow() override;

private:
    static WindowLayout layout();
    // Calls a pick list handed the tab's range as a record and takes the code of the record chosen.
    template <class R, class Code> void pickRangeCode(std::string_view pickList, Code& range, Code R::*field);

    String<3> lineRange_;
    Long supplierRange_ = 0;
    Long unitRange_ = 0;
    int shownTab_ = 0;
};

} // namespace vlm::purchases
