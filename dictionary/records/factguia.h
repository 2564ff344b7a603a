/*
 * Declares a shared link file whose records hold nothing but two document references, the billing
 * one and the billed one, each made of type, series and number.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// One row per remission guide billed by a factura.
#define VLM_FACTGUIA_FIELDS(X)                                                                                         \
    X(DOCCOD, String<2>, "")                                                                                           \
    X(SERIE, Long, "")                                                                                                 \
    X(NUMERO, Long, "")                                                                                                \
    X(REFCOD, String<2>, "")                                                                                           \
    X(REFSER, Long, "")                                                                                                \
    X(REFNUM, Long, "")
VLM_RECORD(FactGuia, VLM_FACTGUIA_FIELDS)
static_assert(recordFieldCount<FactGuia>() == 6 && recordSize<FactGuia>() == 20);

// All six fields form the key, so a factura may list several guides and a guide may appear under
// several facturas, but the same pair cannot be stored twice. The factura leads, so its guides lie
// together and are read by fixing the first three fields; a search by guide alone gets no help
// from this order.
inline constexpr KeyDef FactGuia_keys[] = {
    key("KeyFactura_Guia", Primary | Opt | NoCase, asc(FactGuia::F::DOCCOD), asc(FactGuia::F::SERIE),
        asc(FactGuia::F::NUMERO), asc(FactGuia::F::REFCOD), asc(FactGuia::F::REFSER), asc(FactGuia::F::REFNUM)),
};
static_assert(std::size(FactGuia_keys) == 1);

inline constexpr FileDecl FactGuia_file { "FactGuia", "FVG", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_FactGuia, FactGuia::fieldDefs, FactGuia_keys };
VLM_FILE_OF(FactGuia, FactGuia_file)
VLM_RECORD_OPS_OF(FactGuia)

} // namespace vlm
