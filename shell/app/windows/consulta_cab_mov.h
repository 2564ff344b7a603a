#pragma once

#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "shell/support/browse/browse_procedure.h"

namespace vlm {

// Every movement header of every kind with the lines of the highlighted one, to mend either by hand:
// what is typed is written as it stands, with nothing recomputed.
class CONSULTACABMOV final : public BrowseProcedure {
public:
    enum Control {
        Headers = FirstControlName,
        AddHeader,
        ChangeHeader,
        DeleteHeader,
        Lines,
        InsertLine,
        ChangeLine,
        DeleteLine,
        Sheet
    };

    CONSULTACABMOV();
    static WindowLayout layout();

    File<Articulo> art;
    File<CabMov> cab;
    File<Contacto> con;
    File<DetMov> det;
    File<Moneda> mon;
    File<TipoComp> tco;
    File<Transac> tra;
    File<Unidades> uni;
};

} // namespace vlm
