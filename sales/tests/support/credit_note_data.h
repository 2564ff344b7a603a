#pragma once

#include "dictionary/ledger/ledger.h"
#include "sales/tests/support/boleta_test_data.h"

#include <string>
#include <vector>

namespace vlm::test {

// A credit note of series 1 in the boleta warehouse for `client`, correcting the document (`refcod`,
// `refser`, `refnum`), unprinted under the provisional `numero` (the number its form peeks when 0).
CabMov creditNote(
    Long nromov, StdDate day, Long client, Long refnum, const char* refcod = "FA", Long refser = 1, Long numero = 0);

// Stores a receivable of `client` for the document (`doccod`, `serie`, `numero`) owing `deuda`, nothing
// paid yet, under the movement number `nromov`; of kind "COMPRAS" it is a payable of the same key.
CCtaCte addReceivable(Long nromov, Long client, Long numero, Real deuda, const char* moncod = "MN",
    const char* doccod = "FA", Long serie = 1, const char* tipo = "VENTAS");

// The stored receivable `nromov` and its payment lines, read through handles of their own.
CCtaCte receivableOf(Long nromov);
std::vector<DCtaCte> paymentLinesOf(Long nromov);

// What the current accounts must always show, whatever was interrupted: every account's PAGOS is the
// sum of its lines' AMORTIZA and its SALDO is DEUDA - PAGOS, to the cent, and no line is left without
// its account. One line per disagreement; empty when all agree.
std::vector<std::string> receivableProblems();

// What each credit note must have done to the receivable of the document it corrects: one line of its
// own (kind "NC", its series and number) while it holds its number and is not annulled, where that
// receivable exists in soles; none otherwise. One line per disagreement; empty when all agree.
std::vector<std::string> creditNoteProblems();

} // namespace vlm::test
