#pragma once

#include "dictionary/engine/status.h"
#include "dictionary/field_types.h"

namespace vlm {

// The format of the firm's data a station of this version keeps: what its writers keep up beside the
// records. Format 2: every writer of movements outside the postings takes away the month ends of the
// pairs it touches, so the kardex and the cards may open at any month end still kept. A station that
// knows an older format would write movements without doing so.
inline constexpr Long StoreFormatOfThisVersion = 2;

// At a station's start, once the configuration names the firm's data: data of a newer format than this
// station's, which a station of a later version has taken, are refused with a message naming both
// formats (code LayoutMismatch; nothing is written); data of an older format, or new, are taken to this
// one. Any other failure (the data busy at another station) leaves them as they were, for the next start.
Status takeStoreFormat();

} // namespace vlm
