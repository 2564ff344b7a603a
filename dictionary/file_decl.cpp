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

// Callers nearly always spell a label as it is declared: that is looked for first, byte for byte, and
// only a label spelled otherwise is compared letter by letter without regard to case (a list opened
// anew finds its keys by name, and folding every letter of every label of the same length cost more
// than the rest of the look).
template <class Named, class LabelOf>
int indexByLabel(std::span<const Named> all, std::string_view wanted, LabelOf label)
{
    for (std::size_t i = 0; i < all.size(); ++i)
        if (label(all[i]) == wanted)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (sameLabel(label(all[i]), wanted))
            return static_cast<int>(i);
    return -1;
}

} // namespace

int FileDecl::keyIndex(std::string_view wanted) const
{
    return indexByLabel(keys, wanted, [](const KeyDef& k) { return k.label; });
}

int FileDecl::fieldIndex(std::string_view wanted) const
{
    return indexByLabel(fields, wanted, [](const FieldDef& f) { return f.name; });
}

} // namespace vlm
