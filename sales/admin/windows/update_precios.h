#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/unidades.h"
#include "shell/support/form/update_form.h"

namespace vlm::sales {

// One price of an article in one unit. An insert stays open for the next price; the article chosen
// gives the row its line, and so its key.
class UPDATEPRECIOS final : public UpdateForm {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Article,
        ArticlePick,
        Unit,
        UnitPick,
        Currency,
        CurrencyPick,
        Price,
        Prints,
        Marked
    };

    UPDATEPRECIOS();

    File<Precios> prices;
    File<Articulo> articles;
    File<Linea> lines;
    File<Unidades> units;
    File<Moneda> currencies;

protected:
    void primeFields() override;
    void windowOpened() override;
    bool checkEntry(int control) override;

private:
    static WindowLayout layout();
};

} // namespace vlm::sales
