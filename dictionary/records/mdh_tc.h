/*
 * Describes a dBase table that belongs to another system, so its column and index descriptions
 * have to follow the table as it stands.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// SISCONT's exchange rates per date, kept in place in that system's folder; never created here.
#define VLM_MDH_TC_FIELDS(X)                                                                                           \
    X(FECHA, Date, "")                                                                                                 \
    X(TC, Real, "TC=N(12.7)")                                                                                          \
    X(TV, Real, "TV=N(12.7)")
// N(12.7) is a numeric column 12 characters wide with 7 decimals, which leaves 4 digits before the
// point: 3.75 is held as 3.7500000. In memory each rate is an 8-byte Real, hence 4 + 8 + 8 = 20.
VLM_RECORD(MDH_TC, VLM_MDH_TC_FIELDS)
static_assert(recordFieldCount<MDH_TC>() == 3 && recordSize<MDH_TC>() == 20);

// Dup lets one date occur in several rows, so finding a date does not prove it has a single rate.
inline constexpr KeyDef MDH_TC_keys[] = {
    dbaseKey("TC1", Dup, "TC1=D[FECHA]", asc(MDH_TC::F::FECHA)),
};
static_assert(std::size(MDH_TC_keys) == 1);

// Create is left out of the flags.
inline constexpr FileDecl MDH_TC_file { "MDH_TC", "MDH", FileKind::DBase, FilePlace::Outside, Thread,
    "F:\\MENDALO\\CONTA04\\MDH_TC.DBF", nullptr, MDH_TC::fieldDefs, MDH_TC_keys };
VLM_FILE_OF(MDH_TC, MDH_TC_file)
VLM_RECORD_OPS_OF(MDH_TC)

} // namespace vlm
