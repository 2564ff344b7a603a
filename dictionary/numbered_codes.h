#pragma once

#include "dictionary/field_types.h"
#include "dictionary/file_decl.h"

#include <span>
#include <string>
#include <string_view>

namespace vlm {

// A code the program numbers itself, last plus one: the file it numbers, its field, the picture every
// window, list and paper shows it in, and what the file holds, for the message when it is full.
struct NumberedCode {
    const FileDecl* file;
    std::string_view field;
    std::string_view picture;
    std::string_view holds;
};

std::span<const NumberedCode> numberedCodes();

// The largest number a code's picture shows whole: 9999 for "@p####p" and "@p<<##p".
Long largestShownBy(std::string_view picture);

// The picture of the code the program numbers in `file` (empty when it numbers none there).
std::string_view numberedPicture(const FileDecl& file);

// A code of `file` as a heading prints it after its caption: whole at every width its numbering gives,
// with the blanks its picture leaves before it taken away ("05", "1234").
std::string codeInHeading(const FileDecl& file, Long number);

// Why `number` cannot be the next code of `file`: its picture cannot show it, so every screen, report and
// export would show it as "#" or cut (D40). Empty when it can, or when the program does not number `file`.
// Movements and accounts share one number space, and one picture.
std::string numberRefusal(const FileDecl& file, Long number);

} // namespace vlm
