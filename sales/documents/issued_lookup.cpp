#include "sales/documents/issued_lookup.h"

namespace vlm::sales {

std::optional<Long> findIssued(File<CabMov>& cab, Long tracod, std::string_view doccod, Long serie, Long numero)
{
    cab.clear();
    cab.rec.TRACOD = tracod;
    cab.rec.DOCCOD = doccod;
    cab.rec.SERIE = serie;
    cab.rec.NUMERO = numero;
    if (!cab.get("KeyTransaccion_Documento"))
        return std::nullopt;
    return cab.rec.NROMOV;
}

} // namespace vlm::sales
