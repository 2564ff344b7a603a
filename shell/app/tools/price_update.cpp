/*
 * Rewrites the price list and, on request, raises prices that lag behind the last purchase cost.
 * The first pass writes each row as it was read; the optional second pass derives a candidate
 * price from the cost and the margin of the row's line. A price is replaced only by a higher one,
 * so the second pass never lowers it.
 */
#include "shell/app/tools/price_update.h"

#include "dictionary/margin_price.h"
#include "dictionary/rounding.h"
#include "dictionary/shared_lookups.h"
#include "shell/app/tools/file_order_pass.h"
#include "shell/app/tools/plain_number.h"

#include <cmath>
#include <string>

namespace vlm::tools {

namespace {

std::string priceRow(const Precios& row)
{
    return "PRECIO " + std::to_string(row.ARTCOD) + " " + row.ARTNOM.str() + " UNIDAD " + std::to_string(row.UNDCOD);
}

void showRow(const Precios& row, const Progress& progress)
{
    if (progress)
        progress(row.ARTNOM.padded() + " " + plainNumber(row.PRECIO));
}

// No value means the line could not be read, which is different from a margin of 0.
std::optional<double> marginOfLine(File<Linea>& lin, const String<3>& line)
{
    lin.clear();
    lin.rec.LINCOD = line;
    if (!lin.get("Linea01"))
        return std::nullopt;
    return lin.rec.PORUTI;
}

// Reports a refused write but leaves the buffer as it is; a caller that changed the row must
// restore it.
bool writeRow(File<Precios>& pre, PassReport& report)
{
    if (Status written = pre.put(); !written) {
        report.notDone.push_back(priceRow(pre.rec) + ": no se grabó: " + written.message);
        return false;
    }
    return true;
}

} // namespace

// Without a line margin the cost itself becomes the price. An empty result means that no price can
// reach the margin, and the caller must then keep the current one.
std::optional<double> priceForCost(double cost, std::optional<double> lineMargin)
{
    if (!lineMargin)
        return throughNumberText(cost);
    const std::optional<double> price = priceAtMargin(cost, *lineMargin);
    if (!price)
        return std::nullopt;
    return throughNumberText(*price);
}

PassReport updatePrices(File<Precios>& pre, File<Linea>& lin, File<Catalogo>& cat, bool raise, const Progress& progress)
{
    PassReport report = passInFileOrder(pre, "Lista de precios", [&](PassReport& pass) {
        const bool written = writeRow(pre, pass);
        showRow(pre.rec, progress);
        return written;
    });
    if (!raise)
        return report;
    // Starts after the first pass has flushed, and runs even if that pass left rows undone. Its
    // counts are added to the first, so a list of 3 rows read fully by both reports 6 read.
    report.append(passInFileOrder(pre, "Actualización de precios", [&](PassReport& pass) {
        const double cost = ULTIMACOMPRA(cat, pre.rec.ARTCOD, pre.rec.UNDCOD);
        const std::optional<double> margin = marginOfLine(lin, pre.rec.LINCOD);
        const std::optional<double> candidate = priceForCost(cost, margin);
        bool written = false;
        // Without a purchase there was nothing to raise the price to, whatever the margin.
        if (!candidate && cost != 0.0)
            pass.notDone.push_back(priceRow(pre.rec) + ": la línea " + pre.rec.LINCOD.str()
                + " tiene margen de 100 % o más; el precio queda igual");
        else if (candidate && pre.rec.PRECIO < *candidate) {
            // With a candidate of 100, a price of 90 is raised to 100, while 100 or 120 is left
            // alone and not written again.
            const double before = pre.rec.PRECIO;
            pre.rec.PRECIO = *candidate;
            written = writeRow(pre, pass);
            if (!written)
                pre.rec.PRECIO = before;
        }
        // Runs after a refused price has been put back, so the progress line shows the price the
        // row keeps.
        showRow(pre.rec, progress);
        return written;
    }));
    return report;
}

} // namespace vlm::tools
