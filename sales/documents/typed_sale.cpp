/*
 * Fills in new sales documents that are typed without lines, works out the amounts of an other
 * sale and decides when a number or a document is refused. The two prime functions share the
 * defaults of primeTyped and then set type, series and reference. The refusals return a message or
 * nothing; typedNumberRefusal asks the stored headers first and the numbering counter second.
 */
#include "sales/documents/typed_sale.h"

#include "dictionary/document_numbering.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/fixed_string.h"
#include "dictionary/globals.h"
#include "sales/documents/boleta_header.h"
#include "sales/documents/credit_note_kind.h"
#include "sales/documents/note_amounts.h"

namespace vlm::sales {

namespace {

void primeTyped(CabMov& header, const TypedSaleSettings& settings, StdDate day)
{
    header.FECHA = day;
    header.FCHDOC = day;
    header.TRACOD = settings.venta;
    header.MONCOD = "MN";
    header.ALMCOD = settings.almacen;
    header.INCLUYE = "SI";
    header.PIGV = settings.igv;
    header.TIPMOV = "";
    header.FLGANU = "NO";
    header.IMPRESO = "NO";
}

std::string identity(const CabMov& header)
{
    return std::string(clip(header.DOCCOD.view())) + " " + std::to_string(header.SERIE) + "-"
        + std::to_string(header.NUMERO);
}

// Codes are compared without regard to case or trailing blanks, so "fa" and "FA " name the same
// type.
bool sameIdentity(const CabMov& a, const CabMov& b)
{
    return compareNoCase(clip(a.DOCCOD.view()), clip(b.DOCCOD.view())) == 0 && a.SERIE == b.SERIE
        && a.NUMERO == b.NUMERO;
}

// Another header of the transaction carrying the same legal identity; its movement number, 0 for none.
Status repeatedBy(File<CabMov>& others, const CabMov& header, Long venta, Long& repeated)
{
    others.clear();
    others.rec.DOCCOD = header.DOCCOD;
    others.rec.SERIE = header.SERIE;
    others.rec.NUMERO = header.NUMERO;
    // Stands just before the first entry that shares the key's three leading fields, so the loop
    // reads only the run of headers with this type, series and number.
    others.setAtPrefix("KeyDocumento", 3, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = others.next();
        // Running out of records is a normal end with nothing repeated; other read failures go
        // back to the caller, which refuses the number.
        if (read.code == ErrorCode::NoMoreRecords)
            return Status::ok();
        if (!read)
            return read;
        if (!sameIdentity(others.rec, header))
            return Status::ok();
        // The NROMOV test keeps a header already stored from counting as its own duplicate when it
        // is changed. Headers of another transaction may carry the same identity, so the loop
        // passes over them.
        if (others.rec.NROMOV != header.NROMOV && others.rec.TRACOD == venta) {
            repeated = others.rec.NROMOV;
            return Status::ok();
        }
    }
}

} // namespace

TypedSaleSettings TypedSaleSettings::configured()
{
    return { Gd_CFG_Venta, Gd_CFG_Almacen, Gd_CFG_IGV, Gd_CFG_SerFA, Gd_CFG_SerGR };
}

void primeTextNote(CabMov& note, const TypedSaleSettings& settings, StdDate day, Long peekedNumber)
{
    primeTyped(note, settings, day);
    note.DOCCOD = "NC";
    note.SERIE = 1;
    note.NUMERO = peekedNumber;
    note.REFCOD = "FA";
    note.REFSER = settings.facturaSeries;
    note.REFNUM = 0;
}

void primeOtherSale(CabMov& sale, const TypedSaleSettings& settings, StdDate day)
{
    primeTyped(sale, settings, day);
    sale.DOCCOD = "FA";
    sale.SERIE = settings.facturaSeries;
    sale.NUMERO = 0;
    sale.REFCOD = "GR";
    sale.REFSER = settings.guideSeries;
    sale.REFNUM = 0;
}

void otherSaleAmounts(CabMov& sale)
{
    // With bases of 100 and 20 and an IGV of 18, BI and SUBTOT become 120 and TOTAL becomes 138.
    sale.BI = sale.BIOG + sale.BIOE;
    sale.SUBTOT = sale.BIOG + sale.BIOE;
    sale.TOTAL = sale.BIOG + sale.BIOE + sale.IGV;
}

std::optional<std::string> typedNumberRefusal(File<CabMov>& others, const CabMov& header, Long venta)
{
    if (header.NUMERO == 0)
        return std::nullopt;
    Long repeated = 0;
    if (Status s = repeatedBy(others, header, venta, repeated); !s)
        return "NO SE PUDO VERIFICAR EL NUMERO: " + s.message;
    if (repeated != 0)
        return "EL DOCUMENTO " + identity(header) + " YA ESTA REGISTRADO (MOVIMIENTO " + std::to_string(repeated)
            + ") ||";
    const DocumentNumber next = CORRELATIVO_DOCUMENTO(header.DOCCOD.view(), header.SERIE, PeekNumber);
    if (!next.status)
        return "NO SE PUDO VERIFICAR EL NUMERO: " + next.status.message;
    // The peeked number is the next one to be given: when it is 51, a typed 50 passes and 51 is
    // refused. A next number of 0 skips the test.
    if (next.number != 0 && header.NUMERO >= next.number)
        return "EL NUMERO " + std::to_string(header.NUMERO) + " AUN NO LO DA LA NUMERACION DE "
            + std::string(clip(header.DOCCOD.view())) + " SERIE " + std::to_string(header.SERIE) + " ||";
    return std::nullopt;
}

std::optional<std::string> textNoteRefusal(const CabMov& stored, File<DetMov>& lines)
{
    // The print mark is tested first, so a printed note gets this message whatever its kind.
    if (stored.IMPRESO == "SI")
        return TextNotePrinted;
    return otherKindRefusal(NoteKind::ByText, noteKind(lines, stored));
}

std::optional<std::string> noteOfItsOwnWindow(const CabMov& header, File<DetMov>& lines)
{
    const std::string_view code = clip(header.DOCCOD.view());
    const char* window = nullptr;
    // Only a credit note needs its lines to choose between two windows; codes other than ND and NC
    // leave the pointer null, which means no refusal.
    if (compareNoCase(code, "ND") == 0)
        window = DebitNoteWindow;
    else if (compareNoCase(code, "NC") == 0)
        window = noteKind(lines, header) == NoteKind::ByItems ? NotesByItemsWindow : NotesByTextWindow;
    if (!window)
        return std::nullopt;
    return std::string("ESTA NOTA SE TRABAJA EN LA VENTANA ") + window + " ||";
}

} // namespace vlm::sales
