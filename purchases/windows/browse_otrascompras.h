#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/tipocomp.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::purchases {

// The other purchases (typed by their amounts, without lines) entered from a date on, newest first;
// its buttons add, change and delete one through UPDATECABOTRAS_COMPRAS.
class BROWSEOTRASCOMPRAS final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { FromDate = FirstControlName, Sheet, Headers, AddHeader, ChangeHeader, DeleteHeader, Close, Help };

    BROWSEOTRASCOMPRAS();
    static WindowLayout layout();

    File<CabMov> cab;
    File<Contacto> con;
    File<Moneda> mon;
    File<TipoComp> tco;

    Long LD_FECHA = 0;

protected:
    void setUp() override;
};

} // namespace vlm::purchases
