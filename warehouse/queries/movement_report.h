#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/fixed_string.h"
#include "dictionary/pass_progress.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/kardex.h"

#include <vector>

namespace vlm::warehouse {

// What the movement reports select: the stock movements of one direction ("INGRESO" or "SALIDA": a
// document without direction is never listed) dated in a range, of a warehouse, transaction, document
// type, contact, product line, article and unit, each 0 or blank for all.
struct MovementSelection {
    Long warehouse = 0;
    String<10> direction;
    Long transaction = 0;
    String<2> document;
    Long contact = 0;
    String<3> line;
    Long article = 0;
    Long unit = 0;
    StdDate from = 0;
    StdDate to = 0;
    // Told of each header listed; stopped there, the lines are not whole. Not owned.
    PassProgress* progress = nullptr;
};

// How a line is priced: at the document's price with IGV in soles, or at the last purchase price of its
// article and unit (soles, no conversion, no IGV).
enum class MovementPricing { DocumentPrice, LastPurchase };

// One selected line with its unit price and amount in soles.
struct MovementLine {
    StdDate date = 0;
    Long movement = 0;
    Long transaction = 0;
    String<2> document;
    Long series = 0;
    Long number = 0;
    Long contact = 0;
    String<3> line;
    Long article = 0;
    double pieces = 0; // in the line's unit
    Long unit = 0;
    double price = 0;
    double amount = 0; // rounded to the cent
};

// Whether a header is listed: not annulled, not a factura's stock-out, of the chosen direction and of
// the chosen warehouse, transaction, document type and contact (compared as the header keeps it, a real).
bool movementListed(const CabMov& header, const MovementSelection& selection);

// The selected lines of the range's movements, by date and legal number, priced as asked.
Status movementLines(const MovementSelection& selection, MovementPricing pricing, std::vector<MovementLine>& lines);

// The work file's rows: one per line (detailed), or one per movement summing its lines' rounded amounts.
std::vector<Kardex> detailedMovementRows(const std::vector<MovementLine>& lines);
std::vector<Kardex> summaryMovementRows(const std::vector<MovementLine>& lines);

} // namespace vlm::warehouse
