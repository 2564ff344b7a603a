/*
 * Makes outside text fit for a message: unprintable bytes are first replaced by "?", then the
 * result is cut to the width, so the width counts bytes already replaced.
 */
#include "dictionary/quoted_text.h"

#include "dictionary/fixed_string.h"

namespace vlm {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool controlCharacter(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

std::string printable(std::string_view text)
{
    // Text that is not UTF-8 has no letters to keep whole: every byte past ASCII is shown as unknown.
    const bool utf8 = isUtf8(text);
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (utf8 && text.substr(i).starts_with(ByteOrderMark)) {
            shown += '?';
            // Skips two bytes and the loop's ++i the third, so the whole mark gives one "?".
            i += ByteOrderMark.size() - 1;
        } else if (controlCharacter(c) || (!utf8 && c >= 0x80))
            shown += '?';
        else
            shown += static_cast<char>(c);
    }
    return shown;
}

} // namespace

std::string quotedExcerpt(std::string_view text, std::size_t width)
{
    std::string shown = printable(text);
    if (shown.size() <= width)
        return shown;
    std::size_t cut = width;
    // Steps back off UTF-8 continuation bytes: with width 30 and a two-byte letter at 29 and 30,
    // cut becomes 29.
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
        --cut;
    return shown.substr(0, cut) + "…";
}

} // namespace vlm
