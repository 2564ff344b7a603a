#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/file_names.h"
#include "dictionary/record.h"

#include <iterator>

namespace vlm {

// Its name, taken at sign-on like the other shared files'. Declared here rather than beside theirs: only
// the PROFIT export opens this file.
extern String<100> Gd_File_Red_ProfitPendiente;

// A PROFIT export whose marks are committed and whose file is not yet in place, one record a run: added
// in the transaction that marks its documents and taken out once its file is the month's file. The file
// waits in the PROFIT folder of the station that ran it, so while a record stands every other station
// knows that a run stopped there and that only that station can finish it. DIA and HORA are the run's
// stamp, the one its documents are marked with; ESTACION names the station to the clerk, LUGAR tells its
// PROFIT folder from any other's; ARCHIVO is the month's file as the firm names it and FILAS the rows
// its file holds.
#define VLM_PROFIT_PENDIENTE_FIELDS(X)                                                                                 \
    X(DIA, Long, "")                                                                                                   \
    X(HORA, Long, "")                                                                                                  \
    X(ESTACION, String<60>, "")                                                                                        \
    X(LUGAR, String<250>, "")                                                                                          \
    X(ARCHIVO, String<100>, "")                                                                                        \
    X(FILAS, Long, "")
VLM_RECORD(ProfitPendiente, VLM_PROFIT_PENDIENTE_FIELDS)
static_assert(recordFieldCount<ProfitPendiente>() == 6);

inline constexpr KeyDef ProfitPendiente_keys[] = {
    key("ProfitPendiente01", Primary | NoCase, asc(ProfitPendiente::F::DIA), asc(ProfitPendiente::F::HORA)),
};
static_assert(std::size(ProfitPendiente_keys) == 1);

inline constexpr FileDecl ProfitPendiente_file { "ProfitPendiente", "PPE", FileKind::Indexed, FilePlace::SharedData,
    Create | Thread, "", &Gd_File_Red_ProfitPendiente, ProfitPendiente::fieldDefs, ProfitPendiente_keys };
VLM_FILE_OF(ProfitPendiente, ProfitPendiente_file)
VLM_RECORD_OPS_OF(ProfitPendiente)

} // namespace vlm
