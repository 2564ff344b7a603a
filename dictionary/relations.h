#pragma once

#include "dictionary/file_decl.h"

#include <span>
#include <string_view>

namespace vlm {

// A parent-child link of one field: the child's field holds the parent's code. Every link forbids
// deleting a parent that still has children, and a changed parent code is carried into the children
// of every link (D9), so that no child is left pointing at a code that no longer exists. `cascades`
// keeps what the old system did, for the record.
struct Relation {
    const FileDecl* parent;
    int parentField;
    const FileDecl* child;
    int childField;
    std::string_view childKey; // a key of the child whose leading part is the link field
    bool cascades;
};

template <class P, class C>
constexpr Relation relation(const FileDecl& parent, P parentField, const FileDecl& child, C childField,
    std::string_view childKey, bool cascades)
{
    return {&parent, static_cast<int>(parentField), &child, static_cast<int>(childField), childKey, cascades};
}

// The 58 relations of the dictionary.
std::span<const Relation> allRelations();

} // namespace vlm
