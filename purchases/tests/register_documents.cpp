/*
 * Fills the store in use with suppliers and purchase headers, some inside and some outside a
 * register of March 2024. A header starts in document(), takes its figures from amounts() and is
 * written by add(); addAll() changes single fields between those steps where a case needs it. The
 * store must be open and the test transaction codes in force before addAll() runs, because the
 * headers carry those codes.
 */
#include "register_documents.h"

#include "dictionary/engine/file.h"
#include "dictionary/records/contacto.h"

namespace vlm::test {

namespace {

// ASSERT_TRUE leaves only the function it stands in, so a failed write here is reported while
// addAll() carries on with the next record.
void supplier(Long code, const char* name, const char* ruc)
{
    File<Contacto> contacts;
    ASSERT_TRUE(contacts.open());
    contacts.rec.CONCOD = code;
    contacts.rec.CONTIPO = "PROVEEDOR";
    contacts.rec.CONRAZ = name;
    contacts.rec.CONRUC = ruc;
    ASSERT_TRUE(contacts.add());
}

// Works on its own copy, so the result of document() can be passed straight in and the returned
// header altered before it is added.
CabMov amounts(CabMov header, Real biog, Real bioe, Real igv, Real total)
{
    header.BIOG = biog;
    header.BIOE = bioe;
    header.IGV = igv;
    header.TOTAL = total;
    return header;
}

} // namespace

CabMov RegisterDocuments::document(Long nromov, StdDate entered, StdDate documentDate, const char* doccod,
    Long supplier, const char* moncod, Long tracod)
{
    CabMov cab;
    cab.NROMOV = nromov;
    cab.FECHA = entered;
    cab.FCHDOC = documentDate;
    cab.TRACOD = tracod;
    cab.CONCOD = supplier;
    cab.DOCCOD = doccod;
    cab.SERIE = 1;
    // The number follows from the movement, so a printed row can be traced back: movement 3
    // becomes 1003, which the report shows as 0001003.
    cab.NUMERO = 1000 + nromov;
    cab.MONCOD = moncod;
    cab.DOLVEN = 1;
    cab.ALMCOD = warehouses::Costing;
    cab.PIGV = 18;
    cab.TIPMOV = "INGRESO";
    cab.FLGANU = "NO";
    return cab;
}

void RegisterDocuments::add(const CabMov& header)
{
    File<CabMov> headers;
    ASSERT_TRUE(headers.open());
    headers.rec = header;
    ASSERT_TRUE(headers.add());
}

void RegisterDocuments::addAll()
{
    supplier(Pena, "FERRETERÍA PEÑA S.A.C.", "20123456789");
    supplier(Sur, "IMPORTADORA SUR E.I.R.L.", "20987654321");
    const auto day = [](unsigned d) { return toStdDate(2024, 3, d); };

    add(amounts(document(SolesFactura, day(6), day(5), "FA", Pena), 100, 0, 18, 118));
    // The tax of 17 is not 18 percent of the base. At 3.456 the report expects 345.60 and a tax of
    // 62.21, which is 345.60 x 0.18, where converting the 17 would give 58.75.
    CabMov dollars = amounts(document(DollarFactura, day(12), day(10), "FA", Sur, "ME"), 100, 0, 17, 117);
    dollars.DOLVEN = 3.456;
    dollars.CONCOD = Sur + 0.7; // a code held as a REAL: its integer part names the supplier
    add(dollars);
    add(amounts(document(CreditNote, day(15), day(15), "NC", Pena), 100, 0, 18, 118));
    CabMov annulled = amounts(document(AnnulledBoleta, day(21), day(20), "BV", Sur), 0, 0, 0, 59);
    annulled.FLGANU = "SI";
    add(annulled);
    add(amounts(document(WithoutDocumentDate, day(25), 0, "FA", Pena), 10, 0, 1.8, 11.8));
    // No supplier 99 is added, so this document is listed with a blank name and tax number.
    CabMov first = amounts(document(FirstOfMarch, day(2), day(1), "TK", 99), 20, 5, 3.6, 28.6);
    first.SERIE = 12;
    first.NUMERO = 7;
    add(first);
    add(amounts(document(LastOfMarch, day(31), day(31), "ND", Pena), 1, 0, 0.18, 1.18));

    // Never listed: outside the month, a sale, a stock entry of another transaction, and types no register
    // lists (a guide, a blank type and a one-letter type, which a search inside the list would take).
    add(amounts(document(20, toStdDate(2024, 2, 29), toStdDate(2024, 2, 29), "FA", Pena), 5, 0, 0.9, 5.9));
    add(amounts(document(21, toStdDate(2024, 4, 1), toStdDate(2024, 4, 1), "FA", Pena), 5, 0, 0.9, 5.9));
    add(amounts(document(22, day(10), day(10), "FA", Pena, "MN", codes::Venta), 7, 0, 1.26, 8.26));
    add(amounts(document(23, day(10), day(10), "FA", Pena, "MN", codes::Otra), 7, 0, 1.26, 8.26));
    add(amounts(document(24, day(10), day(10), "GR", Pena), 7, 0, 1.26, 8.26));
    add(amounts(document(25, day(10), day(10), "", Pena), 7, 0, 1.26, 8.26));
    add(amounts(document(26, day(10), day(10), "V", Pena), 7, 0, 1.26, 8.26));
}

} // namespace vlm::test
