/*
 * Words a refused record's key for the user: each key component names a field, whose name and type
 * come from the declaration and whose value comes from the record through its RecordOps, and the
 * value's kind decides how it is written.
 */
#include "dictionary/engine/repeated_key.h"

#include "dictionary/dbase/user_wording.h"
#include "dictionary/fixed_string.h"
#include "dictionary/picture.h"

namespace vlm {

namespace {

// The firm's dates are day counts in whole-number fields named after them (FECHA, FECHA_EMISION).
bool holdsDate(const FieldDef& field)
{
    return field.type == FieldType::Date || (field.type == FieldType::Long && field.name.starts_with("FECHA"));
}

std::string dateInWords(std::int64_t date)
{
    static const Picture dayFirst = *Picture::parse("@d06");
    return date == 0 ? "sin fecha" : dayFirst.format(static_cast<double>(date));
}

std::string valueInWords(const FieldDef& field, const FieldValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) {
        const std::string_view shown = clip(*text);
        return shown.empty() ? "en blanco" : "«" + std::string(shown) + "»";
    }
    // Must come before the whole-number case: dates also arrive as std::int64_t and would
    // otherwise print as bare day counts.
    if (holdsDate(field))
        return dateInWords(detail::asInt(value));
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return std::to_string(*whole);
    return numberInWords(detail::asReal(value));
}

} // namespace

std::string repeatedKeyText(
    const FileDecl& decl, std::string_view fileName, int key, const RecordOps& ops, const void* record)
{
    std::string text = "Ya existe en el archivo " + std::string(fileName) + " un registro con ";
    // Tested before the cast below, which would turn -1 into a huge index.
    if (key < 0)
        return text + "la misma clave";
    const auto parts = decl.keys[static_cast<std::size_t>(key)].components();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // With three parts, i = 1 adds ", " (2 is not 3) and i = 2 adds " y "; two parts get only
        // " y ".
        if (i > 0)
            text += i + 1 == parts.size() ? " y " : ", ";
        // The same number indexes decl.fields and ops.get, so both must describe one layout in the
        // same field order.
        const FieldDef& field = decl.fields[static_cast<std::size_t>(parts[i].field)];
        text += std::string(field.name) + " " + valueInWords(field, ops.get(record, parts[i].field));
    }
    return text;
}

} // namespace vlm
