#pragma once

#include "dictionary/field_types.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"

#include <optional>
#include <span>
#include <string>

namespace vlm::warehouse {

// Purchases by the firm's own transaction codes, not configuration, as the cost of sales adds them up and
// the regularization lists them.
inline constexpr Long PurchasesWithReceipt = 2; // "COMPRAS NORMALES"
inline constexpr Long PurchasesWithoutReceipt = 15; // "COMPRAS SIN COMPROBANTE"

// The transaction codes that decide how a movement counts for stock: taken from the configuration
// when a window or a pass starts, so that a pass works on one set of codes from start to end.
struct StockCodes {
    Long venta = 0;
    Long compra = 0;
    Long inventario = 0;

    static StockCodes configured();
    bool operator==(const StockCodes&) const = default;
};

// The first day a stock replay looks at: older movements never count.
StdDate firstReplayedDay();

// The quantity a line moves, in the article's base unit (never stored).
double baseQuantity(const DetMov& line);

// Keeps a line's amounts in step with its quantity and price: TOTAL unrounded, TOTSOL in soles.
void valueLine(const CabMov& header, DetMov& line);

// What a line is worth for stock, in soles and net of the IGV that a supplier's invoice with prices
// including IGV carries: the value the stock replay costs with and the rebuild stores in TOTSOL.
double countedLineValue(const CabMov& header, const DetMov& line);

// Adds (+1) or takes out (-1) one line's share of the stored totals, then derives the rest.
void applyLineToTotals(CabMov& header, const DetMov& line, int sign);
// Totals from nothing but the lines.
void recomputeTotals(CabMov& header, std::span<const DetMov> lines);
// The totals that follow from the stored bases and the header's discount and IGV percent.
void deriveTotals(CabMov& header);
// Whether two headers carry the same totals, to the cent.
bool sameTotals(const CabMov& a, const CabMov& b);

// What a pass over the movements tells it is at: the header's number and date.
std::string movementProgress(const CabMov& header);
// Tells `progress`, when given, that a walk of the movements dated `from` to `to` is at `header`, by its
// date through the range; false once the walk was asked to stop.
bool movementWalkGoesOn(PassProgress* progress, const CabMov& header, StdDate from, StdDate to);

// A printed or annulled document accepts no change of its lines or header: the message that refuses
// it, titled LockTitle, or nothing when the document is open.
inline constexpr const char* LockTitle = "¡ E R R O R !";
inline constexpr const char* PrintedMessage = "EL DOCUMENTO YA ESTA IMPRESO ||";
inline constexpr const char* AnnulledMessage = "EL DOCUMENTO ESTA ANULADO ||";
std::optional<std::string> lockMessage(const CabMov& header);

// Sales and purchases kept only as documents (no direction of stock): a scan passes them over
// entirely, totals included.
bool passedOverByScan(const CabMov& header, const StockCodes& codes);
// Whether a header's lines move stock at all (not passed over, not annulled, not a sales invoice).
bool countsForStock(const CabMov& header, const StockCodes& codes);
// +1 stock in, -1 stock out, 0 no stock: the direction of a counting header.
int stockDirection(const CabMov& header);
// Whether a stock-in of this header takes part in the average cost.
bool costedInflow(const CabMov& header, bool costingWarehouse, const StockCodes& codes);

} // namespace vlm::warehouse
