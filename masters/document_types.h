#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"

#include <string_view>

namespace vlm::masters {

// The lowest next number a document type and series may be given, so that the numbering never hands
// out a legal number that a document of that type and series already carries.
struct NextNumberFloor {
    Long lowest = 1;
    Long highestIssued = 0; // 0 when none was issued
    Status status; // a failure to read the movement headers leaves the floor unknown
};

// A number is issued once its document has been printed (the print takes the number and stores it on
// the document); an unprinted header only shows the number peeked for it, and a purchase carries the
// supplier's number, not one of ours. `carriedCode`: the type code a change of the row is leaving,
// whose headers take the new code with it.
NextNumberFloor lowestNextNumber(std::string_view doccod, Long serie, std::string_view carriedCode = {});

} // namespace vlm::masters
