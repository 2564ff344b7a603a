/*
 * Keeps the rows of several account reports in one local indexed file and sorts them by ten keys,
 * mostly on dates, contact code and detail text. One record serves the different reports, so it
 * carries more columns than a single listing would need. The keys and the declaration take their
 * fields from the record type, and the declaration in turn refers to the key array, which fixes
 * the order of the definitions.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Work file of the current-account, cheque and collection reports.
#define VLM_REPCXC01_FIELDS(X)                                                                                         \
    X(DETALLE, String<20>, "")                                                                                         \
    X(NROMOV, Long, "")                                                                                                \
    X(CONCOD, Long, "")                                                                                                \
    X(FECHA, Long, "")                                                                                                 \
    X(DOCCOD, String<2>, "")                                                                                           \
    X(SERIE, Long, "")                                                                                                 \
    X(NUMERO, Long, "")                                                                                                \
    X(NUMERO2, String<10>, "")                                                                                         \
    X(MONCOD, String<2>, "")                                                                                           \
    X(DEUDA, Real, "")                                                                                                 \
    X(PAGOS, Real, "")                                                                                                 \
    X(TC, Real, "")                                                                                                    \
    X(NC, Real, "")                                                                                                    \
    X(RE, Real, "")                                                                                                    \
    X(COBRADO, Real, "")                                                                                               \
    X(SALDO, Real, "")                                                                                                 \
    X(TOTAL, Real, "")                                                                                                 \
    X(FCHDEP, Long, "")                                                                                                \
    X(FCHDIS, Long, "")                                                                                                \
    X(FCHVEN, Long, "")                                                                                                \
    X(OBSERVACION, String<80>, "")                                                                                     \
    X(CODBAN, Long, "")                                                                                                \
    X(DIAS, Long, "")
// Ten Longs, 114 bytes of text and eight Reals give 40 + 114 + 64 = 218 bytes. The four dates are
// plain Longs of the same size as a Date, so the size assert would not notice if one of them
// changed type.
VLM_RECORD(RepCxC01, VLM_REPCXC01_FIELDS)
static_assert(recordFieldCount<RepCxC01>() == 23 && recordSize<RepCxC01>() == 218);

// The keys allow duplicates, since many rows can share a date, a contact or a bank. Two keys start
// with CONCOD and differ in what follows: given contact 7 with one row of FECHA 100 and FCHVEN 130
// and another of FECHA 110 and FCHVEN 120, KeyConCod reads the second row first and
// KeyConCod_Fecha the first. KeyTipo sorts on NUMERO2, as the record has no TIPO field. DETALLE
// holds 20 characters, so longer texts that agree in the first 20 fall into one group.
inline constexpr KeyDef RepCxC01_keys[] = {
    key("KeyFecha", Dup | NoCase, asc(RepCxC01::F::FECHA)),
    key("KeyConCod", Dup | NoCase, asc(RepCxC01::F::CONCOD), asc(RepCxC01::F::FCHVEN)),
    key("KeyFchVen", Dup | Opt | NoCase, asc(RepCxC01::F::FCHVEN)),
    key("KeyNroMov", Dup | Opt | NoCase, asc(RepCxC01::F::NROMOV)),
    key("KeyTipo", Dup | NoCase, asc(RepCxC01::F::NUMERO2)),
    key("KeyDetalle", Dup | Opt | NoCase, asc(RepCxC01::F::DETALLE)),
    key("KeyDetalle_FchDis", Dup | Opt | NoCase, asc(RepCxC01::F::DETALLE), asc(RepCxC01::F::FCHDIS)),
    key("KeyCodBan", Dup | Opt | NoCase, asc(RepCxC01::F::CODBAN)),
    key("KeyFchDep", Dup | Opt | NoCase, asc(RepCxC01::F::FCHDEP)),
    key("KeyConCod_Fecha", Dup | Opt | NoCase, asc(RepCxC01::F::CONCOD), asc(RepCxC01::F::FECHA)),
};
// A new key must raise this number, which makes the change a deliberate one.
static_assert(std::size(RepCxC01_keys) == 10);

// The path is relative, so the file opened depends on the current directory of the process. The
// key array is referred to and not copied, so it must live as long as the program, which a
// namespace-scope constant does.
inline constexpr FileDecl RepCxC01_file { "RepCxC01", "RC2", FileKind::Indexed, FilePlace::LocalWork, Create | Thread,
    ".\\TEMPORAL\\RepCxC01.tps", nullptr, RepCxC01::fieldDefs, RepCxC01_keys };
VLM_FILE_OF(RepCxC01, RepCxC01_file)
VLM_RECORD_OPS_OF(RepCxC01)

} // namespace vlm
