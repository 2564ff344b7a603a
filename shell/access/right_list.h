#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// A window's right list, as registered with the access layer: "Access|Agregar|Cambiar|Eliminar".
// The first name is always "Access" (bit 0, value 1); the n-th name after it is bit n (value 2^n).
class RightList {
public:
    explicit RightList(std::string_view barSeparated);

    const std::vector<std::string>& names() const { return names_; }
    // The value of the bit that governs a name; 0 when the list does not hold it. The empty places
    // at the end of a list name nothing.
    std::uint32_t bitValue(std::string_view name) const;
    // The bits of every name the list holds: what can be granted under it.
    std::uint32_t namedMask() const;
    bool allows(std::uint32_t mask, std::string_view name) const;

    static constexpr std::uint32_t Access = 1;
    static constexpr std::size_t MaxNames = 32;

private:
    std::vector<std::string> names_;
};

} // namespace vlm
