#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

namespace vlm {

// One-line text work file: nothing sets its name and no window uses it.
#define VLM_TMPEXCEL_FIELDS(X) X(FILA, String<255>, "")
VLM_RECORD(TmpExcel, VLM_TMPEXCEL_FIELDS)
static_assert(recordFieldCount<TmpExcel>() == 1 && recordSize<TmpExcel>() == 255);

inline constexpr FileDecl TmpExcel_file { "TmpExcel", "EXCEL", FileKind::Indexed, FilePlace::RunTime,
    Create | Thread | Oem, "", &Gd_CSV, TmpExcel::fieldDefs, std::span<const KeyDef> {} };
VLM_FILE_OF(TmpExcel, TmpExcel_file)
VLM_RECORD_OPS_OF(TmpExcel)

} // namespace vlm
