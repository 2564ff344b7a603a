#include "shell/support/browse/sort_stops.h"

#include "dictionary/engine/nocase_collation.h"
#include "dictionary/fixed_string.h"
#include "shell/support/browse/scroll_stops.h"

#include <algorithm>

namespace vlm {

Status SortStops::build(BrowseView& view, int stopCharacters)
{
    const int field = view.freeField();
    if (field < 0) {
        stops_.clear();
        return Status::ok();
    }
    Status status = view.readEnd(false);
    if (!status)
        return status.code == ErrorCode::NoMoreRecords ? Status::ok() : status;
    const FieldValue low = view.file().field(field);
    status = view.readEnd(true);
    if (!status)
        return status.code == ErrorCode::NoMoreRecords ? Status::ok() : status;
    const FieldValue high = view.file().field(field);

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

bool SortStops::notBefore(const FieldValue& stop, const FieldValue& value) const
{
    int order = 0;
    if (text_) {
        order = compareNoCase(clip(detail::asText(stop)), clip(detail::asText(value)));
    } else {
        const double a = detail::asReal(stop);
        const double b = detail::asReal(value);
        order = a < b ? -1 : (a > b ? 1 : 0);
    }
    return descending_ ? order <= 0 : order >= 0;
}

int SortStops::thumbFor(const FieldValue& value) const
{
    if (stops_.empty())
        return 50;
    const auto found = std::ranges::find_if(stops_, [&](const FieldValue& stop) { return notBefore(stop, value); });
    if (found == stops_.end())
        return Count;
    const int number = static_cast<int>(found - stops_.begin()) + 1;
    return number == 1 ? 0 : number;
}

FieldValue SortStops::valueAt(int thumb) const
{
    if (stops_.empty())
        return FieldValue{};
    return stops_[static_cast<std::size_t>(std::clamp(thumb, 1, Count) - 1)];
}

} // namespace vlm
