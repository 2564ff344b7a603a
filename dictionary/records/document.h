/*
 * Builds one shared indexed file from a single field list: the list makes the record type, the
 * keys name fields of that type, and the file declaration gathers both, so the three steps have to
 * stay in this order.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Document types and series with the next number to issue.
#define VLM_DOCUMENT_FIELDS(X)                                                                                         \
    X(DOCCOD, String<2>, "")                                                                                           \
    X(DOCNOM, String<40>, "")                                                                                          \
    X(DOCABR, String<10>, "")                                                                                          \
    X(SERIE, Long, "")                                                                                                 \
    X(NUMERO, Long, "")                                                                                                \
    X(CODSUN, String<2>, "")
// The expected 62 bytes are the plain sum of the widths, 2 + 40 + 10 + 4 + 4 + 2, with no padding.
VLM_RECORD(Document, VLM_DOCUMENT_FIELDS)
static_assert(recordFieldCount<Document>() == 6 && recordSize<Document>() == 62);

// A type may repeat because the primary key adds the series: one DOCCOD with SERIE 1 and 2 makes
// two records, each with its own NUMERO.
inline constexpr KeyDef Document_keys[] = {
    key("Docume01", Dup | NoCase, asc(Document::F::DOCCOD)),
    key("Docume02", Dup | NoCase, asc(Document::F::DOCNOM)),
    key("KeyDocumento", Primary | Opt | NoCase, asc(Document::F::DOCCOD), asc(Document::F::SERIE)),
};
static_assert(std::size(Document_keys) == 3);

inline constexpr FileDecl Document_file { "Document", "DOC", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Document, Document::fieldDefs, Document_keys };
VLM_FILE_OF(Document, Document_file)
VLM_RECORD_OPS_OF(Document)

} // namespace vlm
