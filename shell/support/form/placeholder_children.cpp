#include "shell/support/form/placeholder_children.h"

#include "dictionary/engine/dynamic_record.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/relations.h"
#include "shell/support/form/link_scan.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vlm {

namespace {

// Relations nest only a few levels (a header, its account, the account's payments); the limit only
// guards against a declaration that would loop.
constexpr int DeepestLevel = 8;

// A child record found under a code, with what its own children would point at.
struct Found {
    const FileDecl* file;
    std::int64_t record;
    std::vector<FieldValue> values;
};

// The files of one walk, each opened once.
class Walk {
public:
    DynamicFile* open(const FileDecl& decl, Status& status)
    {
        auto& slot = files_[&decl];
        if (!slot) {
            auto file = std::make_unique<DynamicFile>(decl);
            status = file->open();
            if (!status)
                return nullptr;
            slot = std::move(file);
        }
        return slot.get();
    }

    // The children of one relation that point at `code`, read through the relation's key.
    IntegrityResult childrenOf(const Relation& r, const FieldValue& code, std::vector<Found>& out)
    {
        Status status;
        DynamicFile* child = open(*r.child, status);
        if (!child)
            return { IntegrityOutcome::Failed, 35, std::string(r.child->label), status };
        aimAtCode(*child, child->decl().keyIndex(r.childKey), r.childField, code);
        for (;;) {
            status = child->next();
            if (status.code == ErrorCode::NoMoreRecords)
                return {};
            if (!status)
                return { IntegrityOutcome::Failed, 35, std::string(r.child->label), status };
            if (!sameCode(child->rec.get(r.childField), code))
                return {};
            out.push_back({ r.child, child->currentRecord(), child->rec.values });
        }
    }

    // Every record under `code` of `parent`'s field, and under those, to the last level. Records the
    // census holds are not gone into: what stands under them is theirs.
    IntegrityResult collect(const FileDecl& parent, int field, const FieldValue& code,
        const PlaceholderChildren* census, std::vector<Found>& out, int level = 0)
    {
        if (level == DeepestLevel || blankCode(code))
            return {};
        for (const Relation& r : allRelations()) {
            if (r.parent != &parent || r.parentField != field)
                continue;
            std::vector<Found> found;
            if (auto result = childrenOf(r, code, found); !result.done())
                return result;
            for (Found& f : found) {
                if (census && census->holds(*f.file, f.record))
                    continue;
                for (const Relation& below : allRelations())
                    if (below.parent == f.file)
                        if (auto result = collect(*f.file, below.parentField,
                                f.values[static_cast<std::size_t>(below.parentField)], census, out, level + 1);
                            !result.done())
                            return result;
                out.push_back(std::move(f));
            }
        }
        return {};
    }

private:
    std::map<const FileDecl*, std::unique_ptr<DynamicFile>> files_;
};

} // namespace

PlaceholderChildren PlaceholderChildren::census(const FileDecl& parent, int codeField, const FieldValue& code)
{
    PlaceholderChildren census;
    census.codeField_ = codeField;
    census.code_ = code;
    Walk walk;
    std::vector<Found> found;
    // A child that cannot be read now is looked for again when the record is removed; at worst it is
    // taken for one added under the record.
    walk.collect(parent, codeField, code, nullptr, found);
    for (const Found& f : found)
        census.before_.insert({ f.file, f.record });
    return census;
}

IntegrityResult PlaceholderChildren::remove(const FileDecl& parent, std::int64_t record) const
{
    const std::string label(parent.label);
    DynamicFile file(parent);
    if (Status s = file.open(); !s)
        return { IntegrityOutcome::Failed, 35, label, s };
    Transaction tx({ &file });
    if (!tx.started())
        return { IntegrityOutcome::Failed, 34, "Delete " + label, tx.status() };

    Walk walk;
    std::vector<Found> added;
    if (codeField_ >= 0)
        if (auto result = walk.collect(parent, codeField_, code_, this, added); !result.done()) {
            tx.rollback();
            return result;
        }
    std::set<std::pair<const FileDecl*, std::int64_t>> removed;
    for (const Found& f : added) {
        if (!removed.insert({ f.file, f.record }).second)
            continue; // reached through two links
        Status status;
        DynamicFile* child = walk.open(*f.file, status);
        if (child)
            status = child->get(Position { -1, f.record, {} });
        if (status)
            status = child->remove();
        if (!status) {
            tx.rollback();
            return { IntegrityOutcome::Failed, 17, std::string(f.file->label), status };
        }
    }
    // Gone already (a repair tool, another station): nothing of it is left to remove.
    if (Status s = file.get(Position { -1, record, {} }); s) {
        if (Status gone = file.remove(); !gone) {
            tx.rollback();
            return { IntegrityOutcome::Failed, 17, label, gone };
        }
    }
    if (Status s = tx.commit(); !s)
        return { IntegrityOutcome::Failed, 17, label, s };
    return {};
}

} // namespace vlm
