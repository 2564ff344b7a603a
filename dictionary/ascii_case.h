#pragma once

#include <string>
#include <string_view>

namespace vlm {

// Case of names spelled in ASCII: file labels, column names, setting names. A byte outside ASCII is
// kept as it is, so a UTF-8 name never has half a character changed.
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);
bool sameAsciiName(std::string_view a, std::string_view b);

} // namespace vlm
