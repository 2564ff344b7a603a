#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/pass_progress.h"
#include "warehouse/documents/movement_rules.h"

#include <string>

namespace vlm::purchases {

// What a catalogue rebuild did, or why it did nothing.
struct CatalogueRebuildOutcome {
    Status status;
    std::string failure; // in the user's words; empty when the rebuild was written
    int rowsWritten = 0; // catalogue rows at the end
    int headersWritten = 0; // headers whose totals changed
    int equivalencesWritten = 0;

    bool done() const { return failure.empty(); }
};

inline constexpr const char* CatalogueRebuildStopped = "PROCESO DETENIDO: NO SE CAMBIO EL CATALOGO";
inline constexpr const char* CatalogueInUse
    = "EL CATALOGO ESTA EN USO EN OTRA VENTANA O ESTACION: NO SE RECONSTRUYO NADA";

struct CatalogueRebuildRules {
    warehouse::StockCodes codes = warehouse::StockCodes::configured();
    // Printed documents keep the totals on their paper and in what was exported from them; when unset
    // their totals are recomputed from the lines like every other header's.
    bool keepIssuedTotals = true;
};

// Empties the supplier catalogue and fills it again from every purchase on file in movement-number
// order, so each row ends with the line of the highest movement number for its supplier, article and
// unit; on the same walk each boleta and factura line sets the last sale of its unit equivalence, and
// every header that keeps lines gets its totals recomputed. The catalogue is held for this pass alone;
// when another window or station has it open nothing is read or written. Everything is written in one
// transaction, or nothing: a rebuild stopped through `progress` writes nothing.
CatalogueRebuildOutcome rebuildCatalogue(const CatalogueRebuildRules& rules = {}, PassProgress* progress = nullptr);

} // namespace vlm::purchases
