#pragma once

#include "dictionary/engine/record_ops.h"
#include "dictionary/file_decl.h"
#include "dictionary/integrity.h"

#include <cstdint>
#include <set>
#include <utility>

namespace vlm {

// The record a form numbers and stores as it opens for an insert, and the records added under it
// while the form is open (the units of a new article, the entries of a new client's log). Cancelling
// the insert removes all of them in one transaction (D8). Records that already pointed at the number
// when it was taken (left behind by a tool that writes without the integrity checks) were not added
// under it and stay.
class PlaceholderChildren {
public:
    PlaceholderChildren() = default;

    // Notes the children that point at the record's code now; `codeField` is the numbered field.
    static PlaceholderChildren census(const FileDecl& parent, int codeField, const FieldValue& code);

    // Deletes the record `record` of `parent` and every child added under it since the census, with
    // the children of those children. A warning number and subject say what failed.
    IntegrityResult remove(const FileDecl& parent, std::int64_t record) const;

    bool holds(const FileDecl& file, std::int64_t record) const { return before_.contains({ &file, record }); }

private:
    int codeField_ = -1;
    FieldValue code_;
    std::set<std::pair<const FileDecl*, std::int64_t>> before_;
};

} // namespace vlm
