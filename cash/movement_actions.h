#pragma once

#include "cash/movement_rules.h"
#include "dictionary/engine/file.h"
#include "dictionary/integrity.h"
#include "dictionary/records/movimien.h"
#include "dictionary/records/saldocja.h"

namespace vlm::cash {

// The files a movement is written with: the movements and the daily balances.
struct MovementFiles {
    File<Movimien> movements;
    File<SaldoCja> balances;
    Status open();
};

// Each action writes the movement and posts what it does to the balance row of `day` of the
// movement's box in one transaction: both happen or neither does, and the row is read again inside it,
// so no posting of another station is lost. `day` is the processing day (today).

// Adds the movement in the buffer, as the form derived it at OK. An add that fails is warning 14.
IntegrityResult insertMovement(File<Movimien>& movements, File<SaldoCja>& balances, StdDate day);

// Writes the movement read earlier (the buffer holds its new values; `before` is the copy taken when
// the form read it): the old values are reversed from the old box and currency and the new ones posted
// to the new, so a movement moved to another box or currency leaves both balances as its movements say. A movement
// another station changed meanwhile is not written (warning 38, the buffer holds that station's version), and one no
// longer of `day` is refused.
IntegrityResult changeMovement(
    File<Movimien>& movements, File<SaldoCja>& balances, const Movimien& before, StdDate day);

// Deletes the movement read earlier and reverses what it, as stored, had posted; one no longer of
// `day` is refused.
IntegrityResult deleteMovement(File<Movimien>& movements, File<SaldoCja>& balances, StdDate day);

} // namespace vlm::cash
