#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm::warehouse {

// One remission guide of the configured guide series, found by its legal number, with its lines and
// their total; nothing in it can be changed. The lists read the movement files limited to the guide
// found, so that no other window's work files are touched. A number that finds nothing leaves the
// lists as they were.
class CONSULTAR_GUIAS final : public BrowseProcedure {
    Q_OBJECT
public:
    enum Control { Number = FirstControlName, Search, Close, Headers, Lines, LinesTotal };

    CONSULTAR_GUIAS();
    static WindowLayout layout();

    File<Articulo> art;
    File<CabMov> cab;
    File<Contacto> con;
    File<DetMov> det;
    File<Transac> tra;
    File<Unidades> uni;

    Long LD_SERIE = 0;
    Long LD_NUMERO = 0;
    Real LD_TOTAL = 0;

protected:
    void setUp() override;

private:
    void search();

    File<CabMov> found_; // the search's own reading, apart from the list's buffer
    File<DetMov> summed_;
    Long shown_ = 0; // the movement of the guide shown; 0 before the first search finds one
};

} // namespace vlm::warehouse
