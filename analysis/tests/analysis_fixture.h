#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/detmov.h"

#include <stdexcept>
#include <string>

namespace vlm::test {

// Adds one record as `fill` makes it from a blank one; a store that refuses it fails the test (the
// fixture serves the GoogleTest and the Qt Test programs alike).
template <class R, class Fill> void addRecord(Fill fill)
{
    File<R> file;
    if (Status opened = file.open(); !opened)
        throw std::runtime_error("cannot open " + std::string(file.decl().label) + ": " + opened.message);
    fill(file.rec);
    if (Status added = file.add(); !added)
        throw std::runtime_error("cannot add to " + std::string(file.decl().label) + ": " + added.message);
}

// A sales header as the analyses read it; the legal number is the movement's, so rows name their
// document by it.
struct Sale {
    Long nromov;
    StdDate date;
    const char* document = "BV";
    Real total = 0;
    Long transaction = 1;
    Long warehouse = 1;
    Real client = 57;
    const char* annulled = "NO";
    const char* kind = "SALIDA";
    Long salesman = 0;
    Real igv = 18;
    const char* currency = "MN";
};

// Sales and their lines written through handles held open, for fixtures of many documents.
class SaleWriter {
public:
    SaleWriter()
    {
        if (!cab_.open() || !det_.open())
            throw std::runtime_error("cannot open the movements");
    }

    void add(const Sale& s)
    {
        cab_.clear();
        CabMov& c = cab_.rec;
        c.NROMOV = s.nromov;
        c.NUMERO = s.nromov;
        c.SERIE = 1;
        c.FECHA = s.date;
        c.DOCCOD = s.document;
        c.TOTAL = s.total;
        c.TRACOD = s.transaction;
        c.ALMCOD = s.warehouse;
        c.CONCOD = s.client;
        c.FLGANU = s.annulled;
        c.TIPMOV = s.kind;
        c.VENCOD = s.salesman;
        c.PIGV = s.igv;
        c.MONCOD = s.currency;
        if (Status added = cab_.add(); !added)
            throw std::runtime_error("cannot add the sale: " + added.message);
    }

    void addLine(Long nromov, Long article, Long unit, Real quantity, Real total = 0, const char* line = "ABA",
        const char* exempt = "")
    {
        det_.clear();
        DetMov& d = det_.rec;
        d.NROMOV = nromov;
        d.ARTCOD = article;
        d.UNDCOD = unit;
        d.CANTID = quantity;
        d.TOTAL = total;
        d.LINCOD = line;
        d.EXONERADO = exempt;
        if (Status added = det_.add(); !added)
            throw std::runtime_error("cannot add the line: " + added.message);
    }

private:
    File<CabMov> cab_;
    File<DetMov> det_;
};

inline void addSale(const Sale& s)
{
    SaleWriter().add(s);
}

inline void addSaleLine(Long nromov, Long article, Long unit, Real quantity, Real total = 0, const char* line = "ABA",
    const char* exempt = "")
{
    SaleWriter().addLine(nromov, article, unit, quantity, total, line, exempt);
}

inline void addPurchase(Long article, Long unit, StdDate date, Real soles, Long supplier = 7)
{
    addRecord<Catalogo>([&](Catalogo& c) {
        c.PROCOD = supplier;
        c.ARTCOD = article;
        c.UNDCOD = unit;
        c.FECHA = date;
        c.PRESOL = soles;
    });
}

} // namespace vlm::test
