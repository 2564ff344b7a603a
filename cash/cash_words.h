#pragma once

#include <array>
#include <string_view>

namespace vlm::cash {

// The fixed words of cash. They are compared exactly, letter case included, once trailing blanks are
// dropped (as a STRING field compares): "Soles" is not "SOLES".
inline constexpr std::string_view Soles = "SOLES";
inline constexpr std::string_view Dolares = "DOLARES";
inline constexpr std::string_view Ingreso = "INGRESO";
inline constexpr std::string_view Egreso = "EGRESO";
inline constexpr std::string_view Dual = "DUAL";
inline constexpr std::string_view Principal = "PRINCIPAL";
inline constexpr std::string_view Activa = "ACTIVA";
inline constexpr std::string_view Desactiva = "DESACTIVA";

// What an account's type and state may hold, in the order the account form offers them.
inline constexpr std::array<std::string_view, 4> AccountTypes = { Ingreso, Egreso, Dual, Principal };
inline constexpr std::array<std::string_view, 2> AccountStates = { Activa, Desactiva };

} // namespace vlm::cash
