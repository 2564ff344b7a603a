/*
 * Declares the record DetPed, its three keys and the shared data file named through
 * Gd_File_Red_DetPed, with PEDIDO as the field that groups the lines of one order.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Kitchen order lines.
#define VLM_DETPED_FIELDS(X)                                                                                           \
    X(PEDIDO, Long, "")                                                                                                \
    X(LINCOD, String<3>, "")                                                                                           \
    X(ARTCOD, Long, "")                                                                                                \
    X(CANTID, Real, "")                                                                                                \
    X(UNDCOD, Long, "")                                                                                                \
    X(EQUIVALENCIA, Real, "")                                                                                          \
    X(FECHA, Long, "")
// Four Longs, two Reals and the 3 characters of LINCOD give 16+16+3 = 35. The fields after PEDIDO
// have the names and types they have in DetMov, so keep the two lists in step when changing one of
// them.
VLM_RECORD(DetPed, VLM_DETPED_FIELDS)
static_assert(recordFieldCount<DetPed>() == 7 && recordSize<DetPed>() == 35);

// All three keys carry Dup and none is Primary, so an order can list the same article twice.
// Reading by KeyPedido has to stop when PEDIDO changes, because the next order follows directly.
inline constexpr KeyDef DetPed_keys[] = {
    key("KeyPedido", Dup | NoCase, asc(DetPed::F::PEDIDO), asc(DetPed::F::LINCOD), asc(DetPed::F::ARTCOD)),
    key("KeyArtCod", Dup | Opt | NoCase, asc(DetPed::F::ARTCOD)),
    key("KeyUndCod", Dup | Opt | NoCase, asc(DetPed::F::UNDCOD)),
};
static_assert(std::size(DetPed_keys) == 3);

inline constexpr FileDecl DetPed_file { "DetPed", "DPE", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_DetPed, DetPed::fieldDefs, DetPed_keys };
VLM_FILE_OF(DetPed, DetPed_file)
VLM_RECORD_OPS_OF(DetPed)

} // namespace vlm
