/*
 * Looks a code up in a blank-separated list by walking the list entry by entry, without copying
 * any text.
 */
#include "dictionary/code_list.h"

namespace vlm {

namespace {

std::string_view clipped(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

bool codeInList(std::string_view code, std::string_view list)
{
    const auto wanted = clipped(code);
    if (wanted.size() < 2)
        return false;
    while (!list.empty()) {
        const auto start = list.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return false;
        list.remove_prefix(start);
        const auto end = list.find(' ');
        // For the last entry `end` is npos, and substr then takes all that remains.
        if (list.substr(0, end) == wanted)
            return true;
        // The blank itself stays and is skipped on the next round.
        list.remove_prefix(end == std::string_view::npos ? list.size() : end);
    }
    return false;
}

} // namespace vlm
