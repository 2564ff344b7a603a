#pragma once

#include "shell/support/browse/browse_view.h"

#include <vector>

namespace vlm {

// The 100 values of a sort order's scroll thumb: spread between the first and the last record's value
// of the key's free field, so the thumb tells roughly where the highlighted record stands and dragging
// it jumps to roughly that place, without counting the records.
class SortStops {
public:
    static constexpr int Count = 100;

    // Reads the first and the last record of the view's order. An empty order leaves the stops as they
    // were; only a failing file answers an error.
    Status build(BrowseView& view, int stopCharacters);
    bool ready() const { return !stops_.empty(); }
    void forget() { stops_.clear(); }

    // The thumb for a record's value: the number of the first stop not before it in the order, 0 for
    // the first stop and 100 when every stop is before it.
    int thumbFor(const FieldValue& value) const;
    // The value the thumb at 2..99 stands for.
    FieldValue valueAt(int thumb) const;

private:
    bool notBefore(const FieldValue& stop, const FieldValue& value) const;

    std::vector<FieldValue> stops_;
    bool text_ = false;
    bool descending_ = false;
};

} // namespace vlm
