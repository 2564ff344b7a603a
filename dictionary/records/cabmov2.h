#pragma once

#include "dictionary/file_decl.h"
#include "dictionary/record.h"
#include "dictionary/records/cabmov.h"

#include <iterator>

namespace vlm {

// Work copy of the movement headers: the open guides gathered for invoicing and the documents shown
// by the sales and guide consultations. The fields are those of CabMov, and so are the keys.
VLM_RECORD(CabMov2, VLM_CABMOV_FIELDS)
static_assert(recordFieldCount<CabMov2>() == 39 && recordSize<CabMov2>() == 374);

inline constexpr KeyDef CabMov2_keys[] = {
    key("CabMov01", Primary | NoCase, asc(CabMov2::F::NROMOV)),
    key("CabMov02", Dup | NoCase, asc(CabMov2::F::FECHA), asc(CabMov2::F::NUMERO)),
    key("CabMov03", Dup | NoCase, asc(CabMov2::F::CONCOD), asc(CabMov2::F::FECHA)),
    key("CabMov04", Dup | NoCase, asc(CabMov2::F::DOCCOD)),
    key("CabMov05", Dup | NoCase, asc(CabMov2::F::MONCOD)),
    key("CabMov06", Dup | NoCase, asc(CabMov2::F::ALMCOD)),
    key("CabMov07", Dup | NoCase, asc(CabMov2::F::TRACOD)),
    key("KeyFecha_Descendente", Dup | NoCase, desc(CabMov2::F::FECHA)),
    key("KeyCodCom", Dup | NoCase, asc(CabMov2::F::CODCOM)),
    key("KeyCodVta", Dup | NoCase, asc(CabMov2::F::CODVTA)),
    key("KeyVenCod", Dup | NoCase, asc(CabMov2::F::VENCOD)),
    key("KeyDocumento", Dup | NoCase, asc(CabMov2::F::DOCCOD), asc(CabMov2::F::SERIE), asc(CabMov2::F::NUMERO)),
    key("KeyNroMov_Des", Dup | NoCase, desc(CabMov2::F::NROMOV)),
    key("KeyFchDoc", Dup | Opt | NoCase, asc(CabMov2::F::FCHDOC)),
    key("KeyTransaccion_Documento", Dup | Opt | NoCase, asc(CabMov2::F::TRACOD), asc(CabMov2::F::DOCCOD),
        asc(CabMov2::F::SERIE), asc(CabMov2::F::NUMERO)),
};
static_assert(std::size(CabMov2_keys) == 15);

inline constexpr FileDecl CabMov2_file { "CabMov2", "CAB2", FileKind::Indexed, FilePlace::LocalWork,
    Create | Thread | Oem, ".\\TEMPORAL\\CabMov2.tps", nullptr, CabMov2::fieldDefs, CabMov2_keys };
VLM_FILE_OF(CabMov2, CabMov2_file)
VLM_RECORD_OPS_OF(CabMov2)

} // namespace vlm
