/*
 * Declares the shared indexed price file and the orders in which it can be listed. Each row holds
 * the article's name beside its code, which lets the keys sort by name without reading another
 * file. The price itself is in no key, so changing it moves no row in any of these orders.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Sales price list per product line, article and unit, whatever the currency.
#define VLM_PRECIOS_FIELDS(X)                                                                                          \
    X(LINCOD, String<3>, "")                                                                                           \
    X(LINCOD2, String<3>, "")                                                                                          \
    X(ARTCOD, Long, "")                                                                                                \
    X(ARTNOM, String<40>, "")                                                                                          \
    X(UNDCOD, Long, "")                                                                                                \
    X(MONCOD, String<2>, "")                                                                                           \
    X(PRECIO, Real, "")                                                                                                \
    X(IMPRIME, String<2>, "")                                                                                          \
    X(MARCA, String<2>, "")
VLM_RECORD(Precios, VLM_PRECIOS_FIELDS)
static_assert(recordFieldCount<Precios>() == 9 && recordSize<Precios>() == 68);

// KeyControl alone is unique, and MONCOD is not in it. If line "001", article 25, unit 3 has a
// price in one currency, a second row for it in another currency is a duplicate; the existing row
// has to be changed instead. KeyArtCod needs Dup because the same article and unit may stand under
// two lines. LINCOD2 is in no key.
inline constexpr KeyDef Precios_keys[] = {
    key("KeyControl", Primary | NoCase, asc(Precios::F::LINCOD), asc(Precios::F::ARTCOD), asc(Precios::F::UNDCOD)),
    key("KeyArtNom", Dup | Opt | NoCase, asc(Precios::F::ARTNOM), asc(Precios::F::UNDCOD)),
    key("KeyLinCod", Dup | NoCase, asc(Precios::F::LINCOD), asc(Precios::F::ARTNOM), asc(Precios::F::UNDCOD)),
    key("KeyUndCod", Dup | NoCase, asc(Precios::F::UNDCOD), asc(Precios::F::ARTNOM)),
    key("KeyMonCod", Dup | NoCase, asc(Precios::F::MONCOD), asc(Precios::F::ARTNOM), asc(Precios::F::UNDCOD)),
    key("KeyArtCod", Dup | NoCase, asc(Precios::F::ARTCOD), asc(Precios::F::UNDCOD)),
};
static_assert(std::size(Precios_keys) == 6);

// The name comes through the pointer, as the empty path shows.
inline constexpr FileDecl Precios_file { "Precios", "PRE", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "", &Gd_File_Red_Precios, Precios::fieldDefs, Precios_keys };
VLM_FILE_OF(Precios, Precios_file)
VLM_RECORD_OPS_OF(Precios)

} // namespace vlm
