#pragma once

#include "dictionary/engine/file_handle.h"
#include "dictionary/file_decl.h"
#include "dictionary/integrity.h"

#include <cstdint>
#include <set>
#include <utility>

namespace vlm {

// The record a form numbers and stores as it opens for an insert, and the records the form added under
// it while open (the units of a new article, the entries of a new client's log), as the forms it
// called answered them. Cancelling the insert removes those and the record in one transaction (D8).
// What anyone else pointed at the number meanwhile (another station moving a contact into a new zone)
// is never removed, nor anything below it: the record then stays, and the user is told why. Records
// that already pointed at the number when it was taken (left behind by a tool that writes without the
// integrity checks) were not added under it, stay, and do not keep the record.
class PlaceholderChildren {
public:
    PlaceholderChildren() = default;

    // Notes the children that point at the codes of the record in `parent`'s buffer now.
    static PlaceholderChildren census(const FileHandle& parent);

    // A record a called form added under the numbered record.
    void own(const FileDecl& file, std::int64_t record) { own_.insert({ &file, record }); }

    // Deletes this form's own children of the record `record` of `parent`, and the record unless
    // something else points at it (outcome Refused, with the message that says why it stays).
    IntegrityResult remove(const FileDecl& parent, std::int64_t record) const;

private:
    using Place = std::pair<const FileDecl*, std::int64_t>;
    std::set<Place> before_;
    std::set<Place> own_;
};

} // namespace vlm
