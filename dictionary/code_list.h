#pragma once

#include <string_view>

namespace vlm {

// Whether a document or payment code is one of a blank-separated list of codes (" FA BV TK ").
// The code is clipped of blanks and must equal a whole entry: a blank or one-letter code, which a
// substring test would find in any list, matches nothing.
bool codeInList(std::string_view code, std::string_view list);

} // namespace vlm
