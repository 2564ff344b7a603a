/*
 * Holds the layout that stock, sales and purchase documents share, together with the sort orders
 * used to find them. The field list is a macro because it is expanded more than once: here for the
 * shared table and again for the local work copy CabMov2, which therefore has the same fields in
 * the same order. The key table then names fields of the generated record, and the file
 * declaration combines fields, keys and the variable that supplies the file name. NROMOV
 * identifies a movement; the other orders may hold repeated values.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Movement headers: every stock, sales and purchase document. CONCOD is a REAL as the files have always
// held it; whoever copies it into a LONG code takes its integer part.
#define VLM_CABMOV_FIELDS(X)                                                                                           \
    X(NROMOV, Long, "")                                                                                                \
    X(FECHA, Long, "")                                                                                                 \
    X(FCHDOC, Long, "")                                                                                                \
    X(TRACOD, Long, "")                                                                                                \
    X(CONCOD, Real, "")                                                                                                \
    X(DOCCOD, String<2>, "")                                                                                           \
    X(SERIE, Long, "")                                                                                                 \
    X(NUMERO, Long, "")                                                                                                \
    X(MONCOD, String<2>, "")                                                                                           \
    X(DOLVEN, Real, "")                                                                                                \
    X(ALMCOD, Long, "")                                                                                                \
    X(INCLUYE, String<2>, "")                                                                                          \
    X(BI, Real, "")                                                                                                    \
    X(P_DSCTO, Real, "")                                                                                               \
    X(DESCUENTO, Real, "")                                                                                             \
    X(SUBTOT, Real, "")                                                                                                \
    X(BIOG, Real, "")                                                                                                  \
    X(BIOE, Real, "")                                                                                                  \
    X(PIGV, Real, "")                                                                                                  \
    X(IGV, Real, "")                                                                                                   \
    X(TOTAL, Real, "")                                                                                                 \
    X(TIPMOV, String<10>, "")                                                                                          \
    X(CODCOM, Long, "")                                                                                                \
    X(CODVTA, Long, "")                                                                                                \
    X(FLGANU, String<2>, "")                                                                                           \
    X(FCHANU, Long, "")                                                                                                \
    X(CTACTE, String<2>, "")                                                                                           \
    X(IMPRESO, String<2>, "")                                                                                          \
    X(REFCOD, String<2>, "")                                                                                           \
    X(REFSER, Long, "")                                                                                                \
    X(REFNUM, Long, "")                                                                                                \
    X(VENCOD, Long, "")                                                                                                \
    X(LLEGADA, String<60>, "")                                                                                         \
    X(SISCONT_TRANSFERIDO, String<2>, "")                                                                              \
    X(SISCONT_FECHA, Long, "")                                                                                         \
    X(SISCONT_HORA, Long, "")                                                                                          \
    X(DIRPAR, String<60>, "")                                                                                          \
    X(UNITRA, String<60>, "")                                                                                          \
    X(ORDCOM, String<20>, "")                                                                                          \
    X(Observacion, Memo, "")
// The macro lists forty fields, but the check below counts 39, because the Memo Observacion is
// left out of both the count and the size. Fifteen Longs give 60 bytes, eleven Reals 88 and
// thirteen strings 226, in total 374. Changing VLM_CABMOV_FIELDS changes CabMov2 as well, so the
// checks of both records have to be updated together.
VLM_RECORD(CabMov, VLM_CABMOV_FIELDS)
static_assert(recordFieldCount<CabMov>() == 39 && recordSize<CabMov>() == 374);

// CabMov01 is the one key without Dup. KeyDocumento allows repeats, so type, series and number may
// match several movements, and a reader must go on until the values change;
// KeyTransaccion_Documento puts TRACOD in front to narrow that search. CabMov03 compares CONCOD as
// a Real: 12.0 and 12.5 are different key values although both have the integer part 12. The two
// descending keys give the highest date or movement number first, so the latest movement number is
// read without passing through the rest.
inline constexpr KeyDef CabMov_keys[] = {
    key("CabMov01", Primary | NoCase, asc(CabMov::F::NROMOV)),
    key("CabMov02", Dup | NoCase, asc(CabMov::F::FECHA), asc(CabMov::F::NUMERO)),
    key("CabMov03", Dup | NoCase, asc(CabMov::F::CONCOD), asc(CabMov::F::FECHA)),
    key("CabMov04", Dup | NoCase, asc(CabMov::F::DOCCOD)),
    key("CabMov05", Dup | NoCase, asc(CabMov::F::MONCOD)),
    key("CabMov06", Dup | NoCase, asc(CabMov::F::ALMCOD)),
    key("CabMov07", Dup | NoCase, asc(CabMov::F::TRACOD)),
    key("KeyFecha_Descendente", Dup | NoCase, desc(CabMov::F::FECHA)),
    key("KeyCodCom", Dup | NoCase, asc(CabMov::F::CODCOM)),
    key("KeyCodVta", Dup | NoCase, asc(CabMov::F::CODVTA)),
    key("KeyVenCod", Dup | NoCase, asc(CabMov::F::VENCOD)),
    key("KeyDocumento", Dup | NoCase, asc(CabMov::F::DOCCOD), asc(CabMov::F::SERIE), asc(CabMov::F::NUMERO)),
    key("KeyNroMov_Des", Dup | NoCase, desc(CabMov::F::NROMOV)),
    key("KeyFchDoc", Dup | Opt | NoCase, asc(CabMov::F::FCHDOC)),
    key("KeyTransaccion_Documento", Dup | Opt | NoCase, asc(CabMov::F::TRACOD), asc(CabMov::F::DOCCOD),
        asc(CabMov::F::SERIE), asc(CabMov::F::NUMERO)),
};
// CabMov2 repeats these keys by hand under the same labels, unlike the fields, which it shares
// through the macro. A key added or altered here must be copied there to keep the two tables
// searchable in the same ways.
static_assert(std::size(CabMov_keys) == 15);

// The declaration keeps the address of Gd_File_Red_CabMov and not a copy of its value, so what
// counts is what the variable holds when the file name is needed. CabMov2 passes nullptr and a
// fixed local path instead, which keeps the work copy apart from the shared file.
inline constexpr FileDecl CabMov_file { "CabMov", "CAB", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_CabMov, CabMov::fieldDefs, CabMov_keys };
VLM_FILE_OF(CabMov, CabMov_file)
VLM_RECORD_OPS_OF(CabMov)

} // namespace vlm
