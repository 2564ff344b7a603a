#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::masters {

// The article query: every article once per warehouse it has a stock record in (once, warehouse 0,
// when it has none), and for the highlighted one its suppliers' last purchases and sales per unit, its
// prices and its units with that row's stock split over them. Called to select, it answers the row
// chosen as an ArticleChoice; with no row it still answers, with everything blank.
//
// The list reads units through a unit buffer of its own, so the Unidad tab lists the unit it was given
// (the highlighted article's when the tab is entered, or the one picked with Unidades) whatever the
// panes show. The panes share one handle of each file two of them read (the units, and the article's
// unit rows, listed in their pane and looked up for the catalogue's last sales): each pane reads a
// row's lookups as it shows the row, and nothing of the window reads a pane's buffers after that
// but through a button, which reads every list's highlighted rows again first.
class BROWSEARTICULO_GENERAL final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        List = FirstControlName,
        Sheet,
        PickLine,
        PickUnit,
        CataloguePane,
        PricesPane,
        UnitsPane,
        Select,
        Close,
        Delete,
        Help,
        Split,
    };
    enum Sort { ByName = 1, ByCode, BySupplier, ByLine, ByUnit, ByLocation };

    BROWSEARTICULO_GENERAL();

    File<Articulo> articles;
    File<KrdexRes> balances;
    File<Linea> lines;
    File<Unidades> units;

    File<Catalogo> catalogue;
    File<Contacto> suppliers;
    File<Precios> prices;
    File<Moneda> currencies;
    File<Equivale> equivalences;
    File<Unidades> paneUnits;

protected:
    void refreshWindow() override;

private:
    static WindowLayout layout();
    void declareArticleList();
    void declarePanes();
    void splitStock();
    void readAgain();

    File<Equivale> splits_; // the split writes through a handle of its own, leaving the pane's reading alone
};

} // namespace vlm::masters
