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
