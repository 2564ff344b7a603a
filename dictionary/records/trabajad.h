/*
 * Declares one indexed file in the shared data place, wholly at compile time. The field list feeds
 * VLM_RECORD, which gives the record type with its F names and fieldDefs. The keys pick their
 * fields through F, and the file declaration joins fieldDefs and keys with the name and flags, so
 * each step needs the one before it. The relation table uses the result as the parent of Asistenc,
 * linked by TRACOD.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Workers of the mining site.
#define VLM_TRABAJAD_FIELDS(X)                                                                                         \
    X(TRACOD, Long, "")                                                                                                \
    X(INGRESO, Long, "")                                                                                               \
    X(NOMBRES, String<50>, "")                                                                                         \
    X(TIPO, String<10>, "")                                                                                            \
    X(CATEGORIA, String<20>, "")                                                                                       \
    X(EMPRESA, String<20>, "")                                                                                         \
    X(OBRA, String<40>, "")                                                                                            \
    X(AREA, String<40>, "")                                                                                            \
    X(OCUPACION, String<40>, "")                                                                                       \
    X(ACTIVO, String<2>, "")                                                                                           \
    X(BAJA, Long, "")                                                                                                  \
    X(CODEMP, String<10>, "")
// The 244 bytes are the plain sum of the fields: three Long of 4 make 12, and the strings make
// 232. Adding, dropping or resizing a field stops the build until the numbers below follow.
VLM_RECORD(Trabajad, VLM_TRABAJAD_FIELDS)
static_assert(recordFieldCount<Trabajad>() == 12 && recordSize<Trabajad>() == 244);

// KeyTipo sorts by TIPO first and by NOMBRES within one TIPO, so swapping its parts would change
// the order of reading.
inline constexpr KeyDef Trabajad_keys[] = {
    key("KeyNombres", Dup | NoCase, asc(Trabajad::F::NOMBRES)),
    key("KeyTipo", Dup | NoCase, asc(Trabajad::F::TIPO), asc(Trabajad::F::NOMBRES)),
    key("KeyTraCod", Primary | Opt | NoCase, asc(Trabajad::F::TRACOD)),
};
static_assert(std::size(Trabajad_keys) == 3);

inline constexpr FileDecl Trabajad_file { "Trabajad", "TRB", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Trabajad, Trabajad::fieldDefs, Trabajad_keys };
VLM_FILE_OF(Trabajad, Trabajad_file)
VLM_RECORD_OPS_OF(Trabajad)

} // namespace vlm
