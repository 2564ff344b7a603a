#pragma once

#include "sales/documents/credit_note_kind.h"
#include "warehouse/documents/document_print.h"

#include <functional>
#include <span>

namespace vlm::sales {

// How each kind of sales document passes its print steps. A boleta stores the totals its lines give;
// a factura refuses a line without a price and stores its taxed base as the subtotal less the exempt
// base, so that its paper always adds up.
// A credit note is printed, numbered and applied even without lines: what it takes off its receivable
// is its total, which a note typed as text carries without any line.
struct SalePrintKind {
    const char* printedMessage = "DOCUMENTO IMPRESO";
    bool facturaTotals = false;
    bool refusesUnpriced = false; // a line without a price stops the print (always with factura totals)
    bool marksWithoutLines = false;
    // What else refuses a document of this kind before anything is written (a note of the other kind).
    std::optional<warehouse::PrintRefusal> (*refuses)(const CabMov& header, std::span<const DetMov> lines) = nullptr;
    bool typedAmounts = false; // the amounts typed in its form stand: nothing is recomputed from lines
};
inline constexpr SalePrintKind BoletaPrint { "DOCUMENTO IMPRESO", false };
inline constexpr SalePrintKind FacturaPrint { " DOCUMENTO IMPRESO || ", true };
inline constexpr SalePrintKind CreditNoteItemsPrint { "     DOCUMENTO IMPRESO || ", false, true, true,
    &refuseUnlessByItems };
inline constexpr SalePrintKind TextNotePrint { "     DOCUMENTO IMPRESO || ", false, false, true, &refuseUnlessByText,
    true };

inline constexpr const char* UnpricedTitle = "¡ A D V E R T E N C I A !";
inline constexpr const char* UnpricedMessage = "   FALTA PRECIO EN : ";

// What a later kind of sales document writes at its print besides the header: its links, the
// receivable it opens or the one it pays. It runs inside the print's transaction once the document
// stands marked printed under its legal number; `previousNumber` is the number it carried before.
using PrintEffects = std::function<warehouse::ActionResult(const CabMov& printed, Long previousNumber)>;

// A factura's stored totals: the recomputation from its lines, then the taxed base as the subtotal
// less the exempt base, the IGV and the total on it.
void facturaTotals(CabMov& header, std::span<const DetMov> lines);

// The first print of a sales document, before any band that shows its number, in one transaction: the
// printed lock in the kind's words; its totals stored; when it has lines, marked printed with the next
// legal number of its own type and series stored on it (the number it took before, at a reprint after
// the document tools opened it again), then `effects`. A type and series without numbering is refused
// naming them. A refusal or a failure writes nothing.
warehouse::PrintStart FirstPrint(
    warehouse::StockFiles& files, Long nromov, const SalePrintKind& kind, const PrintEffects& effects = {});

} // namespace vlm::sales
