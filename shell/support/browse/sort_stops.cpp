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
    return view.endValue(last, value);
}

// The index of the first of `count` stops not before a value in the order (`order` compares the stop
// of an index with it), `count` when every stop is before it.
template <class Order> std::size_t firstNotBefore(std::size_t count, bool descending, Order order)
{
    for (std::size_t index = 0; index < count; ++index) {
        const int compared = order(index);
        if (descending ? compared <= 0 : compared >= 0)
            return index;
    }
    return count;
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
    forget();
    if (def.type == FieldType::String || def.type == FieldType::Memo) {
        kind_ = Kind::Texts;
        textStops_ = SETUPSTRINGSTOPS(detail::asText(low), detail::asText(high), def.width, stopCharacters);
        root_ = encodedRoot(textStops_);
    } else {
        kind_ = Kind::Numbers;
        numbers_ = realStops(detail::asReal(low), detail::asReal(high));
    }
    return Status::ok();
}

const std::string& SortStops::text(std::size_t index) const
{
    while (texts_.size() <= index) {
        texts_.push_back(root_);
        appendStringStop(texts_.back(), textStops_, static_cast<int>(texts_.size()));
    }
    return texts_[index];
}

// The value sought is taken once and each text stop compared where it lies, without a copy: the thumb
// is placed again at every move of the list.
int SortStops::thumbFor(const FieldValue& value) const
{
    std::size_t found = 0;
    std::size_t count = 0;
    if (kind_ == Kind::Texts) {
        std::string copied;
        const std::string* held = std::get_if<std::string>(&value);
        if (!held)
            copied = detail::asText(value);
        const std::string_view text = clip(held ? std::string_view(*held) : std::string_view(copied));
        count = Count;
        found = firstNotBefore(
            count, descending_, [this, text](std::size_t at) { return compareNoCase(clip(this->text(at)), text); });
    } else if (kind_ == Kind::Numbers) {
        const double number = detail::asReal(value);
        count = numbers_.size();
        found = firstNotBefore(count, descending_, [this, number](std::size_t at) {
            const double stop = numbers_[at];
            return stop < number ? -1 : (stop > number ? 1 : 0);
        });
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
    if (kind_ == Kind::Texts)
        return text(at);
    if (kind_ == Kind::Numbers)
        return numbers_[std::min(at, numbers_.size() - 1)];
    return FieldValue {};
}

} // namespace vlm
