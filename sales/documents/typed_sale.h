#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/venclien.h"

#include <optional>
#include <string>

namespace vlm::sales {

// Sales documents entered by their amounts, without lines: the credit note whose body is a text, and the
// other sales (documents of another stationery or system, recorded by their type, series and number).

// The title of the window debit notes are worked in.
inline constexpr const char* DebitNoteWindow = "NOTAS DE DEBITO - TEXTO";

// What a new typed document takes from the configuration.
struct TypedSaleSettings {
    Long venta = 0; // the sales transaction
    Long almacen = 0;
    Real igv = 0;
    Long facturaSeries = 0;
    Long guideSeries = 0;

    static TypedSaleSettings configured();
};

// A new credit note by text, dated `day`: series 1 with the number peeked for it, correcting a factura of
// the configured series still to be named. It moves no stock.
void primeTextNote(CabMov& note, const TypedSaleSettings& settings, StdDate day, Long peekedNumber);
// A new other sale, dated `day`: a factura of the configured series without a number yet, referring to a
// remission guide of the configured series still to be named.
void primeOtherSale(CabMov& sale, const TypedSaleSettings& settings, StdDate day);

// An other sale keeps its typed taxed base, exempt base and IGV as typed; its base (BI) and subtotal are
// the two bases and its total adds the IGV, without rounding.
void otherSaleAmounts(CabMov& sale);

// Why a typed legal number may not be stored on `header`: another sales header of the transaction
// `venta` carries the same type, series and number, or the number belongs to a type and series whose
// counter has not passed it yet, so a later print would hand it out again. Number 0 (none yet) and a
// type and series without numbering are free. A failed read refuses too, naming the failure.
std::optional<std::string> typedNumberRefusal(File<CabMov>& others, const CabMov& header, Long venta);

// A note by text is final once printed: its form opens for nothing (the message as the form gives it); a
// note by items is refused, naming its window.
inline constexpr const char* TextNotePrinted = "     DOCUMENTO IMPRESO ||";
std::optional<std::string> textNoteRefusal(const CabMov& stored, File<DetMov>& lines);

// Credit and debit notes stand in the other sales' list (no stock, the sales transaction) but are kept
// to their own windows, which hold their print lock and their receivables: the message naming that window
// for a note, nothing for a true other sale. `lines` tells a credit note by items from one by text.
std::optional<std::string> noteOfItsOwnWindow(const CabMov& header, File<DetMov>& lines);

} // namespace vlm::sales
