/*
 * Declares the shared indexed file of cash movements and the orders in which they can be read.
 * Single-field keys serve searches by date, account, box or processing date, and two compound keys
 * narrow a box by account or currency and then run by date. The record type, the keys and the file
 * declaration build on each other in that order.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Cash movements.
#define VLM_MOVIMIEN_FIELDS(X)                                                                                         \
    X(CODIGO_CAJA, Long, "")                                                                                           \
    X(MONEDA, String<10>, "")                                                                                          \
    X(FECHA, Long, "")                                                                                                 \
    X(CODIGO_CUENTA, String<10>, "")                                                                                   \
    X(MONTO_INGRESO, Real, "")                                                                                         \
    X(MONTO_EGRESO, Real, "")                                                                                          \
    X(OBSERVACION, String<40>, "")                                                                                     \
    X(TIPO_MOVIMIENTO, String<10>, "")                                                                                 \
    X(TIPO_CAMBIO, Real, "")                                                                                           \
    X(MONTO_SOLES, Real, "")                                                                                           \
    X(FECHA_PROCESO, Long, "")
VLM_RECORD(Movimien, VLM_MOVIMIEN_FIELDS)
static_assert(recordFieldCount<Movimien>() == 11 && recordSize<Movimien>() == 114);

// Every key has Dup and none is Primary, so no key value identifies one movement: two equal
// payments on one day are both accepted. In the compound keys the leading fields must be fixed
// first. With box 1 and one currency fixed, KeyCaja_Moneda_Fecha gives that pair's movements by
// date, but a date alone cannot use it and needs KeyFecha.
inline constexpr KeyDef Movimien_keys[] = {
    key("KeyFecha", Dup | NoCase, asc(Movimien::F::FECHA)),
    key("KeyCodigo_Cuenta", Dup | NoCase, asc(Movimien::F::CODIGO_CUENTA)),
    key("KeyCodigo_Caja", Dup | Opt | NoCase, asc(Movimien::F::CODIGO_CAJA)),
    key("KeyFecha_Proceso", Dup | Opt | NoCase, asc(Movimien::F::FECHA_PROCESO)),
    key("KeyCaja_Cuenta_Fecha", Dup | NoCase, asc(Movimien::F::CODIGO_CAJA), asc(Movimien::F::CODIGO_CUENTA),
        asc(Movimien::F::FECHA)),
    key("KeyCaja_Moneda_Fecha", Dup | Opt | NoCase, asc(Movimien::F::CODIGO_CAJA), asc(Movimien::F::MONEDA),
        asc(Movimien::F::FECHA)),
};
static_assert(std::size(Movimien_keys) == 6);

// Oem is not among the flags here, though the MOVCAJA export has it.
inline constexpr FileDecl Movimien_file { "Movimien", "MOV", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_Movimien, Movimien::fieldDefs, Movimien_keys };
VLM_FILE_OF(Movimien, Movimien_file)
VLM_RECORD_OPS_OF(Movimien)

} // namespace vlm
