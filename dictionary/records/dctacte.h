/*
 * Declares the record DCtaCte, its eight keys and the shared data file that holds the lines. The
 * record is built first, the keys name its fields, and DCtaCte_file brings both together for
 * VLM_FILE_OF. Every key covers a single field and admits duplicates, so no key picks out one line
 * by itself.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Payment lines of current accounts.
#define VLM_DCTACTE_FIELDS(X)                                                                                          \
    X(NROMOV, Long, "")                                                                                                \
    X(FECHA, Long, "")                                                                                                 \
    X(DOCCOD, String<2>, "")                                                                                           \
    X(NUMERO, String<10>, "")                                                                                          \
    X(MONCOD, String<2>, "")                                                                                           \
    X(PAGO, Real, "")                                                                                                  \
    X(DOLAR, Real, "")                                                                                                 \
    X(AMORTIZA, Real, "")                                                                                              \
    X(OBSERVACION, String<40>, "")                                                                                     \
    X(NROCJA, Long, "")                                                                                                \
    X(CODBAN, Long, "")                                                                                                \
    X(FCHDEP, Long, "")                                                                                                \
    X(FCHDIS, Long, "")
// FECHA, FCHDEP and FCHDIS are Long, not the Date type used in COBROS, so a value needs converting
// between the two. The total is 7*4 for the Long fields... that is six Longs at 24 bytes, three
// Reals at 24 and 54 of text, 24+24+54 = 102.
VLM_RECORD(DCtaCte, VLM_DCTACTE_FIELDS)
static_assert(recordFieldCount<DCtaCte>() == 13 && recordSize<DCtaCte>() == 102);

// KeyNroMov brings the lines of one movement together but says nothing of their order within it,
// as FECHA is not part of that key. A caller that needs them by date has to sort them or add a
// second component to the key.
inline constexpr KeyDef DCtaCte_keys[] = {
    key("KeyNroMov", Dup | NoCase, asc(DCtaCte::F::NROMOV)),
    key("KeyFecha", Dup | NoCase, asc(DCtaCte::F::FECHA)),
    key("KeyDocCod", Dup | NoCase, asc(DCtaCte::F::DOCCOD)),
    key("KeyMonCod", Dup | NoCase, asc(DCtaCte::F::MONCOD)),
    key("KeyNroCja", Dup | Opt | NoCase, asc(DCtaCte::F::NROCJA)),
    key("KeyCodBan", Dup | Opt | NoCase, asc(DCtaCte::F::CODBAN)),
    key("KeyFchDep", Dup | Opt | NoCase, asc(DCtaCte::F::FCHDEP)),
    key("KeyFchDis", Dup | Opt | NoCase, asc(DCtaCte::F::FCHDIS)),
};
static_assert(std::size(DCtaCte_keys) == 8);

inline constexpr FileDecl DCtaCte_file { "DCtaCte", "DCC", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_DCtaCte, DCtaCte::fieldDefs, DCtaCte_keys };
VLM_FILE_OF(DCtaCte, DCtaCte_file)
VLM_RECORD_OPS_OF(DCtaCte)

} // namespace vlm
