#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"

namespace vlm {

// The number a new movement header or a hand-entered account takes: one more than the highest
// movement number and the highest account number, so that an account typed by hand never shares a
// number with a movement whose own account would later be written over it, nor past a movement number
// that took a legal number. 1 in an empty store.
// Reads through the caller's open files; a read error other than the end of a file fails.
struct MovementNumber {
    Status status;
    Long number = 0;
};
MovementNumber nextMovementNumber(File<CabMov>& cab, File<CCtaCte>& ccc);

// What already holds a movement number: a movement header or an account, read through the caller's
// open files (their buffers are used).
enum class NumberHolder { None, Movement, Account };
Status holderOfNumber(File<CabMov>& cab, File<CCtaCte>& ccc, Long number, NumberHolder& holder);

} // namespace vlm
