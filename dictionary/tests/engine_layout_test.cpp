// A typed record is read from a row in one pass over its layout (where each field lies and how it is
// held), and a field is taken out of the buffer by its place: every kind of field must come out as the
// record's own members and its field-by-field operations give it.
#include "dictionary/engine/record_ops.h"
#include "engine_fixture.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace vlm::test {

// One field of each kind a record holds, the texts at their full width.
#define VLM_TEST_SAMPLE_FIELDS(X)                                                                                      \
    X(CODE, Long, "")                                                                                                  \
    X(FLAG, Byte, "")                                                                                                  \
    X(NAME, String<12>, "")                                                                                            \
    X(DAY, Date, "")                                                                                                   \
    X(AMOUNT, Real, "")                                                                                                \
    X(TAG, String<3>, "")                                                                                              \
    X(Notes, Memo, "")
VLM_RECORD(Sample, VLM_TEST_SAMPLE_FIELDS)

inline constexpr KeyDef Sample_keys[] = {
    key("ByCode", Primary | Opt, asc(Sample::F::CODE)),
    key("ByTagAndName", Dup, asc(Sample::F::TAG), asc(Sample::F::NAME)),
};
inline constexpr FileDecl Sample_file { "Sample", "SMP", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "Sample.tps", nullptr, Sample::fieldDefs, Sample_keys };

} // namespace vlm::test

namespace vlm {
VLM_FILE_OF(test::Sample, test::Sample_file)
} // namespace vlm

namespace vlm::test {
namespace {

Sample sample(
    Long code, Byte flag, std::string_view name, StdDate day, Real amount, std::string_view tag, std::string_view notes)
{
    Sample s;
    s.CODE = code;
    s.FLAG = flag;
    s.NAME = name;
    s.DAY = day;
    s.AMOUNT = amount;
    s.TAG = tag;
    s.Notes = notes;
    return s;
}

// Every field as the record's field-by-field read gives it.
std::vector<FieldValue> fieldsOf(const Sample& record)
{
    std::vector<FieldValue> out;
    for (int i = 0; i < static_cast<int>(std::size(Sample::fieldDefs)); ++i)
        out.push_back(recordOps<Sample>().get(&record, i));
    return out;
}

class Layouts : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(file.open());
        for (const Sample& s : stored) {
            file.rec = s;
            const Status status = file.add();
            ASSERT_TRUE(status.isOk()) << status.message;
        }
    }

    // What the buffer held before each read: every field other than what a read brings.
    static Sample stale() { return sample(-9, 7, "VIEJO", 1, 1.25, "zz", "nota vieja"); }

    const std::vector<Sample> stored {
        sample(-2147483647, 255, "ÑANDÚ AÑEJOS", 20241231, -1234567.891, "Ñañ", std::string(1000, 'n')),
        sample(3, 0, "", 0, 0.0, "", ""),
        sample(7, 1, "ab", -1, -0.0, "x", "Ñ"),
    };
    File<Sample> file;
};

// Each way of reading a record: whole by its key, by a scan, by its position, and by a list's scan
// that reads only the code and the name (every other field then blank, whatever the buffer held).
TEST_F(Layouts, EachReadOfARecordGivesItsFieldsAsStoredAndBlanksWhatItLeavesOut)
{
    struct Case {
        const char* way;
        std::function<bool(File<Sample>&, const Sample&, int index)> read;
        bool inPart;
    };
    const std::vector<Case> cases {
        { "by its key",
            [](File<Sample>& f, const Sample& s, int) {
                f.rec.CODE = s.CODE;
                return f.get("ByCode").isOk();
            },
            false },
        { "by a scan",
            [](File<Sample>& f, const Sample&, int index) {
                f.set("ByCode");
                bool found = true;
                for (int i = 0; i <= index && found; ++i)
                    found = f.next().isOk();
                return found;
            },
            false },
        { "by its position",
            [](File<Sample>& f, const Sample& s, int) {
                f.rec.CODE = s.CODE;
                if (!f.get("ByCode"))
                    return false;
                const Position place = f.position();
                f.rec = stale();
                return f.get(place).isOk();
            },
            false },
        { "by a list's scan of two fields",
            [](File<Sample>& f, const Sample&, int index) {
                f.readOnly({ static_cast<int>(Sample::F::CODE), static_cast<int>(Sample::F::NAME) });
                f.set("ByCode");
                f.joinScan();
                bool found = true;
                for (int i = 0; i <= index && found; ++i) {
                    f.rec = stale();
                    found = f.next().isOk();
                }
                return found;
            },
            true },
    };
    const std::vector<Sample>& ordered = stored; // in the key's order
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            SCOPED_TRACE(std::string(c.way) + ", record " + std::to_string(ordered[i].CODE));
            file.rec = stale();
            ASSERT_TRUE(c.read(file, ordered[i], static_cast<int>(i)));
            Sample expected = ordered[i];
            if (c.inPart) {
                const Sample read = expected;
                expected = Sample {};
                expected.CODE = read.CODE;
                expected.NAME = read.NAME;
            }
            EXPECT_EQ(fieldsOf(file.rec), fieldsOf(expected));
        }
        file.readOnly({});
    }
}

// A list's scan works out once how its rows fill the buffer; one handle going from one list's fields to
// another's (or to a whole read) and back, and two handles of the file reading different fields by
// turns, each read brings its own fields as stored and blanks the rest, whatever the buffer held.
TEST_F(Layouts, ScansOfOtherFieldsByTurnsEachReadTheirOwnFieldsAndBlankTheRest)
{
    using F = Sample::F;
    const auto f = [](F field) { return static_cast<int>(field); };
    // The fields a list reads; the order's key (CODE) is read with them. Empty: the record whole.
    const std::vector<std::vector<int>> turns {
        { f(F::CODE), f(F::NAME) },
        { f(F::DAY), f(F::AMOUNT), f(F::Notes) },
        {},
        { f(F::FLAG), f(F::TAG) },
        { f(F::NAME), f(F::Notes) },
        { f(F::CODE), f(F::NAME) },
    };
    const auto expectedOf = [](const Sample& stored, const std::vector<int>& fields) {
        if (fields.empty())
            return fieldsOf(stored);
        std::vector<FieldValue> expected = fieldsOf(Sample {});
        const std::vector<FieldValue> all = fieldsOf(stored);
        expected[0] = all[0];
        for (int field : fields)
            expected[static_cast<std::size_t>(field)] = all[static_cast<std::size_t>(field)];
        return expected;
    };
    const auto startList = [](File<Sample>& handle, const std::vector<int>& fields) {
        handle.readOnly(fields);
        handle.set("ByCode");
        handle.joinScan();
    };

    for (std::size_t t = 0; t < turns.size(); ++t) {
        SCOPED_TRACE("one handle, turn " + std::to_string(t));
        startList(file, turns[t]);
        for (const Sample& s : stored) {
            file.rec = stale();
            ASSERT_TRUE(file.next().isOk());
            EXPECT_EQ(fieldsOf(file.rec), expectedOf(s, turns[t]));
        }
    }

    File<Sample> other;
    ASSERT_TRUE(other.open());
    for (std::size_t t = 0; t + 1 < turns.size(); ++t) {
        SCOPED_TRACE("two handles, turns " + std::to_string(t) + " and " + std::to_string(t + 1));
        startList(file, turns[t]);
        startList(other, turns[t + 1]);
        for (const Sample& s : stored) {
            file.rec = stale();
            other.rec = stale();
            ASSERT_TRUE(file.next().isOk());
            ASSERT_TRUE(other.next().isOk());
            EXPECT_EQ(fieldsOf(file.rec), expectedOf(s, turns[t]));
            EXPECT_EQ(fieldsOf(other.rec), expectedOf(s, turns[t + 1]));
        }
    }
    file.readOnly({});
}

// A record's place in an order read into a position that held another's, longer or of other kinds,
// is the place read anew; with no record read it names none.
TEST_F(Layouts, APlaceReadIntoAHeldPositionIsThePlaceReadAnew)
{
    const Position held { 0, 99,
        { FieldValue { std::string(40, 'x') }, FieldValue { 2.5 }, FieldValue { std::int64_t { 5 } } } };
    const auto valuesOf = [](const Sample& s, std::string_view key) {
        if (key == "ByCode")
            return std::vector<FieldValue> { std::int64_t { s.CODE } };
        return std::vector<FieldValue> { s.TAG.str(), s.NAME.str() };
    };
    for (const std::string_view key : { "ByCode", "ByTagAndName" }) {
        SCOPED_TRACE(std::string(key));
        const int index = file.decl().keyIndex(key);
        File<Sample> unread;
        ASSERT_TRUE(unread.open());
        Position into = held;
        unread.readPositionIn(index, into);
        EXPECT_EQ(into.record, 0);
        EXPECT_TRUE(into.values.empty());

        file.set("ByCode");
        for (const Sample& s : stored) {
            SCOPED_TRACE("record " + std::to_string(s.CODE));
            ASSERT_TRUE(file.next().isOk());
            into = held;
            file.readPositionIn(index, into);
            EXPECT_EQ(into.key, index);
            EXPECT_EQ(into.record, file.currentRecord());
            EXPECT_NE(into.record, 0);
            EXPECT_EQ(into.values, valuesOf(s, key));
            EXPECT_EQ(into.values, file.positionIn(index).values);
        }
    }
}

// A field taken out of the buffer by its place, alone or into a value that held another kind or a
// longer text, is what the record's own field-by-field read gives.
TEST_F(Layouts, AFieldTakenByItsPlaceIsWhatTheRecordHolds)
{
    for (const Sample& s : stored) {
        file.rec = s;
        const std::vector<FieldValue> expected = fieldsOf(s);
        for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
            SCOPED_TRACE("field " + std::to_string(i) + " of record " + std::to_string(s.CODE));
            EXPECT_EQ(file.field(i), expected[static_cast<std::size_t>(i)]);
            for (FieldValue held :
                { FieldValue { std::string(40, 'x') }, FieldValue { std::int64_t { 5 } }, FieldValue { 2.5 } }) {
                file.readField(i, held);
                EXPECT_EQ(held, expected[static_cast<std::size_t>(i)]);
            }
        }
    }
}

} // namespace
} // namespace vlm::test
