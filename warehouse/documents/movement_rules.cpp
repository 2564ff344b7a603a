/*
 * Holds the arithmetic and the yes-or-no rules for movement documents: what a line is worth, how
 * lines add up to a header's totals, which headers count for stock and in which direction.
 * valueLine comes first, since both the totals and the counted value read the TOTAL it sets.
 * Totals are reached either line by line through applyLineToTotals or afresh through
 * recomputeTotals, and both share shareOf and deriveTotals so that they agree. Nothing here reads
 * or writes a file; the functions work on the records passed in.
 */
#include "warehouse/documents/movement_rules.h"

#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "dictionary/rounding.h"

namespace vlm::warehouse {

namespace {

constexpr const char* Yes = "SI";
constexpr const char* No = "NO";

bool isTaxed(const DetMov& line)
{
    return line.EXONERADO == No; // a blank mark is exempt too
}

// The divisor that takes the IGV out of an amount that includes it at `percent`.
double withTax(double percent)
{
    return percent / 100 + 1;
}

struct TotalsShare {
    double bi = 0;
    double biog = 0;
    double bioe = 0;
};

// BI takes the line before discount, BIOG and BIOE after it, each without the tax when prices
// include it. With INCLUYE "SI", PIGV 18 and P_DSCTO 10, a taxed line of 118 gives 100, 90 and 0;
// an exempt one gives 118, 0 and 106.20.
TotalsShare shareOf(const CabMov& header, const DetMov& line)
{
    const double p = header.INCLUYE == Yes ? header.PIGV : 0;
    const double t = line.TOTAL;
    const double afterDiscount = t - t * header.P_DSCTO / 100;
    if (isTaxed(line))
        return { roundCents(t / withTax(p)), roundCents(afterDiscount / withTax(p)), 0 };
    return { t, 0, roundCents(afterDiscount) };
}

double inSoles(const CabMov& header, double amount)
{
    return header.MONCOD == "MN" ? amount : roundCents(amount * header.DOLVEN);
}

} // namespace

StockCodes StockCodes::configured()
{
    return { Gd_CFG_Venta, Gd_CFG_Compra, Gd_CFG_Inventario };
}

StdDate firstReplayedDay()
{
    return toStdDate(2001, 1, 1);
}

// Rounding absorbs inexact equivalences: 3 units at 0.3333 make 0.9999, kept as 1.000.
double baseQuantity(const DetMov& line)
{
    return roundThousandths(line.CANTID * line.EQUIVALENCIA);
}

void valueLine(const CabMov& header, DetMov& line)
{
    // TOTAL stays unrounded in the document's currency; TOTSOL is rounded only when inSoles
    // converts it.
    line.TOTAL = line.CANTID * line.PRECIO;
    line.TOTSOL = inSoles(header, line.TOTAL);
}

// The tax leaves the stock value only for a taxed line of an "FA" whose prices include it: 118 at
// 18 percent counts as 100, and under any other document type as 118. The header's discount is not
// applied.
double countedLineValue(const CabMov& header, const DetMov& line)
{
    const bool taxIncluded = header.DOCCOD == "FA" && header.INCLUYE == Yes && isTaxed(line);
    return roundCents(inSoles(header, line.TOTAL) / withTax(taxIncluded ? header.PIGV : 0));
}

void deriveTotals(CabMov& header)
{
    // Bases kept running line by line carry the binary residue of every line added and taken out
    // (354 + 2.95 - 354 is 2.9499999999999886); read to the hundred-millionth they are the figures the
    // lines add up to, so the discount and the IGV rounded from them never depend on the order of edits.
    const double bi = roundDecimal(header.BI, 8);
    const double biog = roundDecimal(header.BIOG, 8);
    // The discount comes off BI, but the IGV is taken from BIOG, which is already discounted. BI
    // 100 and BIOG 90 with 10 and 18 percent give DESCUENTO 10, SUBTOT 90, IGV 16.20 and TOTAL
    // 106.20.
    header.DESCUENTO = roundCents(bi * header.P_DSCTO / 100);
    header.SUBTOT = header.BI - header.DESCUENTO;
    header.IGV = roundCents(biog * header.PIGV / 100);
    header.TOTAL = header.SUBTOT + header.IGV;
}

// `sign` is 1 to add a line and -1 to take it out. Taking out cancels exactly what was added only
// while the line and the header's INCLUYE, PIGV and P_DSCTO are as they were then; after a change
// to those, recomputeTotals is needed.
void applyLineToTotals(CabMov& header, const DetMov& line, int sign)
{
    const TotalsShare share = shareOf(header, line);
    header.BI += sign * share.bi;
    header.BIOG += sign * share.biog;
    header.BIOE += sign * share.bioe;
    deriveTotals(header);
}

void recomputeTotals(CabMov& header, std::span<const DetMov> lines)
{
    header.BI = header.BIOG = header.BIOE = 0;
    for (const DetMov& line : lines) {
        const TotalsShare share = shareOf(header, line);
        header.BI += share.bi;
        header.BIOG += share.biog;
        header.BIOE += share.bioe;
    }
    deriveTotals(header);
}

bool sameTotals(const CabMov& a, const CabMov& b)
{
    return agreeingAmount(a.BI, b.BI) && agreeingAmount(a.BIOG, b.BIOG) && agreeingAmount(a.BIOE, b.BIOE)
        && agreeingAmount(a.DESCUENTO, b.DESCUENTO) && agreeingAmount(a.SUBTOT, b.SUBTOT)
        && agreeingAmount(a.IGV, b.IGV) && agreeingAmount(a.TOTAL, b.TOTAL);
}

std::optional<std::string> lockMessage(const CabMov& header)
{
    // A document both printed and annulled is reported as printed.
    if (header.IMPRESO == Yes)
        return PrintedMessage;
    if (header.FLGANU == Yes)
        return AnnulledMessage;
    return std::nullopt;
}

bool passedOverByScan(const CabMov& header, const StockCodes& codes)
{
    return (header.TRACOD == codes.venta || header.TRACOD == codes.compra) && header.TIPMOV.blank();
}

bool countsForStock(const CabMov& header, const StockCodes& codes)
{
    return !passedOverByScan(header, codes) && header.FLGANU != Yes
        && !(header.TIPMOV == "SALIDA" && header.DOCCOD == "FA");
}

// Any other TIPMOV, blank included, gives 0 and so no direction.
int stockDirection(const CabMov& header)
{
    if (header.TIPMOV == "INGRESO")
        return 1;
    if (header.TIPMOV == "SALIDA")
        return -1;
    return 0;
}

bool costedInflow(const CabMov& header, bool costingWarehouse, const StockCodes& codes)
{
    return costingWarehouse && (header.TRACOD == codes.compra || header.TRACOD == codes.inventario);
}

std::string movementProgress(const CabMov& header)
{
    static const Picture date = *Picture::parse("@d06b");
    return "MOVIMIENTO " + std::to_string(header.NROMOV) + " DEL " + date.format(header.FECHA);
}

bool movementWalkGoesOn(PassProgress* progress, const CabMov& header, StdDate from, StdDate to)
{
    if (!progress)
        return true;
    // Progress is counted in days from `from`; an empty or reversed range gives a total of 0, and
    // a header dated before `from` shows 0 done.
    const int total = to > from ? static_cast<int>(to - from) : 0;
    const int done = header.FECHA > from ? static_cast<int>(header.FECHA - from) : 0;
    return progress->goOn(movementProgress(header), done, total);
}

} // namespace vlm::warehouse
