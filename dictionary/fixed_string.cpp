#include "dictionary/fixed_string.h"

namespace vlm {

namespace {

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string_view clip(std::string_view text)
{
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        if (!isContinuationByte(c))
            ++count;
    return count;
}

std::string clipToWidth(std::string_view text, std::size_t width)
{
    std::size_t characters = 0;
    std::size_t cut = 0;
    while (cut < text.size()) {
        if (!isContinuationByte(text[cut]) && characters++ == width)
            break;
        ++cut;
    }
    return std::string(clip(text.substr(0, cut)));
}

} // namespace vlm
