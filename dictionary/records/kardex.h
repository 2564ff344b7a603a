/*
 * Declares one wide local work file that serves several kinds of report through different groups
 * of fields and different keys. The field list generates the record type, the keys pick their
 * fields from that type, and the file declaration joins record, keys and path. Movement fields,
 * twelve monthly quantities, four unit and price pairs, five weekly totals and seven weekday
 * totals share the same record, so what a field holds depends on the report that filled it. The
 * keys let each report read the rows in its own order without sorting them itself.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Work file of the stock cards, stock and movement lists and sales matrices; each report fills the
// fields it needs.
#define VLM_KARDEX_FIELDS(X)                                                                                           \
    X(FECHA, Long, "")                                                                                                 \
    X(NROMOV, Long, "")                                                                                                \
    X(TRACOD, Long, "")                                                                                                \
    X(DOCCOD, String<2>, "")                                                                                           \
    X(SERIE, Long, "")                                                                                                 \
    X(NUMERO, Long, "")                                                                                                \
    X(CONCOD, Long, "")                                                                                                \
    X(LINCOD, String<3>, "")                                                                                           \
    X(ARTCOD, Long, "")                                                                                                \
    X(ARTCOD2, Long, "")                                                                                               \
    X(ARTNOM, String<40>, "")                                                                                          \
    X(PIEZAS, Real, "")                                                                                                \
    X(UNDCOD, Long, "")                                                                                                \
    X(COSTO, Real, "")                                                                                                 \
    X(TOTAL, Real, "")                                                                                                 \
    X(INGRESO, Real, "")                                                                                               \
    X(SALIDA, Real, "")                                                                                                \
    X(SALDO, Real, "")                                                                                                 \
    X(COSPRO, Real, "")                                                                                                \
    X(TOTVAL, Real, "")                                                                                                \
    X(TIPO, String<1>, "")                                                                                             \
    X(CONTROL, Long, "")                                                                                               \
    X(LINEA, String<40>, "")                                                                                           \
    X(LINEA2, String<40>, "")                                                                                          \
    X(ARTICULO, String<40>, "")                                                                                        \
    X(MONCOD, String<2>, "")                                                                                           \
    X(ENECAN, Real, "")                                                                                                \
    X(FEBCAN, Real, "")                                                                                                \
    X(MARCAN, Real, "")                                                                                                \
    X(ABRCAN, Real, "")                                                                                                \
    X(MAYCAN, Real, "")                                                                                                \
    X(JUNCAN, Real, "")                                                                                                \
    X(JULCAN, Real, "")                                                                                                \
    X(AGOCAN, Real, "")                                                                                                \
    X(SETCAN, Real, "")                                                                                                \
    X(OCTCAN, Real, "")                                                                                                \
    X(NOVCAN, Real, "")                                                                                                \
    X(DICCAN, Real, "")                                                                                                \
    X(PORCENTAJE, Real, "")                                                                                            \
    X(UNIDAD1, String<10>, "")                                                                                         \
    X(PRECIO1, Real, "")                                                                                               \
    X(UNIDAD2, String<10>, "")                                                                                         \
    X(PRECIO2, Real, "")                                                                                               \
    X(UNIDAD3, String<10>, "")                                                                                         \
    X(PRECIO3, Real, "")                                                                                               \
    X(UNIDAD4, String<10>, "")                                                                                         \
    X(PRECIO4, Real, "")                                                                                               \
    X(ANNIO, Long, "")                                                                                                 \
    X(MES, Long, "")                                                                                                   \
    X(MESES, String<15>, "")                                                                                           \
    X(SEMANA, Long, "")                                                                                                \
    X(SEMANA1, Real, "")                                                                                               \
    X(SEMANA2, Real, "")                                                                                               \
    X(SEMANA3, Real, "")                                                                                               \
    X(SEMANA4, Real, "")                                                                                               \
    X(SEMANA5, Real, "")                                                                                               \
    X(TOTDOM, Real, "")                                                                                                \
    X(DIADOM, String<3>, "")                                                                                           \
    X(TOTLUN, Real, "")                                                                                                \
    X(DIALUN, String<3>, "")                                                                                           \
    X(TOTMAR, Real, "")                                                                                                \
    X(DIAMAR, String<3>, "")                                                                                           \
    X(TOTMIE, Real, "")                                                                                                \
    X(DIAMIE, String<3>, "")                                                                                           \
    X(TOTJUE, Real, "")                                                                                                \
    X(DIAJUE, String<3>, "")                                                                                           \
    X(TOTVIE, Real, "")                                                                                                \
    X(DIAVIE, String<3>, "")                                                                                           \
    X(TOTSAB, Real, "")                                                                                                \
    X(DIASAB, String<3>, "")
// The 592 bytes can be checked by type: 13 Long fields take 52, 37 Real fields take 296, and 20
// strings take 244. A new Real would make it 71 fields and 600 bytes, and both numbers have to
// change with it or the build stops. The check sees only count and total width: swapping two
// fields of equal width, or two neighbours of any type, passes unnoticed. The repeated groups are
// separate named fields, not arrays, so code that picks a month, week or weekday has to choose the
// field by name or by its place in the list.
VLM_RECORD(Kardex, VLM_KARDEX_FIELDS)
static_assert(recordFieldCount<Kardex>() == 70 && recordSize<Kardex>() == 592);

// Every key here allows duplicates and none is Primary, so a report may write many rows for the
// same article or date, and has to find and add to an existing row itself when it wants one row
// per group. Similar key names cover different fields: KeyLinea orders by the code LINCOD,
// KeyLinNom by the text LINEA. KeyFecha_Linea_Articulo likewise uses the codes LINCOD and ARTCOD,
// while KeyLinea_Articulo uses the texts LINEA and ARTICULO. A report has to fill the very fields
// its key reads, or its rows will not be grouped as expected.
inline constexpr KeyDef Kardex_keys[] = {
    key("KeyFecha_Linea_Articulo", Dup | Opt | NoCase, asc(Kardex::F::FECHA), asc(Kardex::F::LINCOD),
        asc(Kardex::F::ARTCOD)),
    key("KeyMovimiento", Dup | Opt | NoCase, asc(Kardex::F::NROMOV)),
    key("KeyContacto", Dup | Opt | NoCase, asc(Kardex::F::CONCOD)),
    key("KeyLinea", Dup | Opt | NoCase, asc(Kardex::F::LINCOD)),
    key("KeyArticulo", Dup | Opt | NoCase, asc(Kardex::F::ARTCOD)),
    key("KeyArtNom", Dup | Opt | NoCase, asc(Kardex::F::ARTNOM), asc(Kardex::F::FECHA)),
    key("KeyUnidad", Dup | Opt | NoCase, asc(Kardex::F::UNDCOD)),
    key("KeyTransaccion", Dup | Opt | NoCase, asc(Kardex::F::TRACOD)),
    key("KeyArticulo_Tipo", Dup | Opt | NoCase, asc(Kardex::F::ARTCOD), asc(Kardex::F::TIPO)),
    key("KeyArticulo_Tipo_Fecha", Dup | Opt | NoCase, asc(Kardex::F::ARTCOD), asc(Kardex::F::TIPO),
        asc(Kardex::F::FECHA)),
    key("KeyLinea_Articulo", Dup | Opt | NoCase, asc(Kardex::F::LINEA), asc(Kardex::F::ARTICULO)),
    key("KeyMoneda", Dup | Opt | NoCase, asc(Kardex::F::MONCOD)),
    key("KeyLinNom", Dup | Opt | NoCase, asc(Kardex::F::LINEA)),
    key("KeyContacto_Articulo_Unidad", Dup | Opt | NoCase, asc(Kardex::F::CONCOD), asc(Kardex::F::ARTCOD),
        asc(Kardex::F::UNDCOD)),
    key("KeyMes_Semana", Dup | Opt | NoCase, asc(Kardex::F::MES), asc(Kardex::F::SEMANA)),
    key("KeyAno_Mes_Semana", Dup | Opt | NoCase, asc(Kardex::F::ANNIO), asc(Kardex::F::MES), asc(Kardex::F::SEMANA)),
};
// Order within a key matters as much as the fields. KeyMes_Semana has no year, so March week 2 of
// two different years falls together; KeyAno_Mes_Semana puts ANNIO first and keeps them apart.
// KeyArtNom also orders by FECHA, which its name does not say, so rows of one article name come in
// date order. KeyArticulo_Tipo_Fecha starts with the same two fields as KeyArticulo_Tipo and then
// adds the date, so it serves a read that needs each type of an article in time order.
static_assert(std::size(Kardex_keys) == 16);

// The doubled backslashes are single ones in the path, which is relative: it is taken from the
// current directory of the process, so two processes started in the same directory name the same
// file. The name pointer is null because this path is fixed, where a shared file passes the
// address of its name variable. Field definitions and keys are passed as arrays, so a key added
// above reaches the declaration with no change here.
inline constexpr FileDecl Kardex_file { "Kardex", "KAR", FileKind::Indexed, FilePlace::LocalWork, Create | Thread,
    ".\\TEMPORAL\\Kardex.tps", nullptr, Kardex::fieldDefs, Kardex_keys };
// Ties the record type to its declaration, so it has to come after Kardex_file, just as the keys
// have to come after the record. The same order holds in the other record headers, which makes a
// new one easy to model on this.
VLM_FILE_OF(Kardex, Kardex_file)
VLM_RECORD_OPS_OF(Kardex)

} // namespace vlm
