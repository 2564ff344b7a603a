#include "shell/support/browse/sort_stops.h"

#include "dictionary/engine/nocase_collation.h"
#include "dictionary/fixed_string.h"
#include "shell/support/browse/scroll_stops.h"

#include <algorithm>

namespace vlm {

namespace {

// One end of the order's free field: read from the view, or taken from what the caller knows.
Status readEnd(BrowseView& view, bool last, const std::optional<FieldValue>& known, FieldValue& value)
{
    if (known) {
        value = *known;
        return Status::ok();
    }
    if (const Status status = view.readEnd(last); !status)
        return status;
    value = view.file().field(view.freeField());
    return Status::ok();
}

// The index of the first stop not before a value in the order (`order` compares a stop with it), the
// stops' count when every stop is before it.
template <class Stop, class Order>
std::size_t firstNotBefore(const std::vector<Stop>& stops, bool descending, Order order)
{
    const auto found = std::ranges::find_if(stops, [&](const Stop& stop) {
        const int compared = order(stop);
        return descending ? compared <= 0 : compared >= 0;
    });
    return static_cast<std::size_t>(found - stops.begin());
}

} // namespace

Status SortStops::build(BrowseView& view, int stopCharacters, const KnownEnds& known)
{
    const int field = view.freeField();
    if (field < 0) {
        forget();
        return Status::ok();
    }
    FieldValue low;
    FieldValue high;
    for (const bool last : { false, true })
        if (const Status status = readEnd(view, last, last ? known.last : known.first, last ? high : low); !status)
            return status.code == ErrorCode::NoMoreRecords ? Status::ok() : status;

    const FieldDef& def = view.file().decl().fields[static_cast<std::size_t>(field)];
    descending_ = view.freeFieldDescending();
    if (def.type == FieldType::String || def.type == FieldType::Memo) {
        numbers_.clear();
        texts_ = stringStops(detail::asText(low), detail::asText(high), def.width, stopCharacters);
    } else {
        texts_.clear();
        numbers_ = realStops(detail::asReal(low), detail::asReal(high));
    }
    return Status::ok();
}

// The value sought is taken once and each text stop compared where it lies, without a copy: the thumb
// is placed again at every move of the list.
int SortStops::thumbFor(const FieldValue& value) const
{
    std::size_t found = 0;
    std::size_t count = 0;
    if (!texts_.empty()) {
        std::string copied;
        const std::string* held = std::get_if<std::string>(&value);
        if (!held)
            copied = detail::asText(value);
        const std::string_view text = clip(held ? std::string_view(*held) : std::string_view(copied));
        found = firstNotBefore(
            texts_, descending_, [text](const std::string& stop) { return compareNoCase(clip(stop), text); });
        count = texts_.size();
    } else if (!numbers_.empty()) {
        const double number = detail::asReal(value);
        found = firstNotBefore(
            numbers_, descending_, [number](double stop) { return stop < number ? -1 : (stop > number ? 1 : 0); });
        count = numbers_.size();
    } else {
        return 50;
    }
    if (found == count)
        return Count;
    return found == 0 ? 0 : static_cast<int>(found) + 1;
}

FieldValue SortStops::valueAt(int thumb) const
{
    const auto at = static_cast<std::size_t>(std::clamp(thumb, 1, Count) - 1);
    if (!texts_.empty())
        return texts_[std::min(at, texts_.size() - 1)];
    if (!numbers_.empty())
        return numbers_[std::min(at, numbers_.size() - 1)];
    return FieldValue {};
}

} // namespace vlm
