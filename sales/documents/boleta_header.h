#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/venclien.h"

namespace vlm::sales {

// What a new boleta takes from the configuration.
struct BoletaSettings {
    Long venta = 0; // the sales transaction
    Long serie = 0;
    Long almacen = 0;
    Real igv = 0;

    static BoletaSettings configured();
};

// The boleta header a new boleta starts from, dated `day`, with the legal number peeked for its series.
void primeNewBoleta(CabMov& header, const BoletaSettings& settings, StdDate day, Long legalNumber);

// The contact a header names: the integer part of its code.
Long contactOf(const CabMov& header);

// Fills an empty sales condition from the client and an empty salesman from the client's salesman;
// codes already given stay.
void applyClientDefaults(File<Contacto>& con, File<VenClien>& links, CabMov& header);

} // namespace vlm::sales
