/*
 * Declares the wide record Contacto, its nine keys and the shared data file behind them. The field
 * list yields the record type, the keys refer to its fields through Contacto::F, and Contacto_file
 * gathers fieldDefs and keys with the address of the variable that holds the file name.
 * VLM_FILE_OF then links the type to the declaration. Clients and providers share one set of keys,
 * so a code or a name taken by one kind is taken for the other as well. CONTIPO is the field that
 * tells them apart.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Contacts: clients and providers in one file.
#define VLM_CONTACTO_FIELDS(X)                                                                                         \
    X(CONCOD, Long, "")                                                                                                \
    X(CONTIPO, String<10>, "")                                                                                         \
    X(CONRAZ, String<80>, "")                                                                                          \
    X(RAZCOM, String<80>, "")                                                                                          \
    X(CONRUC, String<11>, "")                                                                                          \
    X(CONDIR, String<80>, "")                                                                                          \
    X(ZONCOD, Long, "")                                                                                                \
    X(CONTEL, String<30>, "")                                                                                          \
    X(CONCEL, String<30>, "")                                                                                          \
    X(CONFAX, String<30>, "")                                                                                          \
    X(LOGISTICA, String<80>, "")                                                                                       \
    X(ALMACEN, String<80>, "")                                                                                         \
    X(COBRANZAS, String<80>, "")                                                                                       \
    X(CONPER, String<60>, "")                                                                                          \
    X(VENTAS, String<80>, "")                                                                                          \
    X(CONMAIL, String<60>, "")                                                                                         \
    X(LUGLLE, String<60>, "")                                                                                          \
    X(CODVTA, Long, "")                                                                                                \
    X(FECHA_CREACION, Long, "")                                                                                        \
    X(FECHA_MODIFICACION, Long, "")                                                                                    \
    X(ESTADO, String<10>, "")                                                                                          \
    X(AGERET, String<2>, "")                                                                                           \
    X(CODCOM, Long, "")                                                                                                \
    X(LUNES, Byte, "")                                                                                                 \
    X(LUNDESDE, Long, "")                                                                                              \
    X(LUNHASTA, Long, "")                                                                                              \
    X(LUNLUGAR, String<60>, "")                                                                                        \
    X(MARTES, Byte, "")                                                                                                \
    X(MARDESDE, Long, "")                                                                                              \
    X(MARHASTA, Long, "")                                                                                              \
    X(MARLUGAR, String<60>, "")                                                                                        \
    X(MIERCOLES, Byte, "")                                                                                             \
    X(MIEDESDE, Long, "")                                                                                              \
    X(MIEHASTA, Long, "")                                                                                              \
    X(MIELUGAR, String<60>, "")                                                                                        \
    X(JUEVES, Byte, "")                                                                                                \
    X(JUEDESDE, Long, "")                                                                                              \
    X(JUEHASTA, Long, "")                                                                                              \
    X(JUELUGAR, String<60>, "")                                                                                        \
    X(VIERNES, Byte, "")                                                                                               \
    X(VIEDESDE, Long, "")                                                                                              \
    X(VIEHASTA, Long, "")                                                                                              \
    X(VIELUGAR, String<60>, "")                                                                                        \
    X(SABADO, Byte, "")                                                                                                \
    X(SABDESDE, Long, "")                                                                                              \
    X(SABHASTA, Long, "")                                                                                              \
    X(SABLUGAR, String<60>, "")                                                                                        \
    X(DOMINGO, Byte, "")                                                                                               \
    X(DOMDESDE, Long, "")                                                                                              \
    X(DOMHASTA, Long, "")                                                                                              \
    X(DOMLUGAR, String<60>, "")                                                                                        \
    X(FACTORING, String<2>, "")                                                                                        \
    X(ULTPRE, String<2>, "")                                                                                           \
    X(Observaciones, Memo, "")
// The list has 54 entries but the assertion expects 53, because the memo Observaciones is left out
// of both the field count and the size. Each weekday is a group of four fields, a Byte, two Longs
// and a 60-character text, so 1+4+4+60 = 69 bytes and 7*69 = 483 for the week. The 23 fields
// before the weekdays take 887 and the two after them 2+2, which gives 887+483+4 = 1374. A new
// fixed field has to raise both numbers; a new memo should leave them as they are.
VLM_RECORD(Contacto, VLM_CONTACTO_FIELDS)
static_assert(recordFieldCount<Contacto>() == 53 && recordSize<Contacto>() == 1374);

// CONCOD is the primary key, and CONRAZ has no Dup either, so two contacts cannot share a CONRAZ
// even when they differ just in letter case: "Norte SAC" and "NORTE SAC" collide. The other seven
// keys allow duplicates. CONRUC is among them, so a search by it may meet several contacts, for
// instance one firm entered both as client and as provider, and the caller has to look at CONTIPO
// or CONCOD to pick the right one. CONTIPO has no key, so listing one kind means filtering while
// reading in another order.
inline constexpr KeyDef Contacto_keys[] = {
    key("Contac01", Primary | NoCase, asc(Contacto::F::CONCOD)),
    key("Contac02", NoCase, asc(Contacto::F::CONRAZ)),
    key("Contac03", Dup | NoCase, asc(Contacto::F::CONRUC)),
    key("Contac04", Dup | NoCase, asc(Contacto::F::ZONCOD)),
    key("KeyCodVta", Dup | Opt | NoCase, asc(Contacto::F::CODVTA)),
    key("KeyRazCom", Dup | Opt | NoCase, asc(Contacto::F::RAZCOM)),
    key("KeyFecha_Creacion", Dup | Opt | NoCase, asc(Contacto::F::FECHA_CREACION)),
    key("KeyFecha_Modificacion", Dup | Opt | NoCase, asc(Contacto::F::FECHA_MODIFICACION)),
    key("KeyCodCom", Dup | Opt | NoCase, asc(Contacto::F::CODCOM)),
};
// This checks the number of keys and nothing else. A key with a changed flag or a different field
// still passes, although the key then no longer matches files that were already built with the
// former layout.
static_assert(std::size(Contacto_keys) == 9);

// Contacto_file refers to Contacto_keys, which therefore has to be declared first and at namespace
// scope, so that it lives as long as the declaration does. The file name is read through the
// pointer to Gd_File_Red_Contacto, so one constexpr declaration can serve different data folders;
// the variable must hold its value before the first open.
inline constexpr FileDecl Contacto_file { "Contacto", "CON", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread | Oem, "", &Gd_File_Red_Contacto, Contacto::fieldDefs, Contacto_keys };
VLM_FILE_OF(Contacto, Contacto_file)
VLM_RECORD_OPS_OF(Contacto)

} // namespace vlm
