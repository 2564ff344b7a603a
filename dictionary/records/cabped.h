/*
 * Sets up the kitchen order header: four fixed fields plus a free-text memo, reached by order
 * number or by date in either direction.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Kitchen order headers.
#define VLM_CABPED_FIELDS(X)                                                                                           \
    X(PEDIDO, Long, "")                                                                                                \
    X(FECHA, Long, "")                                                                                                 \
    X(HORA, Long, "")                                                                                                  \
    X(PERSONA, String<10>, "")                                                                                         \
    X(Observacion, Memo, "")
// Five fields are listed and four are counted, since the Memo is kept out of the fixed part of the
// record: 4+4+4+10 = 22 bytes.
VLM_RECORD(CabPed, VLM_CABPED_FIELDS)
static_assert(recordFieldCount<CabPed>() == 4 && recordSize<CabPed>() == 22);

// PEDIDO must be unique, while several orders may share a date. The date is indexed twice so that
// a list can start from the oldest or the newest order.
inline constexpr KeyDef CabPed_keys[] = {
    key("KeyPedido", Primary | Opt | NoCase, asc(CabPed::F::PEDIDO)),
    key("KeyFecha", Dup | Opt | NoCase, asc(CabPed::F::FECHA)),
    key("KeyFecha_Descendente", Dup | Opt | NoCase, desc(CabPed::F::FECHA)),
};
static_assert(std::size(CabPed_keys) == 3);

inline constexpr FileDecl CabPed_file { "CabPed", "CPE", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_CabPed, CabPed::fieldDefs, CabPed_keys };
VLM_FILE_OF(CabPed, CabPed_file)
VLM_RECORD_OPS_OF(CabPed)

} // namespace vlm
