#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/unidades.h"
#include "masters/stock_split.h"
#include "shell/support/browse/browse_procedure.h"

#include <vector>

namespace vlm::warehouse {

// What a stock window hands the units window: the article, its name and balance as the window shows
// them, and the counts its own split worked out.
struct ArticleSplit {
    Long article = 0;
    String<40> name;
    Real balance = 0;
    std::vector<StockSplit::UnitCount> units;
};

// "EQUIVALENCIAS": one article's units, largest factor first, each with the count the calling window's
// split gave it. The counts come with the call rather than from the unit rows, which another window's
// split (of another warehouse's balance) may have rewritten meanwhile; a unit the split did not count
// (added since, or above the largest factor) shows what its row holds.
class EQUIVALENCIAS final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { Name = FirstControlName, Balance, List, Leave };

    EQUIVALENCIAS();

    File<Equivale> equivalences;
    File<Articulo> articles;
    File<Unidades> units;

    String<40> LD_ARTNOM;
    Real LD_SALACT = 0;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    FieldValue stockShown() const;

    ArticleSplit split_;
};

} // namespace vlm::warehouse
