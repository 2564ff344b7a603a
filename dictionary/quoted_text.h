#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vlm {

// Text that came from outside (a line of velmor.ini, a word typed after `velmor`) as a message quotes
// it: at most `width` bytes, cut between two characters and then marked "…", and every byte that is no
// printable text shown as "?" (a control character, a NUL of a file saved in UTF-16, a letter of another
// code page, a byte-order mark inside the text). The message stays one short line a person can read,
// whatever was written.
std::string quotedExcerpt(std::string_view text, std::size_t width = 30);

} // namespace vlm
