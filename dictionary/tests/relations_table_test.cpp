#include "dictionary/engine/dynamic_record.h"
#include "dictionary/engine/month_end_guard.h"
#include "dictionary/integrity.h"
#include "dictionary/relations.h"
#include "engine_fixture.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

// Every relation of the dictionary, each with one parent record and one child record pointing to it:
// the table the integrity procedures are driven by is checked row by row, so a relation declared with
// the wrong field, key or direction fails here by name.
namespace vlm::test {
namespace {

const FieldDef& fieldOf(const FileDecl& decl, int field)
{
    return decl.fields[static_cast<std::size_t>(field)];
}

// A code of the link field's type: "7" or 7, and "8" or 8 for the changed one.
FieldValue code(const FieldDef& field, int n)
{
    switch (field.type) {
    case FieldType::String:
    case FieldType::Memo:
        return std::to_string(n);
    case FieldType::Real:
        return static_cast<double>(n);
    default:
        return std::int64_t { n };
    }
}

bool holds(const FieldValue& stored, int n)
{
    return detail::asText(stored) == std::to_string(n) || detail::asReal(stored) == n;
}

std::string caseName(const Relation& r)
{
    return std::string(r.parent->label) + "_" + std::string(r.child->label);
}

class RelationTable : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }

    // A file of the test's own, opened at once.
    DynamicFile& file(const FileDecl& decl)
    {
        auto& slot = files_[&decl];
        if (!slot) {
            slot = std::make_unique<DynamicFile>(decl);
            EXPECT_TRUE(slot->open()) << decl.label;
        }
        return *slot;
    }
    void closeAll() { files_.clear(); }

    void addParent(const Relation& r, int n)
    {
        DynamicFile& parent = file(*r.parent);
        parent.rec.clear();
        parent.rec.set(r.parentField, code(fieldOf(*r.parent, r.parentField), n));
        const Status s = parent.add();
        ASSERT_TRUE(s) << s.message;
    }
    void addChild(const Relation& r, int n)
    {
        DynamicFile& child = file(*r.child);
        child.rec.clear();
        child.rec.set(r.childField, code(fieldOf(*r.child, r.childField), n));
        const Status s = child.add();
        ASSERT_TRUE(s) << caseName(r) << ": " << s.message;
    }
    // Reads the only record of a file into its buffer.
    DynamicFile& only(const FileDecl& decl)
    {
        DynamicFile& f = file(decl);
        f.set();
        EXPECT_TRUE(f.next()) << decl.label;
        return f;
    }

private:
    std::map<const FileDecl*, std::unique_ptr<DynamicFile>> files_;
};

class EachRelation : public RelationTable, public ::testing::WithParamInterface<std::size_t> {
protected:
    const Relation& relation() const { return allRelations()[GetParam()]; }
};

TEST_P(EachRelation, AParentWithAChildIsNotDeletedAndTheChildIsNamed)
{
    const Relation& r = relation();
    addParent(r, 7);
    addChild(r, 7);

    DynamicFile& parent = only(*r.parent);
    const IntegrityResult result = RIDELETE(parent);
    EXPECT_EQ(result.outcome, IntegrityOutcome::Failed);
    EXPECT_EQ(result.warning, 13);
    EXPECT_EQ(result.subject, r.child->label);
    EXPECT_EQ(parent.records(), 1);
}

TEST_P(EachRelation, AChangedParentCodeIsCarriedIntoTheChild)
{
    const Relation& r = relation();
    addParent(r, 7);
    addChild(r, 7);

    DynamicFile& parent = only(*r.parent);
    const LinkSnapshot snapshot = RISNAP(parent);
    parent.rec.set(r.parentField, code(fieldOf(*r.parent, r.parentField), 8));
    const IntegrityResult result = RIUPDATE(parent, snapshot);
    ASSERT_TRUE(result.done()) << result.warning << " " << result.subject << " " << result.status.message;

    EXPECT_TRUE(holds(only(*r.parent).rec.get(r.parentField), 8));
    EXPECT_TRUE(holds(only(*r.child).rec.get(r.childField), 8)) << caseName(r);
}

// The warning and the file it names when `child` is held by another program: the child, whose read
// fails; or, where the parent is a movement header and the child its lines, the parent, whose own write
// is refused (the month ends' guard reads the header's lines before it writes it).
std::pair<int, std::string_view> heldChildRefusal(const FileDecl& parent, const FileDecl& child)
{
    if (MonthEndGuard::guards(parent) && MonthEndGuard::guards(child))
        return { 15, parent.label };
    return { 35, child.label };
}

TEST_P(EachRelation, AChildThatCannotBeReadUndoesTheParentsChange)
{
    const Relation& r = relation();
    addParent(r, 7);
    addChild(r, 7);
    closeAll();

    DynamicFile& parent = only(*r.parent);
    const LinkSnapshot snapshot = RISNAP(parent);
    parent.rec.set(r.parentField, code(fieldOf(*r.parent, r.parentField), 8));
    {
        DynamicFile held(*r.child); // another program has the child file to itself
        ASSERT_TRUE(held.open(OpenMode::Exclusive));
        const IntegrityResult result = RIUPDATE(parent, snapshot);
        EXPECT_EQ(result.outcome, IntegrityOutcome::Failed);
        const auto [warning, subject] = heldChildRefusal(*r.parent, *r.child);
        EXPECT_EQ(result.warning, warning);
        EXPECT_EQ(result.subject, subject);
    }
    EXPECT_TRUE(holds(only(*r.parent).rec.get(r.parentField), 7));
    EXPECT_TRUE(holds(only(*r.child).rec.get(r.childField), 7));
}

INSTANTIATE_TEST_SUITE_P(AllRelations, EachRelation, ::testing::Range(std::size_t { 0 }, allRelations().size()),
    [](const ::testing::TestParamInfo<std::size_t>& info) { return caseName(allRelations()[info.param]); });

// The parents with several children: the last child in order fails after the others were rewritten.
std::vector<const FileDecl*> parentsWithSeveralChildren()
{
    std::map<const FileDecl*, int> counts;
    for (const Relation& r : allRelations())
        ++counts[r.parent];
    std::vector<const FileDecl*> out;
    for (const auto& [parent, count] : counts)
        if (count > 1)
            out.push_back(parent);
    std::ranges::sort(out, [](const FileDecl* a, const FileDecl* b) { return a->label < b->label; });
    return out;
}

class EachParent : public RelationTable, public ::testing::WithParamInterface<const FileDecl*> {
protected:
    std::vector<const Relation*> relations() const
    {
        std::vector<const Relation*> out;
        for (const Relation& r : allRelations())
            if (r.parent == GetParam())
                out.push_back(&r);
        std::ranges::sort(out, [](const Relation* a, const Relation* b) { return a->child->label < b->child->label; });
        return out;
    }
};

TEST_P(EachParent, AFailureInTheLastCascadeUndoesTheEarlierOnes)
{
    const auto rels = relations();
    addParent(*rels.front(), 7);
    for (const Relation* r : rels)
        addChild(*r, 7);
    closeAll();

    const Relation& first = *rels.front();
    const Relation& last = *rels.back();
    DynamicFile& parent = only(*GetParam());
    const LinkSnapshot snapshot = RISNAP(parent);
    parent.rec.set(first.parentField, code(fieldOf(*GetParam(), first.parentField), 8));
    {
        DynamicFile held(*last.child);
        ASSERT_TRUE(held.open(OpenMode::Exclusive));
        const IntegrityResult result = RIUPDATE(parent, snapshot);
        const auto [warning, subject] = heldChildRefusal(*GetParam(), *last.child);
        EXPECT_EQ(result.warning, warning);
        EXPECT_EQ(result.subject, subject);
    }
    EXPECT_TRUE(holds(only(*GetParam()).rec.get(first.parentField), 7));
    for (const Relation* r : rels)
        EXPECT_TRUE(holds(only(*r->child).rec.get(r->childField), 7)) << caseName(*r);
}

// Which child a refused deletion names when every child file holds a child: the first in the byte
// order of the labels, capitals before small letters.
struct NamedChild {
    std::string_view parent;
    std::string_view named;
};

class FirstChild : public RelationTable, public ::testing::WithParamInterface<NamedChild> { };

TEST_P(FirstChild, ARefusedDeletionNamesTheFirstChildInOrder)
{
    const Relation* any = nullptr;
    for (const Relation& r : allRelations())
        if (r.parent->label == GetParam().parent) {
            any = &r;
            addChild(r, 7);
        }
    ASSERT_TRUE(any);
    addParent(*any, 7);
    const IntegrityResult result = RIDELETE(only(*any->parent));
    EXPECT_EQ(result.warning, 13);
    EXPECT_EQ(result.subject, GetParam().named);
}

INSTANTIATE_TEST_SUITE_P(ParentsWithSeveralChildren, FirstChild,
    ::testing::Values(NamedChild { "Zona", "Contacto" }, NamedChild { "Unidades", "Articulo" },
        NamedChild { "Moneda", "CabMov" }, NamedChild { "Linea", "Articulo" }, NamedChild { "Document", "CabMov" },
        NamedChild { "Contacto", "CCtaCte" }, NamedChild { "Articulo", "Catalogo" }, NamedChild { "CabMov", "CCtaCte" },
        NamedChild { "Almacen", "CabMov" }, NamedChild { "Banco", "Cheque" }, NamedChild { "Componen", "Plato" },
        NamedChild { "Preparac", "Ingredie" }, NamedChild { "TipoComp", "CabMov" }, NamedChild { "TipoVtas", "CabMov" },
        NamedChild { "Vendedor", "CabMov" }),
    [](const ::testing::TestParamInfo<NamedChild>& info) { return std::string(info.param.parent); });

INSTANTIATE_TEST_SUITE_P(AllParents, EachParent, ::testing::ValuesIn(parentsWithSeveralChildren()),
    [](const ::testing::TestParamInfo<const FileDecl*>& info) { return std::string(info.param->label); });

} // namespace
} // namespace vlm::test
