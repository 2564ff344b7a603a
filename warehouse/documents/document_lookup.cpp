/*
 * Looks a header up by type, series and number and returns its movement number, with the status
 * telling a failed read from a plain miss.
 */
#include "warehouse/documents/document_lookup.h"

namespace vlm::warehouse {

FoundDocument firstDocument(File<CabMov>& cab, std::string_view doccod, Long serie, Long numero)
{
    FoundDocument found;
    cab.clear();
    cab.rec.DOCCOD = doccod;
    cab.rec.SERIE = serie;
    cab.rec.NUMERO = numero;
    const Status s = cab.get("KeyDocumento");
    if (s)
        found.nromov = cab.rec.NROMOV;
    else if (s.code != ErrorCode::KeyNotFound)
        found.status = s;
    return found;
}

} // namespace vlm::warehouse
