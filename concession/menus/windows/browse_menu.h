#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/preparac.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::concession {

inline constexpr const char* MenusRightList
    = "Access|Agregar Menu|Cambiar Menu|Eliminar Menu|Agregar Preparacion|Cambiar Preparacion|Eliminar "
      "Preparacion|Agregar Ingrediente|Cambiar Ingrediente|Eliminar Ingrediente";

// The daily menus: the menus above, the dishes of the highlighted menu, the recipe lines of the
// highlighted dish's preparation below, each list with its form behind its buttons under a right of
// its own. Calcular totals the recipe lines of the highlighted menu's dishes for their rations; Copiar
// replaces its dishes with another menu's; both need only the window's Access.
class BROWSEMENU final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        Menus = FirstControlName,
        AddMenu,
        ChangeMenu,
        DeleteMenu,
        Help,
        Close,
        Dishes,
        AddDish,
        Calculate,
        ChangeDish,
        DeleteDish,
        Copy,
        Lines,
        AddLine,
        ChangeLine,
        DeleteLine,
        Sheet
    };

    BROWSEMENU();

    File<Menu> menus;
    File<Concesio> concessionaires;
    File<Plato> dishes;
    File<Componen> components;
    File<Preparac> preparations;
    File<Ingredie> lines;
    File<Unidades> units;
    File<Articulo> articles;

protected:
    void refreshWindow() override;

private:
    static WindowLayout layout();
    Long highlightedMenu();
    void calculate();
    void copy();
    void readAgain();
};

} // namespace vlm::concession
