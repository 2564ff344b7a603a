#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include <QString>

#include "dictionary/records/articulo.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/unidades.h"
#include "shell/support/form/update_form.h"

namespace vlm::masters {

// The form of one unit of an article and its factor. The factor is stored as typed; the last-sale date
// and price and the scratch stock are carried as they were.
class UPDATEEQUIVALE final : public UpdateForm {
    Q_OBJECT
public:
    enum Control { ArticlePick = FirstControlName, Article, ArticleName, UnitPick, Unit, UnitName, Factor };

    UPDATEEQUIVALE();

    File<Equivale> equivalences;
    File<Articulo> articles;
    File<Unidades> units;

private:
    static WindowLayout layout();
};

} // namespace vlm::masters
