#include "shell/support/form/indexed_form_store.h"

#include "dictionary/engine/dynamic_record.h"
#include "shell/support/form/link_scan.h"

namespace vlm {

// Whether the buffer's key `key` equals the handed record's as the key compares them: on a key without
// regard to case, lines "ABA" and "aba" stand together and both are read before the key is passed.
bool IndexedFormStore::sameKey(int key, const std::vector<FieldValue>& handed) const
{
    const KeyDef& k = decl().keys[static_cast<std::size_t>(key)];
    for (const KeyPart& part : k.components()) {
        const FieldValue& value = handed[static_cast<std::size_t>(part.field)];
        if (k.noCase() ? !sameCode(file_.field(part.field), value) : file_.field(part.field) != value)
            return false;
    }
    return true;
}

// A unique key finds the record; where the key repeats (movement lines, payments) or the file has no
// key, the record equal to the handed one in every field is the one the caller means.
Status IndexedFormStore::reread(int key)
{
    if (key >= 0 && decl().keys[static_cast<std::size_t>(key)].unique())
        return file_.get(key);
    std::vector<FieldValue> handed;
    for (std::size_t i = 0; i < decl().fields.size(); ++i)
        handed.push_back(file_.field(static_cast<int>(i)));
    auto sameField = [&](int field) { return file_.field(field) == handed[static_cast<std::size_t>(field)]; };
    if (key >= 0)
        file_.setAtBuffer(key);
    else
        file_.set();
    for (;;) {
        if (Status s = file_.next(); !s)
            return Status::error(ErrorCode::KeyNotFound, "No existe el registro en " + file_.name());
        bool equal = true;
        for (std::size_t i = 0; equal && i < handed.size(); ++i)
            equal = sameField(static_cast<int>(i));
        if (equal)
            return Status::ok();
        if (key >= 0 && !sameKey(key, handed)) // past the records of the handed key
            return Status::error(ErrorCode::KeyNotFound, "No existe el registro en " + file_.name());
    }
}

Status IndexedFormStore::readLast(int key)
{
    file_.set(key);
    return file_.previous();
}

int IndexedFormStore::repeatedKey(bool ownRecordStored)
{
    const int keys = static_cast<int>(decl().keys.size());
    if (ownRecordStored) {
        for (int k = 0; k < keys; ++k)
            if (file_.duplicate(k))
                return k;
        return -1;
    }
    // The window's handle may stand on a record it read or added before (the previous line of a
    // detail-line form), which a duplicate test would pass over: a handle without a current record
    // compares the buffer with every stored record.
    DynamicFile probe(decl());
    if (!probe.open())
        return -1;
    for (std::size_t i = 0; i < decl().fields.size(); ++i)
        probe.rec.set(static_cast<int>(i), file_.field(static_cast<int>(i)));
    for (int k = 0; k < keys; ++k)
        if (probe.duplicate(k))
            return k;
    return -1;
}

// Another station's change is now in the buffer, its codes included (it may have renumbered the record
// and carried the children): the next write carries codes from those, not from the ones first read.
IntegrityResult IndexedFormStore::update()
{
    IntegrityResult result = RIUPDATE(file_, snapshot_, true);
    if (result.outcome == IntegrityOutcome::ChangedByOther)
        snapshot();
    return result;
}

void IndexedFormStore::numbered()
{
    numbered_ = file_.currentRecord();
    numberedCodes_ = RISNAP(file_);
    children_ = PlaceholderChildren::census(file_);
}

// Other stations may already point at the number (a contact moved into a new zone): a retyped code
// takes them along, as a code change does.
IntegrityResult IndexedFormStore::writeNumbered()
{
    IntegrityResult result = RIUPDATE(file_, numberedCodes_, true);
    if (result.done())
        numbered_ = 0;
    else if (result.outcome == IntegrityOutcome::ChangedByOther)
        numberedCodes_ = RISNAP(file_);
    else if (result.outcome == IntegrityOutcome::Failed
        && (result.subject == decl().label || result.warning == 34)) // the record's own write: an insert error
        result = { IntegrityOutcome::Failed, 14, {}, result.status };
    return result;
}

IntegrityResult IndexedFormStore::discardNumbered()
{
    if (numbered_ == 0)
        return {};
    IntegrityResult result = children_.remove(decl(), numbered_);
    if (result.outcome != IntegrityOutcome::Failed)
        numbered_ = 0;
    return result;
}

} // namespace vlm
