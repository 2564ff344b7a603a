#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vlm {

// What a name, or any text kept on one line, may hold, wherever it comes from (typed, pasted, read from
// another program's file): the one rule for all of them.

// The bytes of the longest start of UTF-8 `text` that holds at most `width` characters (code points: an
// emoji is one, as a STRING(n) counts them) and ends between two characters as a reader sees them: a
// letter and its accents, a flag, a skin tone or a joined emoji are never parted, which would leave
// another letter or a broken sign. Trailing blanks stay.
std::size_t wholeCharactersLength(std::string_view text, std::size_t width);

// `text` on one line: each control character (tab, line end, the C1 controls with U+0085, the line and
// paragraph separators U+2028 and U+2029) a blank, a Windows line end one blank. A name holding one
// would be found by no typing, and would break the line it is shown or printed on.
std::string oneLine(std::string_view text);

} // namespace vlm
