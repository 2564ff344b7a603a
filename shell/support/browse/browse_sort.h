#pragma once

#include "dictionary/engine/record_ops.h"
#include "shell/support/browse/scroll_stops.h"

#include <functional>
#include <string>
#include <vector>

namespace vlm {

// How typed characters move a list: an incremental locator collects up to 30 characters and keeps the
// list on the first record from that value on; a step locator jumps, one character at a time, to the
// next row starting with it.
enum class LocatorKind { None, Incremental, Step };

// The values a range-limited order holds the leading fields of its key to, read afresh at each
// refresh: the lines of the highlighted header, the articles of one line.
using RangeSource = std::function<std::vector<FieldValue>()>;

// The last value of the key's free field an order reaches, read afresh at each refresh: a list of the
// documents from a date on reads no further back than that date, however many years lie behind it.
using BoundSource = std::function<FieldValue()>;

// One sort order of a list.
struct BrowseSort {
    std::string key {}; // the key's label ("DetMov01"); empty: the file's own order
    LocatorKind locator = LocatorKind::None;
    RangeSource range {}; // none: the whole order
    std::function<bool()> filter {}; // a record is listed only when it holds; it sees the
                                     // record and its lookup records in their buffers
    BoundSource bound {}; // none: the order runs to its end
    bool scrollStops = false; // the thumb stands for 100 values of the key's free field
    int stopCharacters = StopLetters; // the alphabet of text stops
    BoundSource start {}; // none: the order starts at its (or its range's) first record;
                          // else at the first whose free field reaches this value, and
                          // nothing before it is read
};

// A range that follows variables, usually fields of another file's buffer:
//   .range = rangeOn(cab.rec.NROMOV)
template <class... Fields> RangeSource rangeOn(const Fields&... fields)
{
    return [&fields...] { return std::vector<FieldValue> { detail::toValue(fields)... }; };
}

} // namespace vlm
