#pragma once

#include "dictionary/field_types.h"
#include "dictionary/std_date.h"
#include "sales/admin/sales_selection.h"

#include <string>

namespace vlm::analysis {

// What the two analyses of sales documents (against their last purchase cost, and by line margin) are
// asked for: the choices of their window, handed whole to the pass and to the report's headings.
struct DocumentChoice {
    Long warehouse = 0; // 0 or less: every warehouse
    std::string document; // blank: boletas and facturas alike
    Long client = 0; // 0 or less: every client
    StdDate from = 0;
    StdDate to = 0;
    std::string movementKind = "SALIDA";
    Long transaction = 0; // 0 or less: every transaction
    // Told of each document read; stopped there, the pass answers stoppedByUser(). Not owned.
    PassProgress* progress = nullptr;
};

// Only boletas and facturas are sales of goods whose cost and margin mean something.
inline constexpr const char* AnalysedDocuments = " BV FA ";

// The documents the analyses read: of the range, of the movement kind, not annulled, a boleta or a
// factura, narrowed by what was chosen.
sales::SalesSelection documentSelection(const DocumentChoice& choice);

// The report's second heading: "DESDE EL : dd/mm/yyyy  HASTA EL : dd/mm/yyyy".
std::string rangeHeading(const DocumentChoice& choice);
// The report's first heading: `title` followed by the warehouse's code, whole.
std::string warehouseHeading(const std::string& title, const DocumentChoice& choice);

} // namespace vlm::analysis
