#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"

namespace vlm {

// The format of the firm's data a station of this version keeps: what its writers keep up beside the
// records. Format 2: every writer of movements outside the postings took away the month ends of the
// pairs it touched. Format 3: the storage engine does so for every write of the movements, whoever
// writes (month_end_guard.h), so the kardex and the cards may open at any month end still kept. Format 4:
// a pair keeps the end of every month it moves in besides each such month's eve, and a pair whose later
// months the engine took away says so (KrdexMesGap), so that a walk opens every other pair at its month
// end with no line read. A station that knows an older format would write movements without doing so,
// and the month ends an older version left may not hold what the movements say, or not all a walk now
// trusts to be there: data come to format 4 without them (the postings and the repairs keep them again
// from the movements, pair by pair, and a rebuild every pair's).
inline constexpr Long StoreFormatOfThisVersion = 4;

// At a station's start, once the configuration names the firm's data: data of a newer format than this
// station's, which a station of a later version has taken, are refused with a message naming both
// formats (code LayoutMismatch; nothing is written); data of an older format, or new, are taken to this
// one, their month ends taken away in the same transaction. Any other failure (the data busy at another station) leaves
// them as they were, for the next start.
Status takeStoreFormat();

} // namespace vlm
