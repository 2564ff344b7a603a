/*
 * Fills the key fields on a cleared header and lets readIssued choose the document; on success
 * `cab` holds the header it found.
 */
#include "sales/documents/issued_lookup.h"

#include "dictionary/legal_number.h"

namespace vlm::sales {

std::optional<Long> findIssued(File<CabMov>& cab, Long tracod, std::string_view doccod, Long serie, Long numero)
{
    cab.clear();
    cab.rec.TRACOD = tracod;
    cab.rec.DOCCOD = doccod;
    cab.rec.SERIE = serie;
    cab.rec.NUMERO = numero;
    if (!readIssued(cab, true))
        return std::nullopt;
    return cab.rec.NROMOV;
}

} // namespace vlm::sales
