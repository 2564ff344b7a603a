/*
 * Tells text fields from the rest, shares one date picture parsed on first use, and turns UTF-8
 * text into QString.
 */
#include "shell/support/field_text.h"

namespace vlm {

bool holdsText(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo;
}

const Picture& plainDate()
{
    static const Picture picture = *Picture::parse("@d6");
    return picture;
}

QString fromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace vlm
