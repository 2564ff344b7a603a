#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/preparac.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::concession {

inline constexpr const char* RecipesRightList = "Access|Agregar Preparacion|Cambiar Preparacion|Eliminar "
                                                "Preparacion|Agregar Ingrediente|Cambiar Ingrediente|Eliminar "
                                                "Ingrediente";

// The recipe book: the preparations above, the ingredient lines of the highlighted one below, each
// list with its form behind its buttons under a right of its own; Copiar replaces the highlighted
// recipe with a copy of another's and Eliminar Todo empties it (after asking), each all or nothing,
// both under the window's Access alone.
class BROWSEPREPARAC final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        Sheet = FirstControlName,
        Copy,
        Close,
        Preparations,
        AddPreparation,
        ChangePreparation,
        DeletePreparation,
        Help,
        Lines,
        AddLine,
        ChangeLine,
        DeleteLine,
        RemoveAll
    };

    BROWSEPREPARAC();

    File<Preparac> preparations;
    File<Componen> components;
    File<Ingredie> lines;
    File<Articulo> articles;
    File<Unidades> units;

protected:
    void refreshWindow() override;

private:
    static WindowLayout layout();
    Long highlightedPreparation();
    void copyRecipe();
    void removeAll();
    void readAgain();
};

} // namespace vlm::concession
