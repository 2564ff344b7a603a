#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/cabped.h"
#include "dictionary/records/detped.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::concession {

inline constexpr const char* ExtraOrdersRightList
    = "Access|Agregar Cab|Cambiar Cab|Eliminar Cab|Agregar Det|Cambiar Det|Eliminar Det";

// The extra kitchen orders, newest first, with the lines of the highlighted one below by product line
// and article; each list's buttons call its form under a right of its own. Imprimir prints the
// highlighted order under the window's Access alone.
class BROWSECABPED final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control {
        Orders = FirstControlName,
        AddOrder,
        ChangeOrder,
        DeleteOrder,
        Print,
        Close,
        Help,
        Lines,
        AddLine,
        ChangeLine,
        DeleteLine
    };

    BROWSECABPED();

    File<CabPed> orders;
    File<DetPed> lines;
    File<Articulo> articles;
    File<Unidades> units;

protected:
    void refreshWindow() override;

private:
    static WindowLayout layout();
    void printOrder();
};

} // namespace vlm::concession
