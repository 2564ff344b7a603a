/*
 * Declares the cheque table: who and what was paid, the three dates of a cheque's life, and the
 * keys for each of them. Every date is a Long with a ten-character text field next to it, and
 * since the record does not link the two, a writer that changes the date must refresh the text.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Cheques issued.
#define VLM_CHEQUE_FIELDS(X)                                                                                           \
    X(EMITIDO, Long, "")                                                                                               \
    X(DIAEMITIDO, String<10>, "")                                                                                      \
    X(CODBAN, Long, "")                                                                                                \
    X(MONCOD, String<2>, "")                                                                                           \
    X(CHEQUE, Long, "")                                                                                                \
    X(MONTO, Real, "")                                                                                                 \
    X(CONCOD, Long, "")                                                                                                \
    X(CODCON, Long, "")                                                                                                \
    X(CONCEPTO, String<80>, "")                                                                                        \
    X(DIFERIDO, Long, "")                                                                                              \
    X(DIADIFERIDO, String<10>, "")                                                                                     \
    X(COBRADO, Long, "")                                                                                               \
    X(DIACOBRADO, String<10>, "")                                                                                      \
    X(OBSERVACION, String<80>, "")                                                                                     \
    X(ESTADO, String<10>, "")                                                                                          \
    X(TIPO, String<10>, "")
// Seven Longs give 28 bytes, MONTO 8 and the eight strings 212, which is the 248 checked below.
// CONCOD and CODCON are different fields with similar names, and swapping them compiles because
// both are Longs.
VLM_RECORD(Cheque, VLM_CHEQUE_FIELDS)
static_assert(recordFieldCount<Cheque>() == 16 && recordSize<Cheque>() == 248);

// A cheque is identified by bank, currency and number together: number 1001 can exist for bank 1
// in two currencies, and again for bank 2. KeyCheque therefore has Dup, and a search by number
// alone may return several cheques, so the caller has to compare CODBAN and MONCOD as well.
// KeyConCod and KeyCodCon index the two similarly named fields separately.
inline constexpr KeyDef Cheque_keys[] = {
    key("KeyBanco_Moneda_Cheque", Primary | Opt | NoCase, asc(Cheque::F::CODBAN), asc(Cheque::F::MONCOD),
        asc(Cheque::F::CHEQUE)),
    key("KeyEmitido", Dup | NoCase, asc(Cheque::F::EMITIDO)),
    key("KeyDiferido", Dup | Opt | NoCase, asc(Cheque::F::DIFERIDO)),
    key("KeyCobrado", Dup | Opt | NoCase, asc(Cheque::F::COBRADO)),
    key("KeyConCod", Dup | Opt | NoCase, asc(Cheque::F::CONCOD)),
    key("KeyMonCod", Dup | Opt | NoCase, asc(Cheque::F::MONCOD)),
    key("KeyCheque", Dup | Opt | NoCase, asc(Cheque::F::CHEQUE)),
    key("KeyCodCon", Dup | Opt | NoCase, asc(Cheque::F::CODCON)),
};
static_assert(std::size(Cheque_keys) == 8);

inline constexpr FileDecl Cheque_file { "Cheque", "CHE", FileKind::Indexed, FilePlace::SharedData, Create | Thread, "",
    &Gd_File_Red_Cheque, Cheque::fieldDefs, Cheque_keys };
VLM_FILE_OF(Cheque, Cheque_file)
VLM_RECORD_OPS_OF(Cheque)

} // namespace vlm
