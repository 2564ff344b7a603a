/*
 * Adds the suppliers, payment terms, document types and currencies that a purchase header refers
 * to, and returns false if any record could not be written.
 */
#include "purchases/tests/support/purchase_header_masters.h"

#include "dictionary/engine/file.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/document.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/tipocomp.h"

#include <string>

namespace vlm::test {

namespace {

// Opens the file anew for each record and lets the caller fill it in place; a failed open returns
// before fill is called.
template <class R, class Fill> bool add(Fill fill)
{
    File<R> file;
    if (!file.open())
        return false;
    fill(file.rec);
    return static_cast<bool>(file.add());
}

} // namespace

bool addPurchaseHeaderMasters()
{
    bool added = true;
    // Once one add fails, the && skips all later ones.
    for (Long code : { 1, 2 })
        added = added && add<Contacto>([code](Contacto& r) {
            r.CONCOD = code;
            r.CONRAZ = code == 1 ? "PROVEEDOR UNO" : "CONTACTO DOS";
            // Contact 1 points to condition 3, added below; contact 2 has 0, which matches none of
            // them.
            r.CODCOM = code == 1 ? 3 : 0;
        });
    for (Long code : { 2, 3 })
        added = added && add<TipoComp>([code](TipoComp& r) {
            r.CODCOM = code;
            r.DESCOM = "CONDICION " + std::to_string(code);
        });
    for (const char* code : { "FA", "BV" })
        added = added && add<Document>([code](Document& r) { r.DOCCOD = code; });
    for (const char* code : { "MN", "ME" })
        added = added && add<Moneda>([code](Moneda& r) {
            r.MONCOD = code;
            r.MONNOM = code;
            r.MONSIM = std::string(code) == "MN" ? "S/." : "US$";
        });
    return added;
}

} // namespace vlm::test
