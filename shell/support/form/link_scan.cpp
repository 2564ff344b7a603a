/*
 * Compares link codes and positions a file for a scan over the records that hold one code. A
 * caller aims with aimAtCode(), then reads forward and stops at the first record whose code fails
 * sameCode(). blankCode() tells it beforehand that a code points at nothing.
 */
#include "shell/support/form/link_scan.h"

#include "dictionary/engine/nocase_collation.h"

#include <limits>
#include <string>

namespace vlm {

namespace {

FieldValue firstInOrder(const FieldDef& field, bool descending)
{
    switch (field.type) {
    case FieldType::String:
    case FieldType::Memo:
        return descending ? std::string(static_cast<std::size_t>(field.width), '\xff') : std::string();
    case FieldType::Real:
        // The lowest double is -max(), since min() is the smallest positive one.
        return descending ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    default:
        return std::int64_t { descending ? std::numeric_limits<std::int32_t>::max()
                                         : std::numeric_limits<std::int32_t>::min() };
    }
}

} // namespace

bool sameCode(const FieldValue& a, const FieldValue& b)
{
    if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b))
        return compareNoCase(detail::asText(a), detail::asText(b)) == 0;
    return detail::asReal(a) == detail::asReal(b);
}

bool blankCode(const FieldValue& code)
{
    // An empty text counts as blank too, as the search finds no character in either case.
    if (const auto* text = std::get_if<std::string>(&code))
        return text->find_first_not_of(' ') == std::string::npos;
    return detail::asReal(code) == 0;
}

void aimAtCode(FileHandle& file, int key, int linkField, const FieldValue& code)
{
    const FileDecl& decl = file.decl();
    file.clearRecord();
    const auto parts = decl.keys[static_cast<std::size_t>(key)].components();
    // A descending part starts from its highest value: for code 7 and a descending integer part
    // the scan starts at 7, 2147483647.
    for (std::size_t i = 1; i < parts.size(); ++i)
        file.setField(
            parts[i].field, firstInOrder(decl.fields[static_cast<std::size_t>(parts[i].field)], parts[i].descending));
    file.setField(linkField, code);
    file.setAtBuffer(key);
}

} // namespace vlm
