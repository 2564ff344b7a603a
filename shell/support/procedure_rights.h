#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// A procedure's rights: its right name, its right list ("Access|Agregar|Cambiar|Eliminar") and the
// mask last read for the user. "Access" is bit 0 (value 1) and opens the window; the n-th name after
// it is bit n (value 2^n). A procedure without rights never asks and is allowed everything.
class ProcedureRights {
public:
    static constexpr std::size_t ListSize = 32;
    static constexpr std::uint32_t Access = 1;

    ProcedureRights() = default;
    // The list must start with "Access" and hold at most 32 names.
    ProcedureRights(std::string rightName, std::string_view rightList);

    bool asks() const { return !rightName_.empty(); }
    const std::string& rightName() const { return rightName_; }
    const std::vector<std::string>& names() const { return names_; }

    // Reads the user's mask from the rights service.
    std::uint32_t read();
    std::uint32_t mask() const { return mask_; }
    bool hasAccess() const { return !asks() || (mask_ & Access) != 0; }
    // The bit value of a name of the list; a name the list does not hold is a mistake in the window.
    std::uint32_t valueOf(std::string_view name) const;
    // The name's bit together with "Access".
    bool allows(std::string_view name) const;

    // The list as the access layer registers it: always 32 names, the unused ones empty.
    std::string registeredList() const;
    // Registers the list so that a supervisor can grant its names.
    void registerList() const;

private:
    std::string rightName_;
    std::vector<std::string> names_;
    std::uint32_t mask_ = 0;
};

} // namespace vlm
