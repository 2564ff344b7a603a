/*
 * Decides whether a stock-out line fits the stock its warehouse can give, and fills in a missing
 * price from the average cost. The check reads article, unit and balance through the caller's
 * handles, replacing what their buffers held, and writes nothing. A refusal carries the message
 * with its figures and the field to return to.
 */
#include "warehouse/documents/stock_check.h"

#include "dictionary/picture.h"
#include "dictionary/rounding.h"
#include "dictionary/shared_lookups.h"
#include "warehouse/documents/movement_rules.h"

namespace vlm::warehouse {

namespace {

std::string inStockPicture(double quantity)
{
    static const Picture picture = *Picture::parse("@N-12.3");
    return picture.format(quantity);
}

std::string stockLine(const char* caption, double quantity, const std::string& unit)
{
    return std::string(caption) + inStockPicture(quantity) + " " + unit + " ||";
}

// The figures alone do not say which of them is wrong: the sentence before them does.
std::string refusalSentence(double quantity, const std::string& unit)
{
    if (sameQuantity(quantity, 0))
        return " LA CANTIDAD NO PUEDE SER CERO ||";
    const std::string asked = inStockPicture(quantity);
    return " EL STOCK NO ALCANZA PARA LA CANTIDAD PEDIDA (" + asked.substr(asked.find_first_not_of(' ')) + " " + unit
        + ") ||";
}

} // namespace

StockCheck checkOutflow(StockCheckFiles files, Long warehouse, const DetMov& line, const std::optional<DetMov>& stored)
{
    files.art.clear();
    files.art.rec.ARTCOD = line.ARTCOD;
    // A missing article does not refuse the line here: the cleared record goes on, and the balance
    // lookup below decides.
    if (!files.art.get("Articu06"))
        files.art.clear();
    files.uni.clear();
    files.uni.rec.UNDCOD = files.art.rec.UNDCOD;
    if (!files.uni.get("KeyUndCod"))
        files.uni.clear();

    files.kre.clear();
    files.kre.rec.ALMCOD = warehouse;
    files.kre.rec.ARTCOD = line.ARTCOD;
    if (!files.kre.get("KrdexR01"))
        return { false, ArticleNotInWarehouse, StockCheck::Focus::Article };

    const double q = baseQuantity(line);
    // With a balance of 10, a minimum of 2 and a stored line of 4, stock is 14 and 12 are
    // available, so 12 passes and 13 is refused. Had the stored line another article, 8 would be
    // available.
    const double old = stored && stored->ARTCOD == line.ARTCOD ? baseQuantity(*stored) : 0.0;
    const double stock = files.kre.rec.SALACT + old;
    const double available = stock - files.art.rec.ARTSTKMIN;
    // Zero is refused even where it would fit, with its own sentence.
    if (compareQuantities(q, available) <= 0 && !sameQuantity(q, 0))
        return {};
    const std::string unit = files.uni.rec.UNDABR.str();
    // The current balance shown includes the stored line's quantity, so it can exceed SALACT.
    return { false,
        refusalSentence(q, unit) + stockLine("     SALDO ACTUAL     : ", stock, unit)
            + stockLine("     STOCK MINIMO     : ", files.art.rec.ARTSTKMIN, unit)
            + stockLine("     STOCK DISPONIBLE : ", available, unit),
        StockCheck::Focus::Quantity };
}

void primeOutflowPrice(File<KrdexRes>& kre, const CabMov& header, DetMov& line)
{
    // A price already entered is kept. EQUIVALENCIA must be set by now, as the cost is asked for
    // that unit.
    if (line.PRECIO == 0)
        line.PRECIO = COSTO_PROMEDIO_ACTUAL(kre, header.ALMCOD, line.ARTCOD, line.EQUIVALENCIA);
}

} // namespace vlm::warehouse
