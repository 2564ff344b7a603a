#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/detped.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/unidades.h"
#include "shell/support/form/update_form.h"

namespace vlm::concession {

// One line of an extra kitchen order: an article, a quantity taken as typed and a unit, any unit of the
// file (the pick list offers the article's own). The line carries its article's product line, so that
// an order's lines run by line, and the factor of its unit to the article's base unit, 0 when the
// article has no such unit; both are taken again whenever the article or the unit is accepted, so a
// line written always holds those of its final article and unit. After each line it adds the form
// stays open for the next one.
class UPDATEDETPED final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Order,
        ArticlePick,
        Article,
        ArticleName,
        Quantity,
        UnitPick,
        Unit,
        UnitName
    };

    UPDATEDETPED();

    File<DetPed> lines;
    File<Articulo> articles;
    File<Unidades> units;
    File<Equivale> equivalences;

protected:
    bool admitsRequest() override;
    bool checkEntry(int control) override;

private:
    static WindowLayout layout();
    void takeArticleLine();
    void takeUnitFactor();
};

} // namespace vlm::concession
