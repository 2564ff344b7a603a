#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Its name, taken at sign-on like the other shared files'. Declared here rather than beside theirs: only
// the passes that leave a mark open this file.
extern String<100> Gd_File_Red_Estado;

// What the firm's store as a whole has been brought to, one record a mark: a pass over the shared files
// that one version of the system makes once per store (the lines' dates put right, for one) leaves its
// mark here, so that no station makes it again. VALOR is the day the pass ended. A record may instead
// count the writes that undo a mark (VALOR the count), so that a pass under way can tell it was undone.
#define VLM_ESTADO_FIELDS(X)                                                                                           \
    X(MARCA, String<30>, "")                                                                                           \
    X(VALOR, Long, "")
VLM_RECORD(Estado, VLM_ESTADO_FIELDS)
static_assert(recordFieldCount<Estado>() == 2 && recordSize<Estado>() == 34);

inline constexpr KeyDef Estado_keys[] = {
    key("Estado01", Primary | NoCase, asc(Estado::F::MARCA)),
};
static_assert(std::size(Estado_keys) == 1);

inline constexpr FileDecl Estado_file { "Estado", "EST", FileKind::Indexed, FilePlace::SharedData, Create | Thread, "",
    &Gd_File_Red_Estado, Estado::fieldDefs, Estado_keys };
VLM_FILE_OF(Estado, Estado_file)
VLM_RECORD_OPS_OF(Estado)

} // namespace vlm
