/*
 * Describes the table of supplier prices and the six orders in which it can be read. The record
 * carries its own copy of the article name, which four of the keys sort by. An article renamed in
 * Articulo therefore keeps its old place in those lists until ARTNOM is rewritten here.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Supplier catalogue: the last purchase price per supplier, article and unit.
#define VLM_CATALOGO_FIELDS(X)                                                                                         \
    X(PROCOD, Long, "")                                                                                                \
    X(LINCOD, String<3>, "")                                                                                           \
    X(ARTCOD, Long, "")                                                                                                \
    X(ARTNOM, String<40>, "")                                                                                          \
    X(UNDCOD, Long, "")                                                                                                \
    X(FECHA, Long, "")                                                                                                 \
    X(PRESOL, Real, "")                                                                                                \
    X(DOLAR, Real, "")                                                                                                 \
    X(PREDOL, Real, "")
VLM_RECORD(Catalogo, VLM_CATALOGO_FIELDS)
static_assert(recordFieldCount<Catalogo>() == 9 && recordSize<Catalogo>() == 83);

// Catalo01 leaves FECHA out, so supplier 5, article 20 and unit 1 can have one row whatever the
// date: a newer price has to replace the row, not add another. In Catalo08 the supplier is left
// out instead, so the rows of one article and unit from different suppliers stand together by
// ascending FECHA, the latest purchase last. The other four allow repeats and sort by name, alone
// or within line, supplier or unit.
inline constexpr KeyDef Catalogo_keys[] = {
    key("Catalo01", Primary | NoCase, asc(Catalogo::F::PROCOD), asc(Catalogo::F::ARTCOD), asc(Catalogo::F::UNDCOD)),
    key("KeyArtNom", Dup | Opt | NoCase, asc(Catalogo::F::ARTNOM), asc(Catalogo::F::UNDCOD), asc(Catalogo::F::FECHA)),
    key("Catalo04", Dup | NoCase, asc(Catalogo::F::LINCOD), asc(Catalogo::F::ARTNOM), asc(Catalogo::F::UNDCOD),
        asc(Catalogo::F::FECHA)),
    key("Catalo02", Dup | NoCase, asc(Catalogo::F::PROCOD), asc(Catalogo::F::ARTNOM), asc(Catalogo::F::UNDCOD),
        asc(Catalogo::F::FECHA)),
    key("KeyUndCod", Dup | NoCase, asc(Catalogo::F::UNDCOD), asc(Catalogo::F::ARTNOM), asc(Catalogo::F::FECHA)),
    key("Catalo08", Dup | NoCase, asc(Catalogo::F::ARTCOD), asc(Catalogo::F::UNDCOD), asc(Catalogo::F::FECHA)),
};
static_assert(std::size(Catalogo_keys) == 6);

inline constexpr FileDecl Catalogo_file { "Catalogo", "CAT", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Catalogo, Catalogo::fieldDefs, Catalogo_keys };
VLM_FILE_OF(Catalogo, Catalogo_file)
VLM_RECORD_OPS_OF(Catalogo)

} // namespace vlm
