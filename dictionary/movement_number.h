#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"

namespace vlm {

// The number a new movement header or a hand-entered account takes: one more than the highest
// movement number and the highest account number, so that an account typed by hand never shares a
// number with a movement whose own account would later be written over it. 1 in an empty store.
// Reads through the caller's open files; a read error other than the end of a file fails.
struct MovementNumber {
    Status status;
    Long number = 0;
};
MovementNumber nextMovementNumber(File<CabMov>& cab, File<CCtaCte>& ccc);

} // namespace vlm
