#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// The legal number each movement took at its first print, one row a movement. No window, tool or import
// writes it but the print, the reopening of printed documents and "Cerrar Documentos", so that a reprint
// finds the number the paper carries whatever the header's own fields were set to meanwhile. A row
// numbered 0 records a draft "Cerrar Documentos" marked printed: it took no number, whatever it shows.
#define VLM_NROLEGAL_FIELDS(X)                                                                                         \
    X(NROMOV, Long, "")                                                                                                \
    X(DOCCOD, String<2>, "")                                                                                           \
    X(SERIE, Long, "")                                                                                                 \
    X(NUMERO, Long, "")                                                                                                \
    X(FECHA, Long, "")
VLM_RECORD(NroLegal, VLM_NROLEGAL_FIELDS)
static_assert(recordFieldCount<NroLegal>() == 5 && recordSize<NroLegal>() == 18);

inline constexpr KeyDef NroLegal_keys[] = {
    key("KeyNroMov", Primary | NoCase, asc(NroLegal::F::NROMOV)),
    key("KeyDocumento", Dup | NoCase, asc(NroLegal::F::DOCCOD), asc(NroLegal::F::SERIE), asc(NroLegal::F::NUMERO)),
};
static_assert(std::size(NroLegal_keys) == 2);

inline constexpr FileDecl NroLegal_file { "NroLegal", "NLG", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_NroLegal, NroLegal::fieldDefs, NroLegal_keys };
VLM_FILE_OF(NroLegal, NroLegal_file)
VLM_RECORD_OPS_OF(NroLegal)

} // namespace vlm
