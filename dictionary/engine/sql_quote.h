#pragma once

#include <string>
#include <string_view>

namespace vlm {

// `text` between two `mark`s, each `mark` inside it doubled: an SQL name ('"') or literal ('\'').
inline std::string enclosed(std::string_view text, char mark)
{
    std::string out(1, mark);
    for (char c : text) {
        out += c;
        if (c == mark)
            out += mark;
    }
    return out + mark;
}

// A text as an SQL literal (standard-conforming strings).
inline std::string quoteLiteral(std::string_view text)
{
    return enclosed(text, '\'');
}

} // namespace vlm
