#include "dictionary/engine/prefetched_rows.h"

#include "dictionary/engine/nocase_collation.h"

#include <string>
#include <utility>
#include <variant>

namespace vlm {

namespace {

double asNumber(const FieldValue& value)
{
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*whole);
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    return 0.0;
}

std::string_view unpadded(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view {} : text.substr(0, end + 1);
}

} // namespace

PrefetchedRows::PrefetchedRows(
    int key, bool noCase, std::vector<std::vector<FieldValue>> prefixes, std::vector<int> reads)
    : key_(key)
    , noCase_(noCase)
    , reads_(std::move(reads))
{
    for (auto& prefix : prefixes)
        if (setOf(key, prefix) < 0)
            sets_.push_back({ std::move(prefix), {} });
}

bool PrefetchedRows::matches(const std::vector<FieldValue>& prefix, const std::vector<FieldValue>& values) const
{
    if (values.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto* asked = std::get_if<std::string>(&prefix[i]);
        const auto* held = std::get_if<std::string>(&values[i]);
        if (!asked != !held)
            return false;
        if (!asked) {
            if (asNumber(prefix[i]) != asNumber(values[i]))
                return false;
            continue;
        }
        const std::string_view a = unpadded(*asked);
        const std::string_view b = unpadded(*held);
        if (noCase_ ? compareNoCase(a, b) != 0 : a != b)
            return false;
    }
    return true;
}

// Sets are looked at from the last one filled on: records asked for in the sets' order come set after
// set, and a set without records is passed over once.
void PrefetchedRows::add(const std::vector<FieldValue>& keyValues, Row row)
{
    for (std::size_t n = 0; n < sets_.size(); ++n) {
        const std::size_t i = (lastSet_ + n) % sets_.size();
        if (matches(sets_[i].prefix, keyValues)) {
            sets_[i].rows.push_back(std::move(row));
            lastSet_ = i;
            return;
        }
    }
}

// From the set found last on: a list asks for its records' sets in the order it reads them.
int PrefetchedRows::setOf(int key, const std::vector<FieldValue>& prefix) const
{
    if (key != key_)
        return -1;
    for (std::size_t n = 0; n < sets_.size(); ++n) {
        const std::size_t i = (lastFound_ + n) % sets_.size();
        if (sets_[i].prefix.size() == prefix.size() && matches(sets_[i].prefix, prefix)) {
            lastFound_ = i;
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace vlm
