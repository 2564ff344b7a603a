#pragma once

#include <string>
#include <string_view>

namespace vlm {

// The one place where a window's internal right name becomes what the firm's people read: the rights
// dialog lists each right name with the menu items of its windows, and a clerk refused a right is told
// that same entry and the name to tick there, so the supervisor finds it at once. The stored right names
// stay as they are: the grants of every firm are kept under them.

// A right name as the rights dialog lists it, "BrowseMoneda — Tablas › Monedas"; bare when no window
// of the program asks for it.
std::string shownRightName(std::string_view rightName);

// What a clerk reads when a right is missing: the name `right` ("Access", "Agregar") under the right
// name as the rights dialog lists it, the window it opens or guards (by its title; empty for a button of
// the window), and where the supervisor grants it.
std::string missingRightText(std::string_view rightName, std::string_view right, std::string_view window = {});

} // namespace vlm
