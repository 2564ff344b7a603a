#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/integrity.h"
#include "shell/support/warning_table.h"

#include <string_view>

namespace vlm {

class Transaction;

// Shows the numbered warning `id` with the texts it names (a file, a field, a key) and answers with the
// button pressed. `currentError` is the failure the caller just met; its text fills the warning's
// error text, and its code goes to the error output for support, unless an error saved by RISAVEERROR
// is waiting, which takes its place once.
// A warning that ends the program ends it here; an id the table does not hold shows nothing and
// answers None.
WarningButton STANDARDWARNING(
    int id, std::string_view text1 = {}, std::string_view text2 = {}, const Status& currentError = {});

// The same warning for a window that gives up alone: a warning that would end the program is shown
// without the sentence telling the user so, and the program goes on.
WarningButton warnWithoutEnding(
    int id, std::string_view text1 = {}, std::string_view text2 = {}, const Status& currentError = {});

// The standard warning of a change or deletion that failed, with the texts its result names; nothing
// for one that was done. A failed framing ("Update Zona") names the action, then the file.
void warnOfFailure(const IntegrityResult& result);

// Keeps a failed step's error for the next warning and undoes the transaction it broke. The
// integrity routines call it right after the failed step, before they warn.
void RISAVEERROR(const Status& error, Transaction* open = nullptr);

} // namespace vlm
