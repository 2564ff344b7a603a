#pragma once

#include "dictionary/ledger/ledger.h"
#include "sales/tests/support/credit_note_data.h"
#include "sales/tests/support/sale_print_data.h"

#include <optional>

namespace vlm::test {

// A debit note by text as its form completes it: series 1 under the provisional number `numero` (the
// number its form peeks when 0), for client `client` (a real code, as the header keeps it), adding to
// the factura 1-123, with the typed taxed and exempt bases and the amounts they give.
CabMov debitNote(Long nromov, StdDate day, Real bi, Real bioe = 0, Real client = 57.9, Long numero = 0);

// The account under a movement number, read through a handle of its own; nothing when there is none.
std::optional<CCtaCte> accountOf(Long nromov);
// A payment in soles of `amount` on the account `nromov`, through the ledger.
ledger::PaymentResult pay(Long nromov, Real amount);

} // namespace vlm::test
