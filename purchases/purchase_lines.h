#pragma once

#include "dictionary/records/articulo.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/precios.h"
#include "warehouse/documents/stock_actions.h"

#include <optional>
#include <string>
#include <string_view>

namespace vlm::purchases {

// The files a purchase line or header writes through: the stock documents' own, the supplier catalogue
// and the price list, with the articles and product lines they are priced from.
struct PurchaseFiles {
    warehouse::StockFiles stock;
    File<Articulo> art;
    File<Catalogo> cat;
    File<Linea> lin;
    File<Precios> pre;

    Status open();
    void close();
};

// The sales price suggested for a purchase line: its unit cost in soles without the IGV the price
// includes, marked up so that the product line keeps `margin` percent of the sales price, with IGV
// added back for a taxed article; to the cent. Only an exemption flag of "SI" exempts. A margin of
// 100 % or more suggests no price.
std::optional<double> suggestedSalePrice(const CabMov& header, double price, std::string_view exonerado, double margin);

// A purchase line's total (quantity times cost, unrounded) and its value in soles (TOTSOL), net of the
// IGV a factura's prices include for a taxed line.
void valuePurchaseLine(const CabMov& header, DetMov& line);

// What a purchase line is priced at besides its stock: the catalogue cost (in the document's currency,
// IGV included), the suggested sales price, and the article's name and second line code it is filed
// under in the price list.
struct LinePricing {
    double cost = 0;
    std::optional<double> salePrice;
    std::string articleName;
    std::string secondLine;
};

// Whose exemption flag the price rule reads: the article's own when a line is entered, the line's when
// a header is rewritten.
enum class ExemptionOf { Article, Line };

// Prices a line of `header`, reading its article and product line.
LinePricing priceLine(PurchaseFiles& files, const CabMov& header, const DetMov& line, ExemptionOf exemption);

// How a price row added for a purchase is marked: "NO" from a line, blank from a header rewrite.
inline constexpr const char* LineMark = "NO";
inline constexpr const char* RewriteMark = "";

// Adds the price-list row of the line's product line, article and unit at the suggested price when
// there is none (an existing row keeps its price); a line without a suggested price adds nothing.
Status addMissingPrice(File<Precios>& pre, const DetMov& line, const LinePricing& pricing, const char* mark);

// What a purchase line action came to: the stock action's result (`action.line` the line as written)
// and how the line was priced.
struct PurchaseLineResult {
    warehouse::ActionResult action;
    LinePricing pricing;

    bool done() const { return action.done(); }
};

// Each action is one transaction: the stock document's action (line, header totals, balances) with,
// for a purchase (the configured purchase transaction), the supplier catalogue and a missing price row.
// When it is not done nothing of it was written.
//
// Stores a new line of `line.NROMOV`, valued by the stored header.
PurchaseLineResult addPurchaseLine(PurchaseFiles& files, const DetMov& line);
// Writes the line in `line`'s buffer over the stored line the handle stands on.
PurchaseLineResult changePurchaseLine(PurchaseFiles& files, File<DetMov>& line);
// Deletes the line `line` stands on; the catalogue and the price list keep what it gave them.
warehouse::ActionResult deletePurchaseLine(PurchaseFiles& files, File<DetMov>& line);
// Writes the header in `header`'s buffer (read earlier, snapshot taken then) after rewriting every line
// by it: each line's value in soles, its catalogue row and a missing price row (marked blank); the
// totals are then recomputed from the lines and the stock follows the new values, warehouse or date.
warehouse::ActionResult changePurchaseHeader(PurchaseFiles& files, File<CabMov>& header, const LinkSnapshot& snapshot);

} // namespace vlm::purchases
