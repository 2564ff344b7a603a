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

// A record that points at a code, with the codes its own children would point at.
struct Found {
    const FileDecl* file;
    std::int64_t record;
    std::vector<FieldValue> values;
};

// The files of one look at a record's children, each opened once.
class Children {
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

    // The records that point at the codes `values` of a record of `parent`, relation by relation.
    IntegrityResult of(const FileDecl& parent, const std::vector<FieldValue>& values, std::vector<Found>& out)
    {
        for (const Relation& r : allRelations()) {
            if (r.parent != &parent)
                continue;
            const FieldValue& code = values[static_cast<std::size_t>(r.parentField)];
            if (blankCode(code))
                continue;
            if (auto result = ofRelation(r, code, out); !result.done())
                return result;
        }
        return {};
    }

private:
    IntegrityResult ofRelation(const Relation& r, const FieldValue& code, std::vector<Found>& out)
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

    std::map<const FileDecl*, std::unique_ptr<DynamicFile>> files_;
};

std::vector<FieldValue> valuesOf(const FileHandle& file)
{
    std::vector<FieldValue> values;
    for (std::size_t i = 0; i < file.decl().fields.size(); ++i)
        values.push_back(file.field(static_cast<int>(i)));
    return values;
}

std::string shownCode(const FileHandle& file)
{
    for (const Relation& r : allRelations())
        if (r.parent == &file.decl()) {
            std::string code = detail::asText(file.field(r.parentField));
            code.erase(code.find_last_not_of(' ') + 1);
            return code;
        }
    return {};
}

IntegrityResult kept(const FileHandle& record, std::string_view user)
{
    const std::string label(record.decl().label);
    return { IntegrityOutcome::Refused, 0,
        "El registro nuevo " + shownCode(record) + " de " + label + " no se elimina: ya se usa en " + std::string(user)
            + " (otra estacion o ventana lo eligio mientras se agregaba). Se quito lo que esta ventana le "
              "agrego; complete el registro o eliminelo cuando ya no se use.",
        Status::ok() };
}

} // namespace

PlaceholderChildren PlaceholderChildren::census(const FileHandle& parent)
{
    PlaceholderChildren census;
    Children children;
    std::vector<Found> found;
    // A child that cannot be read now is looked for again when the record is removed, and is then
    // taken for someone else's: at worst the record stays.
    children.of(parent.decl(), valuesOf(parent), found);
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
    auto failed = [&tx](int warning, std::string_view subject, Status status) {
        tx.rollback();
        return IntegrityResult { IntegrityOutcome::Failed, warning, std::string(subject), std::move(status) };
    };
    // Gone already (a repair tool, another station): nothing of it is left to remove.
    if (!file.get(Position { -1, record, {} }))
        return {};

    Children children;
    std::vector<Found> found;
    if (auto result = children.of(parent, file.rec.values, found); !result.done()) {
        tx.rollback();
        return result;
    }
    std::string_view user; // what keeps the record: the first file that points at it for someone else
    std::set<Place> removed;
    for (const Found& f : found) {
        const Place place { f.file, f.record };
        if (before_.contains(place) || removed.contains(place))
            continue;
        if (!own_.contains(place)) {
            user = user.empty() ? f.file->label : user;
            continue;
        }
        // What points at an own child was not added by this window: the child and the record stay.
        std::vector<Found> below;
        if (auto result = children.of(*f.file, f.values, below); !result.done()) {
            tx.rollback();
            return result;
        }
        if (!below.empty()) {
            user = user.empty() ? below.front().file->label : user;
            continue;
        }
        Status status;
        DynamicFile* child = children.open(*f.file, status);
        if (child)
            status = child->get(Position { -1, f.record, {} });
        if (status)
            status = child->remove();
        if (!status)
            return failed(17, f.file->label, status);
        removed.insert(place);
    }
    if (user.empty())
        if (Status gone = file.remove(); !gone)
            return failed(17, label, gone);
    if (Status s = tx.commit(); !s)
        return { IntegrityOutcome::Failed, 17, label, s };
    if (!user.empty())
        return kept(file, user);
    return {};
}

} // namespace vlm
