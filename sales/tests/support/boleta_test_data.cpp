/*
 * Prepares the rows the sale tests work on. addSaleUnits and stockIn write to the open store,
 * while boleta and saleLine only fill records in memory, which the caller then stores or posts.
 */
#include "sales/tests/support/boleta_test_data.h"

#include "dictionary/document_numbering.h"

#include <gtest/gtest.h>

namespace vlm::test {

void addSaleUnits(File<Equivale>& equ)
{
    // Any stored equivalence counts as the set being there already, so a second call adds nothing.
    if (equ.records() > 0)
        return;
    for (Long article : sale::Articles)
        for (const sale::Unit& unit : sale::Units) {
            equ.clear();
            equ.rec.ARTCOD = article;
            equ.rec.UNDCOD = unit.code;
            equ.rec.EQUIVALENCIA = unit.factor;
            ASSERT_TRUE(equ.add());
        }
}

void stockIn(warehouse::StockFiles& files, Long nromov, StdDate day, Long article, Real quantity, Real cost)
{
    const CabMov h = header(nromov, day, "INGRESO", codes::Inventario, sale::Warehouse);
    addHeader(files, h);
    const warehouse::ActionResult r = warehouse::addLine(files, line(h, article, quantity, cost));
    ASSERT_TRUE(r.done()) << r.status.message << r.refusal;
}

Long peekedNumber(std::string_view doccod, Long serie)
{
    return CORRELATIVO_DOCUMENTO(doccod, serie, PeekNumber).number;
}

CabMov boleta(Long nromov, StdDate day)
{
    CabMov h = header(nromov, day, "SALIDA", codes::Venta, sale::Warehouse, "BV");
    h.SERIE = 1;
    h.NUMERO = peekedNumber("BV", h.SERIE);
    return h;
}

DetMov saleLine(const CabMov& header, Long article, Real quantity, Long unit, Real price, const char* exonerado)
{
    // The factor stays 0 unless the table lists the unit: unit 2 gives 12, UnknownUnit 4 gives 0
    // and the line still carries code 4.
    Real factor = 0;
    for (const sale::Unit& u : sale::Units)
        if (u.code == unit)
            factor = u.factor;
    DetMov d = line(header, article, quantity, price, factor, exonerado);
    d.UNDCOD = unit;
    return d;
}

Long lastMovement(warehouse::StockFiles& files)
{
    // No key field is fixed, so the cursor lands past the whole key and one step back reads the
    // highest NROMOV; an empty store gives 0.
    files.walk.setAtPrefix("CabMov01", 0, PrefixEdge::AfterLast);
    return files.walk.previous() ? files.walk.rec.NROMOV : 0;
}

} // namespace vlm::test
