/*
 * Defines the account record for a document and the keys that find it by movement, contact, date
 * or due date. The document's type, series, number and currency are stored here too, so an account
 * can be listed without reading its CabMov header. NROMOV is the primary key in both tables and
 * has the same type in each.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Current accounts: one per document owed, receivable or payable.
#define VLM_CCTACTE_FIELDS(X)                                                                                          \
    X(TIPO, String<10>, "")                                                                                            \
    X(NROMOV, Long, "")                                                                                                \
    X(CONCOD, Long, "")                                                                                                \
    X(FECHA, Long, "")                                                                                                 \
    X(DOCCOD, String<2>, "")                                                                                           \
    X(SERIE, Long, "")                                                                                                 \
    X(NUMERO, Long, "")                                                                                                \
    X(MONCOD, String<2>, "")                                                                                           \
    X(DEUDA, Real, "")                                                                                                 \
    X(PAGOS, Real, "")                                                                                                 \
    X(SALDO, Real, "")                                                                                                 \
    X(FCHVEN, Long, "")                                                                                                \
    X(OBSERVACION, String<40>, "")                                                                                     \
    X(PAGADO, String<2>, "")                                                                                           \
    X(FECHAPAGO, Long, "")
// CONCOD is a Long here but a Real in CabMov, so a value copied from the header loses any
// fraction. DEUDA, PAGOS and SALDO are three separately stored Reals; nothing in the declaration
// ties them together, so code that changes one must see to the others.
VLM_RECORD(CCtaCte, VLM_CCTACTE_FIELDS)
static_assert(recordFieldCount<CCtaCte>() == 15 && recordSize<CCtaCte>() == 108);

// KeyNroMov allows one account per movement, and a second insert with the same NROMOV is a
// duplicate. KeyContacto_Documento has Dup, so a document number does not identify an account by
// itself. KeyContacto_Vence sorts one contact's accounts by due date, and KeyFchVen does the same
// across all contacts.
inline constexpr KeyDef CCtaCte_keys[] = {
    key("KeyTipo", Dup | NoCase, asc(CCtaCte::F::TIPO)),
    key("KeyFecha", Dup | NoCase, asc(CCtaCte::F::FECHA)),
    key("KeyConCod", Dup | NoCase, asc(CCtaCte::F::CONCOD)),
    key("KeyNroMov", Primary | NoCase, asc(CCtaCte::F::NROMOV)),
    key("KeyFchVen", Dup | NoCase, asc(CCtaCte::F::FCHVEN)),
    key("KeyContacto_Documento", Dup | Opt | NoCase, asc(CCtaCte::F::CONCOD), asc(CCtaCte::F::DOCCOD),
        asc(CCtaCte::F::SERIE), asc(CCtaCte::F::NUMERO)),
    key("KeyContacto_Vence", Dup | Opt | NoCase, asc(CCtaCte::F::CONCOD), asc(CCtaCte::F::FCHVEN)),
};
static_assert(std::size(CCtaCte_keys) == 7);

inline constexpr FileDecl CCtaCte_file { "CCtaCte", "CCC", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_CCtaCte, CCtaCte::fieldDefs, CCtaCte_keys };
VLM_FILE_OF(CCtaCte, CCtaCte_file)
VLM_RECORD_OPS_OF(CCtaCte)

} // namespace vlm
