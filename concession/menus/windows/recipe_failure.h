#pragma once

#include "dictionary/integrity.h"

namespace vlm::concession {

// Tells the user why a copy or emptying of a recipe's lines did not happen: a refusal in the firm's
// words, a failed write or a store held by another station as its standard warning.
void showRecipeOutcome(const IntegrityResult& result);

} // namespace vlm::concession
