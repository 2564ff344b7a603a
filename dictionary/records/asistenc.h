/*
 * Lays out the attendance table and its three access paths: by month, by worker and then date, and
 * by date and then worker. ANO and MES are stored beside FECHA so that a month can be read through
 * its own key; whoever writes a row has to keep the three in agreement.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Meal attendance per worker and day.
#define VLM_ASISTENC_FIELDS(X)                                                                                         \
    X(ANO, Long, "")                                                                                                   \
    X(MES, Long, "")                                                                                                   \
    X(FECHA, Long, "")                                                                                                 \
    X(DIA, String<10>, "")                                                                                             \
    X(TRACOD, Long, "")                                                                                                \
    X(DESAYUNO, String<2>, "")                                                                                         \
    X(ALMUERZO, String<2>, "")                                                                                         \
    X(DESTINO, String<10>, "")                                                                                         \
    X(CENA, String<2>, "")                                                                                             \
    X(IMPORTE, Real, "")
VLM_RECORD(Asistenc, VLM_ASISTENC_FIELDS)
static_assert(recordFieldCount<Asistenc>() == 10 && recordSize<Asistenc>() == 50);

// No key is Primary and all three have Dup, so the table itself does not stop a second row for the
// same worker and day: TRACOD 7 may appear twice with one FECHA. Code that needs a single row must
// search KeyTrabajador_Fecha before adding. The two Opt keys hold the same fields in opposite
// order, one for a worker's days and one for a day's workers.
inline constexpr KeyDef Asistenc_keys[] = {
    key("KeyAno_Mes", Dup | NoCase, asc(Asistenc::F::ANO), asc(Asistenc::F::MES)),
    key("KeyTrabajador_Fecha", Dup | Opt | NoCase, asc(Asistenc::F::TRACOD), asc(Asistenc::F::FECHA)),
    key("KeyFecha_Trabajador", Dup | Opt | NoCase, asc(Asistenc::F::FECHA), asc(Asistenc::F::TRACOD)),
};
static_assert(std::size(Asistenc_keys) == 3);

inline constexpr FileDecl Asistenc_file { "Asistenc", "ASI", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Asistenc, Asistenc::fieldDefs, Asistenc_keys };
VLM_FILE_OF(Asistenc, Asistenc_file)
VLM_RECORD_OPS_OF(Asistenc)

} // namespace vlm
