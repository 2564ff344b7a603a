/*
 * Generates stock movements, each a header with its lines, from one seeded random source. make()
 * picks a document type by its share, fills the header, then lets fillLines() price the lines and
 * fillTotals() add them up; that order matters because the totals read the finished lines and the
 * header's discount. Document, sale and purchase numbers come from counters kept in the object, so
 * a movement depends on the calls before it as well as on the seed. Adding, removing or moving a
 * random draw changes what is generated after it.
 */
#include "bench/movement_maker.h"

#include <array>
#include <cmath>

namespace vlm::bench {

namespace {

// `share` is the weight of the type in the draw and `series` the highest series number it may use.
// `sale` and `purchase` choose whose code goes in the header: a customer, a provider, or 0 when
// both are false.
struct DocumentType {
    const char* code;
    Long transaction;
    const char* movement;
    double share;
    int series;
    bool sale;
    bool purchase;
};

// The shares add up to 1.00. The index picked from documentShares() is used directly on this
// table, so both must keep the same order.
constexpr std::array<DocumentType, 6> DocumentTypes { {
    { "FA", SaleTransaction, "SALIDA", 0.34, 2, true, false }, // invoices
    { "BV", SaleTransaction, "SALIDA", 0.30, 3, true, false }, // receipts
    { "GR", 4, "SALIDA", 0.10, 1, false, false }, // transfers between warehouses
    { "NI", PurchaseTransaction, "INGRESO", 0.15, 1, false, true }, // purchases coming in
    { "NC", 3, "INGRESO", 0.04, 1, true, false }, // credit notes: goods returned
    { "NS", AdjustmentTransaction, "SALIDA", 0.07, 1, false, false }, // adjustments
} };

double money(double value)
{
    return std::round(value * 100) / 100;
}

std::vector<double> documentShares()
{
    std::vector<double> shares;
    for (const auto& d : DocumentTypes)
        shares.push_back(d.share);
    return shares;
}

} // namespace

// The catalog is kept by reference and must outlive the maker, while the shape is copied.
MovementMaker::MovementMaker(const FirmCatalog& catalog, const FirmShape& shape, std::uint64_t seed)
    : catalog_(catalog)
    , shape_(shape)
    , random_(seed)
    , documentType_(documentShares())
    , lineCount_({ 13, 14, 15, 16, 15, 14, 13 }) // one to seven lines, four on average
    , warehouse_(WeightedChoice::zipf(static_cast<std::size_t>(shape.warehouses), 1.2))
{
}

double MovementMaker::exchangeRate(StdDate day)
{
    // The rate starts at 3.00, drifts up 0.08 a year and swings by 0.15 on a sine, with up to 0.03
    // of noise either way. Each call draws new noise, so two documents of the same day may carry
    // different rates.
    const double years = (day - shape_.firstDay) / 365.25;
    return money(3.0 + 0.08 * years + 0.15 * std::sin(years * 2.1) + random_.between(-3, 3) / 100.0);
}

Movement MovementMaker::make(Long nromov, StdDate day)
{
    const DocumentType& type = DocumentTypes[documentType_.pick(random_)];
    const int series = static_cast<int>(random_.between(1, type.series));
    const bool inDollars = random_.chance(0.15);
    // Drawn for documents in either currency, since DOLVEN is filled in both cases.
    const double exchange = exchangeRate(day);

    Movement m;
    CabMov& h = m.header;
    h.NROMOV = nromov;
    h.FECHA = day;
    // A purchase may carry a document date up to five days before the day it enters stock.
    h.FCHDOC = type.purchase ? day - static_cast<StdDate>(random_.between(0, 5)) : day;
    h.TRACOD = type.transaction;
    h.CONCOD = type.purchase ? catalog_.provider(random_).code : type.sale ? catalog_.customer(random_).code : 0;
    h.DOCCOD = type.code;
    h.SERIE = series;
    // The key joins code and series, such as "FA2". A key not seen before starts at zero, so the
    // first number of each series is 1.
    h.NUMERO = ++lastNumber_[std::string(type.code) + std::to_string(series)];
    h.MONCOD = inDollars ? "ME" : "MN";
    h.DOLVEN = exchange;
    h.ALMCOD = static_cast<Long>(warehouse_.pick(random_) + 1);
    h.INCLUYE = "SI";
    h.PIGV = 18;
    h.P_DSCTO = random_.chance(0.05) ? (random_.chance(0.5) ? 5 : 10) : 0;
    h.TIPMOV = type.movement;
    h.CODCOM = type.purchase ? ++lastPurchase_ : 0;
    // Credit notes are flagged as sales but have transaction 3, so they get a customer and a
    // seller without using up a sale number.
    h.CODVTA = type.sale && type.transaction == SaleTransaction ? ++lastSale_ : 0;
    const bool voided = random_.chance(0.01);
    h.FLGANU = voided ? "SI" : "NO";
    h.FCHANU = voided ? day + 1 : 0;
    h.CTACTE = std::string_view(type.code) == "FA" && random_.chance(0.4) ? "SI" : "NO";
    h.IMPRESO = "SI";
    if (std::string_view(type.code) == "NC") {
        h.REFCOD = "FA";
        h.REFSER = 1;
        // The lower limit of 1 keeps the range valid while no invoice of series 1 has been made
        // yet.
        h.REFNUM = static_cast<Long>(random_.between(1, std::max<Long>(1, lastNumber_["FA1"])));
    }
    h.VENCOD = type.sale ? static_cast<Long>(random_.between(1, shape_.sellers)) : 0;
    if (std::string_view(type.code) == "GR") {
        h.LLEGADA = "ALMACEN " + std::to_string(random_.between(1, shape_.warehouses));
        h.DIRPAR = "AV. INDUSTRIAL 1234 - ATE";
        h.UNITRA = "TRANSPORTES SAN JUAN S.A.C.";
    }
    if (type.purchase)
        h.ORDCOM = "OC-" + std::to_string(h.CODCOM);
    // Movements of the last 60 days stay untransferred. With a last day of 1000, day 939 is
    // transferred on day 969, and day 940 is not.
    const bool transferred = day + 60 < shape_.lastDay;
    h.SISCONT_TRANSFERIDO = transferred ? "SI" : "NO";
    h.SISCONT_FECHA = transferred ? day + 30 : 0;
    h.SISCONT_HORA = transferred ? static_cast<Long>(random_.between(800000, 1900000)) : 0;
    if (random_.chance(0.03))
        h.Observacion = "ENTREGAR EN HORARIO DE OFICINA";

    fillLines(m, inDollars, exchange);
    fillTotals(m);
    return m;
}

void MovementMaker::fillLines(Movement& m, bool inDollars, double exchange)
{
    const int count = static_cast<int>(lineCount_.pick(random_)) + 1;
    // Prices grow 3% a year, compounded from the first day: an article at 10.00 sells for 10.61
    // after 730 days.
    const double inflation = std::pow(1.03, (m.header.FECHA - shape_.firstDay) / 365.25);
    for (int i = 0; i < count; ++i) {
        const ArticleInfo& a = catalog_.soldArticle(random_);
        DetMov d;
        d.NROMOV = m.header.NROMOV;
        d.LINCOD = a.line;
        d.ARTCOD = a.code;
        d.CANTID = static_cast<double>(random_.chance(0.1) ? random_.between(12, 120) : random_.between(1, 12));
        d.UNDCOD = a.unit;
        const double priceInSoles = money(a.price * inflation);
        // Each step works on the rounded result of the one before, so a dollar line's TOTSOL can
        // differ from quantity times the price in soles. At 10.00 soles, a rate of 3.00 and 3
        // units, PRECIO is 3.33, TOTAL 9.99 and TOTSOL 29.97.
        d.PRECIO = inDollars ? money(priceInSoles / exchange) : priceInSoles;
        d.TOTAL = money(d.CANTID * d.PRECIO);
        d.TOTSOL = inDollars ? money(d.TOTAL * exchange) : d.TOTAL;
        d.EQUIVALENCIA = 1;
        d.EXONERADO = a.exonerated ? "SI" : "NO";
        d.FECHA = m.header.FECHA;
        m.lines.push_back(std::move(d));
    }
}

void MovementMaker::fillTotals(Movement& m)
{
    double taxed = 0;
    double exempt = 0;
    for (const auto& d : m.lines)
        (d.EXONERADO == "SI" ? exempt : taxed) += d.TOTAL;
    CabMov& h = m.header;
    // Line prices already include the tax, so the base is divided out: 118.00 gives 100.00 and a
    // tax of 18.00. The tax is taken by subtraction so that both parts add up to the taxed sum
    // again. The 1.18 must agree with the PIGV of 18 set in make().
    h.BIOG = money(taxed / 1.18);
    h.IGV = money(taxed - h.BIOG);
    h.BIOE = money(exempt);
    h.BI = money(h.BIOG + h.BIOE);
    h.SUBTOT = h.BI;
    h.DESCUENTO = money((taxed + exempt) * h.P_DSCTO / 100);
    h.TOTAL = money(taxed + exempt - h.DESCUENTO);
}

} // namespace vlm::bench
