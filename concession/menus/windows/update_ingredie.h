#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/articulo.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/preparac.h"
#include "dictionary/records/unidades.h"
#include "shell/support/form/update_form.h"

namespace vlm::concession {

// One line of a recipe: an article and what one ration uses of it, in a unit of the cook's choosing
// (tied neither to the article's own unit nor to its equivalences), and a note. After each line it
// adds it stays open for the next one. The quantity is taken as typed, zero and negative included;
// the total a menu calculation left in a line is kept on a change and starts at 0 on a new one.
class UPDATEINGREDIE final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Preparation,
        PreparationName,
        ArticlePick,
        Article,
        ArticleName,
        Quantity,
        UnitPick,
        Unit,
        UnitName,
        Note
    };

    UPDATEINGREDIE();

    File<Ingredie> lines;
    File<Preparac> preparations;
    File<Articulo> articles;
    File<Unidades> units;

protected:
    bool admitsRequest() override;
    void primeFields() override;

private:
    static WindowLayout layout();
};

} // namespace vlm::concession
