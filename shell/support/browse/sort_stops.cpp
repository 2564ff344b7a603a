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

} // namespace

Status SortStops::build(BrowseView& view, int stopCharacters, const KnownEnds& known)
{
    const int field = view.freeField();
    if (field < 0) {
        stops_.clear();
        return Status::ok();
    }
    FieldValue low;
    FieldValue high;
    for (const bool last : { false, true })
        if (const Status status = readEnd(view, last, last ? known.last : known.first, last ? high : low); !status)
            return status.code == ErrorCode::NoMoreRecords ? Status::ok() : status;

    const FieldDef& def = view.file().decl().fields[static_cast<std::size_t>(field)];
    text_ = def.type == FieldType::String || def.type == FieldType::Memo;
    descending_ = view.freeFieldDescending();
    stops_.clear();
    if (text_) {
        for (std::string& stop : stringStops(detail::asText(low), detail::asText(high), def.width, stopCharacters))
            stops_.emplace_back(std::move(stop));
    } else {
        for (double stop : realStops(detail::asReal(low), detail::asReal(high)))
            stops_.emplace_back(stop);
    }
    return Status::ok();
}

// The value sought is taken once; a text stop is compared where it lies, without a copy, as the thumb
// is placed again at every move of the list.
int SortStops::thumbFor(const FieldValue& value) const
{
    if (stops_.empty())
        return 50;
    std::string copied;
    std::string_view text;
    if (text_) {
        const std::string* held = std::get_if<std::string>(&value);
        if (!held)
            copied = detail::asText(value);
        text = clip(held ? std::string_view(*held) : std::string_view(copied));
    }
    const double number = text_ ? 0 : detail::asReal(value);
    const auto notBefore = [&](const FieldValue& stop) {
        int order = 0;
        if (text_) {
            order = compareNoCase(clip(std::get<std::string>(stop)), text);
        } else {
            const double a = std::get<double>(stop);
            order = a < number ? -1 : (a > number ? 1 : 0);
        }
        return descending_ ? order <= 0 : order >= 0;
    };
    const auto found = std::ranges::find_if(stops_, notBefore);
    if (found == stops_.end())
        return Count;
    const int stop = static_cast<int>(found - stops_.begin()) + 1;
    return stop == 1 ? 0 : stop;
}

FieldValue SortStops::valueAt(int thumb) const
{
    if (stops_.empty())
        return FieldValue {};
    return stops_[static_cast<std::size_t>(std::clamp(thumb, 1, Count) - 1)];
}

} // namespace vlm
