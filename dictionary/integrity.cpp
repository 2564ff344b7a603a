#include "dictionary/integrity.h"

#include "dictionary/engine/dynamic_record.h"
#include "dictionary/engine/nocase_collation.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/relations.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace vlm {

namespace {

// The relations in which a file is the parent, children in the byte order of their labels.
std::vector<const Relation*> childrenOf(const FileDecl& parent)
{
    std::vector<const Relation*> out;
    for (const Relation& r : allRelations())
        if (r.parent == &parent)
            out.push_back(&r);
    std::stable_sort(
        out.begin(), out.end(), [](const Relation* a, const Relation* b) { return a->child->label < b->child->label; });
    return out;
}

bool sameCode(const FieldValue& a, const FieldValue& b)
{
    if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b))
        return compareNoCase(detail::asText(a), detail::asText(b)) == 0;
    return detail::asReal(a) == detail::asReal(b);
}

// The child's files opened for one integrity call; they join the transaction of the parent's store.
class Children {
public:
    DynamicFile* open(const FileDecl& decl, Status& status)
    {
        for (auto& f : files_)
            if (&f->decl() == &decl)
                return f.get();
        auto f = std::make_unique<DynamicFile>(decl);
        status = f->open();
        if (!status)
            return nullptr;
        files_.push_back(std::move(f));
        return files_.back().get();
    }

private:
    std::vector<std::unique_ptr<DynamicFile>> files_;
};

// Positions a child's link key before the first record holding `code` in its leading field.
void aimAt(DynamicFile& child, const Relation& r, const FieldValue& code)
{
    child.rec.clear();
    child.rec.set(r.childField, code);
    child.setAtPrefix(child.decl().keyIndex(r.childKey), 1, PrefixEdge::BeforeFirst);
}

IntegrityResult failed(int warning, std::string subject, Status status)
{
    return { IntegrityOutcome::Failed, warning, std::move(subject), std::move(status) };
}

// Walks the children of a relation that hold `code`; `visit` answers a result to end the walk with, or
// nothing to go on.
template <class Visit>
IntegrityResult eachChild(const Relation& r, const FieldValue& code, Children& children, Visit visit)
{
    Status status;
    DynamicFile* child = children.open(*r.child, status);
    if (!child)
        return failed(35, std::string(r.child->label), status);
    aimAt(*child, r, code);
    for (;;) {
        status = child->next();
        if (status.code == ErrorCode::NoMoreRecords)
            return {};
        if (!status)
            return failed(35, std::string(r.child->label), status);
        if (!sameCode(child->rec.get(r.childField), code))
            return {};
        if (std::optional<IntegrityResult> end = visit(*child))
            return *end;
    }
}

// Carries a code change into the children of a relation that belong to `parent`, and from each child
// into its own.
IntegrityResult cascade(const Relation& r, const FileHandle& parent, const FieldValue& oldCode,
    const FieldValue& newCode, Children& children)
{
    return eachChild(r, oldCode, children, [&](DynamicFile& child) -> std::optional<IntegrityResult> {
        if (r.scope && !r.scope->belongs(parent, child))
            return std::nullopt;
        child.rec.set(r.childField, newCode);
        for (const Relation* grand : childrenOf(*r.child))
            if (grand->parentField == r.childField) // the child's code is itself a parent code
                if (auto result = cascade(*grand, child, oldCode, newCode, children); !result.done())
                    return result;
        if (Status status = child.put(); !status)
            return failed(15, std::string(r.child->label), status);
        return std::nullopt;
    });
}

// Whether a child that belongs to the parent and holds the old code is fixed to it, so that the code
// may not change. Read before anything is written.
IntegrityResult fixedChild(const Relation& r, const FileHandle& parent, const FieldValue& oldCode, Children& children)
{
    return eachChild(r, oldCode, children, [&](const DynamicFile& child) -> std::optional<IntegrityResult> {
        if (r.scope->belongs(parent, child) && r.scope->fixed(child))
            return IntegrityResult { IntegrityOutcome::Refused, 0, r.scope->refusal(parent, child), Status::ok() };
        return std::nullopt;
    });
}

// The code changes of a write, relation by relation: the code the snapshot saw and the one written.
struct CodeChange {
    const Relation* relation;
    FieldValue from;
    FieldValue to;
};

std::vector<CodeChange> codeChanges(const FileHandle& parent, const LinkSnapshot& snapshot)
{
    std::vector<CodeChange> out;
    for (const Relation* r : childrenOf(parent.decl())) {
        const auto saved = std::find_if(
            snapshot.codes.begin(), snapshot.codes.end(), [&](const auto& c) { return c.first == r->parentField; });
        FieldValue now = parent.field(r->parentField);
        if (saved != snapshot.codes.end() && !sameCode(saved->second, now))
            out.push_back({ r, saved->second, std::move(now) });
    }
    return out;
}

// Whether a relation's child still points to the parent's code.
IntegrityResult restrict(const Relation& r, const FileHandle& parent, const FieldValue& code, Children& children)
{
    if (r.scope && r.scope->narrowsDeletion)
        return eachChild(r, code, children, [&](const DynamicFile& child) -> std::optional<IntegrityResult> {
            if (r.scope->belongs(parent, child))
                return failed(13, std::string(r.child->label), Status::ok());
            return std::nullopt;
        });
    Status status;
    DynamicFile* child = children.open(*r.child, status);
    if (!child)
        return failed(35, std::string(r.child->label), status);
    aimAt(*child, r, code);
    status = child->next();
    if (status.code == ErrorCode::NoMoreRecords)
        return {};
    if (!status)
        return failed(35, std::string(r.child->label), status);
    if (sameCode(child->rec.get(r.childField), code))
        return failed(13, std::string(r.child->label), Status::ok());
    return {};
}

} // namespace

LinkSnapshot RISNAP(const FileHandle& parent)
{
    LinkSnapshot snapshot;
    for (const Relation* r : childrenOf(parent.decl()))
        if (std::none_of(
                snapshot.codes.begin(), snapshot.codes.end(), [&](const auto& c) { return c.first == r->parentField; }))
            snapshot.codes.emplace_back(r->parentField, parent.field(r->parentField));
    return snapshot;
}

IntegrityResult RIUPDATE(FileHandle& parent, const LinkSnapshot& snapshot, bool fromForm)
{
    const std::string label(parent.decl().label);
    Transaction tx({ &parent });
    if (!tx.started())
        return failed(34, "Update " + label, tx.status());

    const Position where { -1, parent.currentRecord(), {} };
    const std::vector<CodeChange> changes = codeChanges(parent, snapshot);
    // Children belong to the record as it is stored, before this write changes it (a document type
    // given a new code and series keeps the papers of its old series).
    DynamicFile stored(parent.decl());
    if (std::any_of(changes.begin(), changes.end(), [](const CodeChange& c) { return c.relation->scope; }))
        if (Status s = stored.open(); !s || !(s = stored.get(where))) {
            tx.rollback();
            return failed(35, label, s);
        }
    Children children;
    for (const CodeChange& c : changes)
        if (c.relation->scope && c.relation->scope->fixed)
            if (auto result = fixedChild(*c.relation, stored, c.from, children); !result.done()) {
                tx.rollback();
                return result;
            }

    if (Status s = parent.put(); !s) {
        tx.rollback();
        if (s.code == ErrorCode::ChangedByOther) {
            // Another station deleted it: there is no version to show, and every later save would meet 89.
            if (Status reread = parent.get(where); !reread)
                return failed(35, label, reread);
            return { IntegrityOutcome::ChangedByOther, fromForm ? 38 : 15,
                fromForm ? label : "Record Changed by Another Station", s };
        }
        return failed(15, label, s);
    }

    for (const CodeChange& c : changes)
        if (auto result = cascade(*c.relation, stored, c.from, c.to, children); !result.done()) {
            tx.rollback();
            return result;
        }
    if (Status s = tx.commit(); !s)
        return failed(15, label, s);
    return {};
}

IntegrityResult RIDELETE(FileHandle& parent)
{
    const std::string label(parent.decl().label);
    const Position where { -1, parent.currentRecord(), {} };
    Transaction tx({ &parent });
    if (!tx.started())
        return failed(34, "Delete " + label, tx.status());
    if (Status s = parent.get(where); !s) {
        tx.rollback();
        return failed(17, label, s);
    }
    Children children;
    for (const Relation* r : childrenOf(parent.decl()))
        if (auto result = restrict(*r, parent, parent.field(r->parentField), children); !result.done()) {
            tx.rollback();
            return result;
        }
    if (Status s = parent.remove(); !s) {
        tx.rollback();
        return failed(17, label, s);
    }
    if (Status s = tx.commit(); !s)
        return failed(17, label, s);
    return {};
}

} // namespace vlm
