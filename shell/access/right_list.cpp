/*
 * Splits a window's list of right names at the bars and gives each place one bit of a 32-bit mask.
 * The place alone decides the bit, so empty places are kept when splitting and passed over when
 * names are looked up.
 */
#include "shell/access/right_list.h"

namespace vlm {

RightList::RightList(std::string_view barSeparated)
{
    std::size_t start = 0;
    // The <= keeps a last empty place: "Access|" gives two places. MaxNames keeps the shifts below
    // 32.
    while (start <= barSeparated.size() && names_.size() < MaxNames) {
        std::size_t bar = barSeparated.find('|', start);
        if (bar == std::string_view::npos)
            bar = barSeparated.size();
        names_.emplace_back(barSeparated.substr(start, bar - start));
        start = bar + 1;
    }
}

std::uint32_t RightList::bitValue(std::string_view name) const
{
    if (name.empty())
        return 0;
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return std::uint32_t { 1 } << i;
    return 0;
}

std::uint32_t RightList::namedMask() const
{
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (!names_[i].empty())
            mask |= std::uint32_t { 1 } << i;
    return mask;
}

bool RightList::allows(std::uint32_t mask, std::string_view name) const
{
    const std::uint32_t bit = bitValue(name);
    // Under "Access|Agregar|Cambiar", mask 4 does not allow Cambiar because Access is missing;
    // mask 5 does.
    return bit != 0 && (mask & Access) != 0 && (mask & bit) != 0;
}

} // namespace vlm
