#include "dictionary/file_decl.h"

#include <algorithm>
#include <cctype>

namespace vlm {

namespace {

bool sameLabel(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

int FileDecl::keyIndex(std::string_view wanted) const
{
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (sameLabel(keys[i].label, wanted))
            return static_cast<int>(i);
    return -1;
}

int FileDecl::fieldIndex(std::string_view wanted) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (sameLabel(fields[i].name, wanted))
            return static_cast<int>(i);
    return -1;
}

} // namespace vlm
