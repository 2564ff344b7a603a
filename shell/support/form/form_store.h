#pragma once

#include "dictionary/engine/record_ops.h"
#include "dictionary/engine/status.h"
#include "dictionary/file_decl.h"
#include "dictionary/integrity.h"

#include <cstdint>

namespace vlm {

// What an update form needs of the file it writes. The data files of the system write through the
// integrity service (a change carries codes into the children, a deletion is refused while children
// point to the record); a dBase table of an outside system is written directly, without a transaction.
// A store belongs to one form: its record buffer, snapshot and numbered record are that window's.
class FormStore {
public:
    virtual ~FormStore() = default;

    virtual const FileDecl& decl() const = 0;
    // Opens what the window's frame does not open itself; the data files are already open.
    virtual Status open() { return Status::ok(); }

    // The record buffer, field by field.
    virtual FieldValue field(int index) const = 0;
    virtual void setField(int index, const FieldValue& value) = 0;
    virtual void clearRecord() = 0;

    // Reads again the record the buffer holds, found through the key `key` (-1: the file has none),
    // so that this window holds and watches the stored version. Where the key repeats, the record
    // equal to the buffer in every field is the one.
    virtual Status reread(int key) = 0;
    // The last record in the order of `key` into the buffer; 33 when there is none.
    virtual Status readLast(int key) = 0;
    // The number a new record takes in the automatic key `key` (its leading field): one more than the
    // last record's, 1 in an empty file. A file whose numbers are shared with another file says so here.
    virtual Status nextNumber(int key, std::int64_t& number);
    // Adds the buffer as a new record; it becomes the window's current record.
    virtual Status add() = 0;
    // The first unique key, in declaration order, whose value the buffer repeats in another record;
    // -1 when none does. `ownRecordStored`: the buffer's own record is stored and does not count.
    virtual int repeatedKey(bool ownRecordStored) = 0;
    // The current record, to read it again later; 0 when there is none.
    virtual std::int64_t where() const = 0;
    virtual Status readAt(std::int64_t record) = 0;

    // Takes the window's snapshot of the record's codes; update() compares against it.
    virtual void snapshot() = 0;
    // Writes the changed record (from a form: a conflict gives warning 38).
    virtual IntegrityResult update() = 0;
    virtual IntegrityResult erase() = 0;

    // The current record was just numbered: cancelling must remove it.
    virtual void numbered() = 0;
    // Writes the numbered record with the buffer; a code retyped since the numbering is carried into
    // whatever points at the number (D8, D9).
    virtual IntegrityResult writeNumbered() = 0;
    // A form called from this one added `record` of `file` under the numbered record.
    virtual void addedUnder(const FileDecl& /*file*/, std::int64_t /*record*/) { }
    // Removes the numbered record, and what this window added under it, as one action (D8). Outcome
    // Refused: what others pointed at the record keeps it, and the message says so.
    virtual IntegrityResult discardNumbered() = 0;
};

} // namespace vlm
