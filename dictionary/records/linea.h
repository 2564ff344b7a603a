/*
 * Declares an indexed file in the shared data place. The field list becomes the Linea record type,
 * the keys are built from that type's field ids, and Linea_file joins field definitions, keys and
 * name, so the declarations must stay in this order.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Product lines, with the sales margin percentage.
#define VLM_LINEA_FIELDS(X)                                                                                            \
    X(LINCOD, String<3>, "")                                                                                           \
    X(LINNOM, String<40>, "")                                                                                          \
    X(LINABR, String<10>, "")                                                                                          \
    X(PORUTI, Real, "")                                                                                                \
    X(LINCOD2, String<3>, "")                                                                                          \
    X(LINNOM2, String<40>, "")
VLM_RECORD(Linea, VLM_LINEA_FIELDS)
static_assert(recordFieldCount<Linea>() == 6 && recordSize<Linea>() == 104);

// Neither key carries Dup, so a code or a name can occur once only, and NoCase makes "ab" and "AB"
// the same value. LINCOD2 and LINNOM2 are in no key and may repeat.
inline constexpr KeyDef Linea_keys[] = {
    key("Linea01", Primary | NoCase, asc(Linea::F::LINCOD)),
    key("Linea02", NoCase, asc(Linea::F::LINNOM)),
};
static_assert(std::size(Linea_keys) == 2);

// The literal path is empty because the name is read through Gd_File_Red_Linea: a constexpr object
// can hold the address of that variable, but not text that is set at run time.
inline constexpr FileDecl Linea_file { "Linea", "LIN", FileKind::Indexed, FilePlace::SharedData, Create | Thread | Oem,
    "", &Gd_File_Red_Linea, Linea::fieldDefs, Linea_keys };
VLM_FILE_OF(Linea, Linea_file)
VLM_RECORD_OPS_OF(Linea)

} // namespace vlm
