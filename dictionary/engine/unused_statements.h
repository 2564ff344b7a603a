#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vlm {

// A connection keeps the statements its handles have let go of, by their SQL, for the next handle that
// runs the same SQL: a window opened anew finds its statements ready. Once more than a few hundred wait
// unused, a quarter of them go at once, the longest unused first: the search through every statement is
// made once for many.
constexpr std::size_t MostUnusedStatementsKept = 256;

// Given when each unused statement was last used (a count that only grows), the last such use among
// the quarter that goes; none when too few wait for any to go.
inline std::optional<std::uint64_t> lastUseLetGo(std::vector<std::uint64_t> unusedSince)
{
    const std::size_t going = unusedSince.size() / 4;
    if (going == 0)
        return std::nullopt;
    const auto last = unusedSince.begin() + static_cast<std::ptrdiff_t>(going - 1);
    std::nth_element(unusedSince.begin(), last, unusedSince.end());
    return *last;
}

} // namespace vlm
