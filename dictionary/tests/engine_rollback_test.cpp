#include "dictionary/engine/transaction.h"
#include "engine_fixture.h"
#include "other_station.h"

#include <memory>

namespace vlm::test {
namespace {

using Kind = OtherStation::Kind;
constexpr Kind BothKinds[] = { Kind::ThisProcess, Kind::OwnProcess };

class Rollbacks : public EngineTest {
protected:
    struct Stored {
        Item rec;
        std::int64_t position = 0;
    };
    // The record of a code as the store holds it now.
    static Stored stored(Long code)
    {
        File<Item> check;
        EXPECT_TRUE(check.open());
        check.rec.CODE = code;
        EXPECT_TRUE(check.get("ByCode")) << "no record " << code;
        return { check.rec, check.currentRecord() };
    }
};

// A handle added a record in a transaction that was rolled back; another station then adds its own.
// The handle's next write must not reach the other station's record, wherever that was given.
TEST_F(Rollbacks, AnAddRolledBackNeverLeadsTheHandleOntoAnotherStationsRecord)
{
    enum class Then { Put, Remove, Add };
    struct Case {
        const char* name;
        Then then;
        ErrorCode expected;
    };
    const Case cases[] = {
        { "put", Then::Put, ErrorCode::KeyNotFound }, // the handle holds no record: it held none before
        { "remove", Then::Remove, ErrorCode::KeyNotFound },
        { "add", Then::Add, ErrorCode::None },
    };
    int n = 0;
    for (Kind kind : BothKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " after the rollback, other station in " + kindName(kind));
            freshStore(++n);
            OtherStation other(kind, [] {
                File<Item> a;
                a.rec = item(3, "AJENO", 1, 30.0);
                return a.open() && a.add();
            });
            File<Item> b;
            ASSERT_TRUE(b.open());
            std::int64_t undone = 0;
            {
                Transaction tx({ &b });
                ASSERT_TRUE(tx.started());
                b.rec = item(2, "DESHECHO", 1, 20.0);
                ASSERT_TRUE(b.add());
                undone = b.currentRecord();
                tx.rollback();
            }
            ASSERT_TRUE(other.act());

            b.rec = item(4, "MIO", 1, 40.0);
            const Status s = c.then == Then::Put ? b.put() : c.then == Then::Remove ? b.remove() : b.add();
            EXPECT_EQ(s.code, c.expected) << s.message;

            const Stored theirs = stored(3);
            EXPECT_EQ(theirs.rec.NAME, "AJENO");
            EXPECT_EQ(theirs.rec.AMOUNT, 30.0);
            EXPECT_NE(theirs.position, undone) << "a position a rolled-back add took was given again";
            if (c.then == Then::Add) {
                EXPECT_NE(b.currentRecord(), undone);
            }
            File<Item> check;
            ASSERT_TRUE(check.open());
            EXPECT_EQ(check.get(Position { -1, undone, {} }).code, ErrorCode::KeyNotFound);
        }
}

// A window read a record, the user edited it, and the save's transaction rolled back (a later step of
// the same action failed). The user's edits stay in the buffer; saving again writes them, unless
// another station changed the record meanwhile, which is then told (89) and its change kept.
TEST_F(Rollbacks, AWriteRolledBackLeavesTheHandleOnTheVersionItRead)
{
    enum class Inside { Put, Remove };
    struct Case {
        const char* name;
        Inside inside;
        bool otherChanges;
        ErrorCode expected;
        Real stored;
    };
    const Case cases[] = {
        { "put, nobody else", Inside::Put, false, ErrorCode::None, 55.0 },
        { "put, another station changes it", Inside::Put, true, ErrorCode::ChangedByOther, 77.0 },
        { "remove, nobody else", Inside::Remove, false, ErrorCode::None, 55.0 },
        { "remove, another station changes it", Inside::Remove, true, ErrorCode::ChangedByOther, 77.0 },
    };
    int n = 0;
    for (Kind kind : BothKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", other station in " + kindName(kind));
            freshStore(++n);
            {
                File<Item> seed;
                ASSERT_TRUE(seed.open());
                addAll(seed, { item(1, "ARROZ", 1, 10.0) });
            }
            OtherStation other(kind, [] {
                File<Item> a;
                a.rec.CODE = 1;
                if (!a.open() || !a.get("ByCode"))
                    return false;
                a.rec.AMOUNT = 77.0;
                return a.put().isOk();
            });
            File<Item> b;
            ASSERT_TRUE(b.open());
            b.rec.CODE = 1;
            ASSERT_TRUE(b.get("ByCode"));
            b.rec.AMOUNT = 55.0;
            {
                Transaction tx({ &b });
                ASSERT_TRUE(tx.started());
                ASSERT_TRUE(c.inside == Inside::Put ? b.put() : b.remove());
                tx.rollback();
            }
            if (c.otherChanges) {
                ASSERT_TRUE(other.act());
            }

            EXPECT_EQ(b.rec.AMOUNT, 55.0) << "the user's edits were thrown away";
            const Status s = b.put();
            EXPECT_EQ(s.code, c.expected) << s.message;
            EXPECT_EQ(stored(1).rec.AMOUNT, c.stored);
        }
}

// A handle read, inside a transaction, a version an earlier write of that transaction made. The
// rollback undoes that version: a later write of the handle is refused even once another station
// has brought the record to the same version number.
TEST_F(Rollbacks, AVersionReadInsideARolledBackTransactionIsNeverWrittenOver)
{
    File<Item> writer, reader, other;
    ASSERT_TRUE(writer.open() && reader.open() && other.open());
    addAll(writer, { item(1, "ARROZ", 1, 10.0) });
    writer.rec.CODE = reader.rec.CODE = other.rec.CODE = 1;
    ASSERT_TRUE(writer.get("ByCode"));
    {
        Transaction tx({ &writer, &reader });
        writer.rec.AMOUNT = 11.0;
        ASSERT_TRUE(writer.put());
        ASSERT_TRUE(reader.get("ByCode"));
        EXPECT_EQ(reader.rec.AMOUNT, 11.0);
        tx.rollback();
    }
    ASSERT_TRUE(other.get("ByCode"));
    other.rec.AMOUNT = 77.0;
    ASSERT_TRUE(other.put());

    reader.rec.AMOUNT = 99.0;
    EXPECT_EQ(reader.put().code, ErrorCode::ChangedByOther);
    EXPECT_EQ(stored(1).rec.AMOUNT, 77.0);
    ASSERT_TRUE(reader.get("ByCode")); // read again, it writes
    reader.rec.AMOUNT = 99.0;
    EXPECT_TRUE(reader.put());
}

// A step that fails inside a larger action is undone alone; the action goes on and commits. What the
// step's handle took is gone from it and its position is not given to the action's next record.
TEST_F(Rollbacks, AStepRolledBackInsideAnActionThatCommitsLeavesNothingBehind)
{
    File<Item> a, b;
    ASSERT_TRUE(a.open() && b.open());
    Transaction action({ &a });
    ASSERT_TRUE(action.started());
    std::int64_t undone = 0;
    {
        Transaction step({ &b });
        ASSERT_TRUE(step.started());
        b.rec = item(2, "DESHECHO", 1);
        ASSERT_TRUE(b.add());
        undone = b.currentRecord();
    }
    a.rec = item(3, "AJENO", 1);
    ASSERT_TRUE(a.add());
    EXPECT_NE(a.currentRecord(), undone);
    b.rec = item(4, "MIO", 1);
    EXPECT_EQ(b.put().code, ErrorCode::KeyNotFound);
    ASSERT_TRUE(action.commit());
    EXPECT_EQ(stored(3).rec.NAME, "AJENO");
    EXPECT_EQ(a.records(), 1);
}

// A write the store refuses inside a transaction (a repeated key) fails alone, on either store: the
// transaction reads and writes on, and commits everything else it did.
TEST_F(Rollbacks, AWriteRefusedInsideATransactionLeavesTheRestToCommit)
{
    enum class Refused { Add, Put };
    int n = 0;
    for (const Refused refused : { Refused::Add, Refused::Put }) {
        SCOPED_TRACE(refused == Refused::Add ? "an add refused" : "a put refused");
        freshStore(++n);
        File<Item> f;
        ASSERT_TRUE(f.open());
        Transaction tx({ &f });
        ASSERT_TRUE(tx.started());
        f.rec = item(1, "ARROZ", 1);
        ASSERT_TRUE(f.add());
        f.rec = item(2, "AZUCAR", 1);
        ASSERT_TRUE(f.add());
        if (refused == Refused::Add)
            f.rec = item(1, "OTRO", 1);
        else
            f.rec.CODE = 1; // the record just added, given the first one's code
        EXPECT_EQ((refused == Refused::Add ? f.add() : f.put()).code, ErrorCode::DuplicateKey);

        EXPECT_EQ(stored(2).rec.NAME, "AZUCAR");
        f.rec = item(3, "SAL", 1);
        ASSERT_TRUE(f.add());
        ASSERT_TRUE(tx.commit());
        EXPECT_EQ(f.records(), 3);
        EXPECT_EQ(stored(1).rec.NAME, "ARROZ");
        EXPECT_EQ(stored(3).rec.NAME, "SAL");
    }
}

// The last handle of a store closed while a transaction over it is still open: the transaction keeps
// the store until it ends, whichever way it ends.
TEST_F(Rollbacks, ATransactionOutlivingItsLastHandleEndsSoundly)
{
    enum class End { Commit, Rollback, LeftToItself };
    struct Case {
        const char* name;
        End end;
        std::int64_t records;
    };
    const Case cases[] = {
        { "commit", End::Commit, 1 },
        { "rollback", End::Rollback, 0 },
        { "left to roll back on its own", End::LeftToItself, 0 },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshStore(++n);
        auto handle = std::make_unique<File<Item>>();
        ASSERT_TRUE(handle->open());
        {
            Transaction tx({ handle.get() });
            ASSERT_TRUE(tx.started());
            handle->rec = item(1, "ARROZ", 1);
            ASSERT_TRUE(handle->add());
            handle.reset();
            if (c.end == End::Commit)
                EXPECT_TRUE(tx.commit());
            else if (c.end == End::Rollback)
                tx.rollback();
        }
        File<Item> check;
        ASSERT_TRUE(check.open());
        EXPECT_EQ(check.records(), c.records);
    }
}

} // namespace
} // namespace vlm::test
