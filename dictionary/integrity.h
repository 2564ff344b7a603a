#pragma once

#include "dictionary/engine/file_handle.h"
#include "dictionary/engine/record_ops.h"

#include <string>
#include <utility>
#include <vector>

namespace vlm {

// The parent's link codes as they were when a form read the record; a form keeps its own (D1).
struct LinkSnapshot {
    std::vector<std::pair<int, FieldValue>> codes; // field index, value
};

enum class IntegrityOutcome {
    Done = 0, // written or deleted, children in step, in one transaction
    Failed = 1, // nothing written; `warning` says why
    ChangedByOther = 2, // another station changed the record: the buffer now holds its version
    Refused = 3, // nothing written: a rule forbids it, and `subject` tells the user which
};

// What a change or deletion came to, with the standard warning the caller shows when it failed.
struct IntegrityResult {
    IntegrityOutcome outcome = IntegrityOutcome::Done;
    int warning = 0; // the standard warning's number; 0 when there is none
    std::string subject; // what the warning names: a file's label, or "Update"/"Delete" and the label;
                         // for a refusal, the reason in the user's words
    Status status; // the failing step's error

    bool done() const { return outcome == IntegrityOutcome::Done; }
};

// Takes the snapshot of the link codes of the record in the parent's buffer.
LinkSnapshot RISNAP(const FileHandle& parent);

// Writes the parent's current record and carries every changed code into its children (and theirs),
// all in one transaction. From a form, a record changed by another station gives warning 38.
IntegrityResult RIUPDATE(FileHandle& parent, const LinkSnapshot& snapshot, bool fromForm = true);

// Deletes the parent's current record unless a child still points to it (warning 13 names the child).
IntegrityResult RIDELETE(FileHandle& parent);

} // namespace vlm
