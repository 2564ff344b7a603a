#pragma once

#include "shell/support/browse/browse_view.h"
#include "shell/support/browse/scroll_stops.h"

#include <optional>
#include <string>
#include <vector>

namespace vlm {

// The 100 values of a sort order's scroll thumb: spread between the first and the last record's value
// of the key's free field, so the thumb tells roughly where the highlighted record stands and dragging
// it jumps to roughly that place, without counting the records.
class SortStops {
public:
    static constexpr int Count = 100;

    // The free field's value of the order's first and last record where the caller already read them
    // (its page starts or ends the order); nullopt: read from the view.
    struct KnownEnds {
        std::optional<FieldValue> first;
        std::optional<FieldValue> last;
    };

    // Reads the free field of the first and the last record of the view's order (BrowseView::endValue),
    // unless `known` gives them. An empty order leaves the stops as they were; only a failing file
    // answers an error.
    Status build(BrowseView& view, int stopCharacters, const KnownEnds& known = {});
    bool ready() const { return kind_ != Kind::None; }
    void forget()
    {
        kind_ = Kind::None;
        texts_.clear();
        numbers_.clear();
    }

    // The thumb for a record's value: the number of the first stop not before it in the order, 0 for
    // the first stop and 100 when every stop is before it.
    int thumbFor(const FieldValue& value) const;
    // The value the thumb at 2..99 stands for.
    FieldValue valueAt(int thumb) const;

private:
    // A text stop, made the first time it is asked for: the thumb of a list at its top compares with
    // the first stops only, and a list is made anew at each open of its window.
    const std::string& text(std::size_t index) const;

    enum class Kind { None, Texts, Numbers };
    Kind kind_ = Kind::None;
    StringStops textStops_; // a text field's limits and step
    std::string root_;
    mutable std::vector<std::string> texts_; // the text stops made so far, from the first
    std::vector<double> numbers_; // a number's or a day's
    bool descending_ = false;
};

} // namespace vlm
