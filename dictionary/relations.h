#pragma once

#include "dictionary/file_decl.h"

#include <span>
#include <string>
#include <string_view>

namespace vlm {

class FileHandle;

// Narrows a relation whose link code alone says too little: a document type's code is shared by its
// series, but its documents belong to one series (D30); a purchase condition's field on a sales
// header is a mark, not a link (D29). A changed code reaches only the children that
// belong to the parent's own record, and is refused while one of them is fixed (a printed document
// carries its type on paper).
struct RelationScope {
    bool (*belongs)(const FileHandle& parent, const FileHandle& child);
    bool (*fixed)(const FileHandle& child);
    // Why the change is refused, in the user's words.
    std::string (*refusal)(const FileHandle& parent, const FileHandle& child);
    // Whether only the children that belong hold back the parent's deletion as well; when unset every
    // child with the code does.
    bool narrowsDeletion = false;
};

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
    const RelationScope* scope = nullptr; // every child of the code belongs to the parent when unset
};

template <class P, class C>
constexpr Relation relation(const FileDecl& parent, P parentField, const FileDecl& child, C childField,
    std::string_view childKey, bool cascades, const RelationScope* scope = nullptr)
{
    return { &parent, static_cast<int>(parentField), &child, static_cast<int>(childField), childKey, cascades, scope };
}

// The 60 relations of the dictionary.
std::span<const Relation> allRelations();

} // namespace vlm
