#pragma once

#include <string_view>

namespace vlm {

// The frame's right name and right list: name n of the list is bit n of the mask (Access is bit 0,
// whose absence ends the program at sign-on). Each other name governs one menu of the menu bar.
inline constexpr std::string_view MainRightName = "Main";
inline constexpr std::string_view MainRightList
    = "Access|Tablas|Compras|Almacen|Ventas|Caja|Informes|Seguridad|Sistemas|Concesionario|Utilitarios"
      "|||||||||||||||||||||";

} // namespace vlm
