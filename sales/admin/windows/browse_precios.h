#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/unidades.h"
#include "masters/windows/highlighted_row_follower.h"
#include "shell/support/browse/browse_procedure.h"

#include <filesystem>

namespace vlm::sales {

// The price list: the selling price of each article in each unit, by name, line, unit or currency,
// with its spreadsheet table and its printed list in two columns.
class BROWSEPRECIOS final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        List = FirstControlName,
        Insert,
        Change,
        Delete,
        Print,
        Export,
        Sheet,
        PickLine,
        PickUnit,
        PickCurrency,
        Close
    };
    enum Sort { ByArticle = 1, ByLine, ByUnit, ByCurrency };

    BROWSEPRECIOS();

    // Where the spreadsheet table is written.
    static std::filesystem::path tablePath();

    File<Precios> prices;
    File<Unidades> units;
    File<Moneda> currencies;
    File<Articulo> articles;
    File<Linea> lines;

protected:
    void refreshWindow() override;

private:
    static WindowLayout layout();
    void exportList();
    void printList();

    // A tab entered opens on the line, unit or currency of the row highlighted last.
    masters::HighlightedRowFollower follower_ { *this };
};

} // namespace vlm::sales
