/*
 * Stores opening and closing balances in soles and dollars for a cash box on a date, in a shared
 * indexed file whose single key serves to look up the balance in force on a given day.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Cash-box balances per date. Both key parts run downwards, so a read forward from a box and date
// finds that day or the latest earlier one.
#define VLM_SALDOCJA_FIELDS(X)                                                                                         \
    X(CODIGO_CAJA, Long, "")                                                                                           \
    X(FECHA, Long, "")                                                                                                 \
    X(SALDO_ANTERIOR_SOLES, Real, "")                                                                                  \
    X(SALDO_ACTUAL_SOLES, Real, "")                                                                                    \
    X(SALDO_ANTERIOR_DOLARES, Real, "")                                                                                \
    X(SALDO_ACTUAL_DOLARES, Real, "")
VLM_RECORD(SaldoCja, VLM_SALDOCJA_FIELDS)
static_assert(recordFieldCount<SaldoCja>() == 6 && recordSize<SaldoCja>() == 40);

// With box 3 holding days 100, 104 and 110, a read set at box 3, day 107 moves forward to day 104.
// If the box has no day that early, the next row belongs to a lower box code or the file ends, so
// a reader must check CODIGO_CAJA before using the balance. Dup is absent, so a box has one row
// per date.
inline constexpr KeyDef SaldoCja_keys[] = {
    key("KeyCaja_Fecha", Opt | NoCase, desc(SaldoCja::F::CODIGO_CAJA), desc(SaldoCja::F::FECHA)),
};
static_assert(std::size(SaldoCja_keys) == 1);

// The name comes from the variable at run time, so it must be filled before the first open.
inline constexpr FileDecl SaldoCja_file { "SaldoCja", "SCJ", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_SaldoCja, SaldoCja::fieldDefs, SaldoCja_keys };
VLM_FILE_OF(SaldoCja, SaldoCja_file)
VLM_RECORD_OPS_OF(SaldoCja)

} // namespace vlm
