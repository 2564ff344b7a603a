/*
 * Settles under which number a sale document may leave, and words the notice for those held back.
 * The register's paper comes first; without one, the header passes unchanged only when
 * numberTypedFromPaper accepts it.
 */
#include "sales/admin/own_numbers.h"

#include "dictionary/engine/nocase_collation.h"
#include "dictionary/fixed_string.h"
#include "dictionary/legal_number.h"

namespace vlm::sales {

namespace {

// Notes are printed here like boletas and facturas; an other sale records paper printed elsewhere.
bool numberTypedFromPaper(const CabMov& header)
{
    const std::string_view code = clip(header.DOCCOD.view());
    return clip(header.TIPMOV.view()).empty() && compareNoCase(code, "NC") != 0 && compareNoCase(code, "ND") != 0;
}

} // namespace

std::optional<CabMov> asItsPaperCarries(File<NroLegal>& taken, const CabMov& header, Status& status)
{
    const std::optional<NroLegal> paper = paperOf(taken, header, status);
    if (!paper)
        return status && numberTypedFromPaper(header) ? std::optional<CabMov>(header) : std::nullopt;
    CabMov carried = header;
    carried.DOCCOD = paper->DOCCOD.view();
    carried.SERIE = paper->SERIE;
    carried.NUMERO = paper->NUMERO;
    return carried;
}

std::string unprintedLeftOut(std::size_t count)
{
    if (count == 0)
        return {};
    return std::to_string(count) + " documentos sin imprimir no se exportaron";
}

std::string withUnprintedLeftOut(std::size_t count, const std::string& note)
{
    const std::string leftOut = unprintedLeftOut(count);
    // The bar goes in only between two texts: with a count of 0 the note comes back alone.
    return leftOut.empty() || note.empty() ? leftOut + note : leftOut + "|" + note;
}

} // namespace vlm::sales
