/*
 * Describes a second dBase table owned by the same outside system, looked up by TOV. The record
 * spells out the table's columns, the key repeats its index in dBase terms, and MDH_TO_file points
 * both at a fixed absolute path. Nothing here may be reshaped for the program's convenience,
 * because the layout is set by the file's owner.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// SISCONT's journal origins, kept in place in that system's folder; never created here.
#define VLM_MDH_TO_FIELDS(X)                                                                                           \
    X(TOV, String<2>, "")                                                                                              \
    X(ORIGEN, String<15>, "")                                                                                          \
    X(NUMERO00, Real, "NUMERO00=N(4.0)")                                                                               \
    X(NUMERO01, Real, "NUMERO01=N(4.0)")                                                                               \
    X(NUMERO02, Real, "NUMERO02=N(4.0)")                                                                               \
    X(NUMERO03, Real, "NUMERO03=N(4.0)")                                                                               \
    X(NUMERO04, Real, "NUMERO04=N(4.0)")                                                                               \
    X(NUMERO05, Real, "NUMERO05=N(4.0)")                                                                               \
    X(NUMERO06, Real, "NUMERO06=N(4.0)")                                                                               \
    X(NUMERO07, Real, "NUMERO07=N(4.0)")                                                                               \
    X(NUMERO08, Real, "NUMERO08=N(4.0)")                                                                               \
    X(NUMERO09, Real, "NUMERO09=N(4.0)")                                                                               \
    X(NUMERO10, Real, "NUMERO10=N(4.0)")                                                                               \
    X(NUMERO11, Real, "NUMERO11=N(4.0)")                                                                               \
    X(NUMERO12, Real, "NUMERO12=N(4.0)")                                                                               \
    X(NUMERO13, Real, "NUMERO13=N(4.0)")                                                                               \
    X(SN, String<1>, "")                                                                                               \
    X(CS, String<1>, "")
// The fourteen numbers, NUMERO00 to NUMERO13, are separate fields and not an array, so code that
// picks one by index has to map the index to a field itself. Each is an 8-byte Real in memory,
// giving 2 + 15 + 14 * 8 + 1 + 1 = 131, but its column N(4.0) is four characters with no decimals:
// 9999 fits and 10000 does not.
VLM_RECORD(MDH_TO, VLM_MDH_TO_FIELDS)
static_assert(recordFieldCount<MDH_TO>() == 18 && recordSize<MDH_TO>() == 131);

// The text "TO1=C[TOV]" describes the index as a character one on TOV, and asc names the same
// field for this program; the two must agree. Dup means that a TOV value may match more than one
// row.
inline constexpr KeyDef MDH_TO_keys[] = {
    dbaseKey("TO1", Dup, "TO1=C[TOV]", asc(MDH_TO::F::TOV)),
};
static_assert(std::size(MDH_TO_keys) == 1);

// Only Thread is set: without Create, the table has to exist already.
inline constexpr FileDecl MDH_TO_file { "MDH_TO", "MD1", FileKind::DBase, FilePlace::Outside, Thread,
    "F:\\MENDALO\\CONTA04\\MDH_TO.DBF", nullptr, MDH_TO::fieldDefs, MDH_TO_keys };
VLM_FILE_OF(MDH_TO, MDH_TO_file)
VLM_RECORD_OPS_OF(MDH_TO)

} // namespace vlm
