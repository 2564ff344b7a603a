#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/records/cabmov.h"

#include <string>

namespace vlm::sales {

// A document printed after PROFIT took its month's sales goes in no later run by itself: a run takes
// the days it is given, and the next month's starts past it. Its print tells the clerk so, and what to
// do: export again from its day (PROFIT takes only what it was not sent, so that run sends it alone)
// and write its month's SISCONT journals and sales register again (they are written whole). The files
// keep the months the outside systems book them by; a row of March in April's files would reach
// SISCONT twice once March is written again.

// The title and text of that notice for the document just printed, `printed` as stored; empty when it
// is not a document PROFIT takes, or no document of its month was sent to PROFIT on or after its day.
// A failed read is `status` (and no notice).
inline constexpr const char* LatePrintTitle = "¡ A D V E R T E N C I A !";
struct LatePrintNotice {
    std::string title;
    std::string text;
};
LatePrintNotice latePrintNotice(const CabMov& printed, Status& status);

} // namespace vlm::sales
