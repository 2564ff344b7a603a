#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"
#include "dictionary/std_date.h"

namespace vlm::accounts {

// Approves a client for the day: its creation date becomes `day`, which lets the sales and guide forms
// serve it that day whatever it owes. Only that field is written, on the contact as it stands inside
// the write, so what another station changed in the contact meanwhile stays. A client that does not
// exist is left alone: nothing is written and nothing is said.
Status approveForDay(Long client, StdDate day);

} // namespace vlm::accounts
