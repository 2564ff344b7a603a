/*
 * Holds a fixed table of collection kinds and answers from it which codes a kind takes.
 */
#include "accounts/collection_kinds.h"

#include "dictionary/code_list.h"
#include "dictionary/fixed_string.h"

namespace vlm::accounts {

namespace {

constexpr CollectionKind kinds[] = {
    { "REAL", " EF CH " },
    { "CHEQUES", " CH " },
    { "LETRAS", " LE " },
    { "EFECTIVO", " EF " },
    { "RETENCIONES", " RE " },
    { GeneralKind, " " },
};

} // namespace

std::span<const CollectionKind> collectionKinds()
{
    return kinds;
}

std::string_view codesOfKind(std::string_view kind)
{
    for (const CollectionKind& known : kinds)
        if (known.name == clip(kind))
            return known.codes;
    return {};
}

bool kindTakes(std::string_view kind, std::string_view code)
{
    // The general kind is tested before any list because its own list is blank. With "REAL", code
    // "CH" is in " EF CH " and passes, while "LE" does not.
    return clip(kind) == GeneralKind || codeInList(code, codesOfKind(kind));
}

} // namespace vlm::accounts
