/*
 * Shapes the monthly export row that another system reads: document data, two account and amount
 * pairs, then tax and total, with the amounts repeated in _US columns. The record type supplies
 * the columns, and the declaration gets its file name through a variable when the program runs.
 * That variable has to be set before the file is opened, since no fixed name stands in for it. The
 * file has no key, so rows keep the order in which they are written.
 */
#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

namespace vlm {

// A month's boletas and facturas for the PROFIT system. The export names the file .\PROFIT\RV435
// followed by the month in two digits and ".DBF" just before it writes.
#define VLM_RV435MM_FIELDS(X)                                                                                          \
    X(REGISTRO, Real, "REGISTRO=N(5,0)")                                                                               \
    X(FECHA, Date, "")                                                                                                 \
    X(TDOC, String<2>, "")                                                                                             \
    X(SERIE, String<3>, "")                                                                                            \
    X(DOCUMENTO, String<10>, "")                                                                                       \
    X(RDOCUMENTO, String<10>, "")                                                                                      \
    X(CLIENTE, String<35>, "")                                                                                         \
    X(RUC, String<11>, "")                                                                                             \
    X(DESCRIP, String<35>, "")                                                                                         \
    X(TCAMBIO, Real, "TCAMBIO=N(6,3)")                                                                                 \
    X(MONEDA, String<3>, "")                                                                                           \
    X(CUENTA1, String<6>, "")                                                                                          \
    X(CCOSTOS1, String<2>, "")                                                                                         \
    X(MONTO1, Real, "MONTO1=N(12,2)")                                                                                  \
    X(FLX1, String<1>, "")                                                                                             \
    X(CUENTA2, String<6>, "")                                                                                          \
    X(CCOSTOS2, String<2>, "")                                                                                         \
    X(MONTO2, Real, "MONTO2=N(12,2)")                                                                                  \
    X(FLX2, String<1>, "")                                                                                             \
    X(IGV, Real, "IGV=N(12,2)")                                                                                        \
    X(TOTAL, Real, "TOTAL=N(12,2)")                                                                                    \
    X(CANCELADO, String<1>, "")                                                                                        \
    X(MONTO1_US, Real, "MONTO1_US=N(12,2)")                                                                            \
    X(MONTO2_US, Real, "MONTO2_US=N(12,2)")                                                                            \
    X(IGV_US, Real, "IGV_US=N(12,2)")                                                                                  \
    X(TOTAL_US, Real, "TOTAL_US=N(12,2)")                                                                              \
    X(MONTO1_CT, String<8>, "")                                                                                        \
    X(MONTO2_CT, String<8>, "")                                                                                        \
    X(IGV_CT, String<8>, "")                                                                                           \
    X(TOTAL_CT, String<8>, "")
// Ten Reals, one Date and 160 bytes of text give 80 + 4 + 160 = 244 bytes. In memory the amounts
// are Reals, while the pictures fix how they look on disk. A dBase width counts the decimal point
// and the sign, so N(12,2) holds up to 999999999.99, or -99999999.99 below zero; TCAMBIO in N(6,3)
// reaches 99.999 and REGISTRO in N(5,0) 99999. The name before the equals sign is the column name
// in the file, and dBase allows ten characters for it, which RDOCUMENTO fills.
VLM_RECORD(RV435MM, VLM_RV435MM_FIELDS)
static_assert(recordFieldCount<RV435MM>() == 30 && recordSize<RV435MM>() == 244);

// The empty path goes with the pointer beside it: the declaration keeps the address of the name
// variable, not its text, so one constant serves all twelve months. For a constexpr object that
// address must be known at build time, so the variable needs static storage and cannot be
// thread_local. Oem puts the text in the DOS character set.
inline constexpr FileDecl RV435MM_file { "RV435MM", "RV4", FileKind::DBase, FilePlace::RunTime, Create | Thread | Oem,
    "", &Gd_File_PC_RV435MM, RV435MM::fieldDefs, std::span<const KeyDef> {} };
// Joins the record to the declaration just above, so it cannot move before it.
VLM_FILE_OF(RV435MM, RV435MM_file)
VLM_RECORD_OPS_OF(RV435MM)

} // namespace vlm
