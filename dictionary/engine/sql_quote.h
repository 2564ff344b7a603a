#pragma once

#include <string>
#include <string_view>

namespace vlm {

// A text as an SQL literal, doubling any quote inside it (standard-conforming strings).
inline std::string quoteLiteral(std::string_view text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

} // namespace vlm
