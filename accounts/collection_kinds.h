#pragma once

#include <span>
#include <string_view>

namespace vlm::accounts {

// A kind of collection the collections report offers, and the collection codes it takes.
struct CollectionKind {
    std::string_view name;
    std::string_view codes; // blank-separated; "GENERAL" takes every code and has none
};

inline constexpr std::string_view GeneralKind = "GENERAL";

// The kinds in the order the window offers them, "REAL" first.
std::span<const CollectionKind> collectionKinds();

// The code list of a kind; an unknown kind has none.
std::string_view codesOfKind(std::string_view kind);

// Whether a collection coded `code` is of `kind`: "GENERAL" takes every code, any other kind only the
// codes of its list, matched whole, so a blank or one-letter code is in no other kind.
bool kindTakes(std::string_view kind, std::string_view code);

} // namespace vlm::accounts
