#include "dictionary/document_numbering.h"
#include "dictionary/file_names.h"
#include "dictionary/records/document.h"
#include "engine_fixture.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace vlm::test {
namespace {

class Numbering : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Gd_File_Red_Document = "Document.tps";
        File<Document> doc;
        ASSERT_TRUE(doc.open());
        doc.rec.DOCCOD = "BV";
        doc.rec.SERIE = 1;
        doc.rec.NUMERO = 120;
        ASSERT_TRUE(doc.add());
    }
    void TearDown() override
    {
        Gd_File_Red_Document = "";
        EngineTest::TearDown();
    }
    static Long number(std::string_view type, Long serie, Long mode)
    {
        const DocumentNumber n = CORRELATIVO_DOCUMENTO(type, serie, mode);
        EXPECT_TRUE(n.status) << n.status.message;
        return n.number;
    }
    static std::int64_t documentRecords()
    {
        File<Document> doc;
        EXPECT_TRUE(doc.open());
        return doc.records();
    }
};

TEST_F(Numbering, PeekLeavesTheCounterAndTakeMovesItOn)
{
    struct Step {
        const char* type;
        Long serie;
        Long mode;
        Long expected;
    };
    const Step steps[] = {
        { "BV", 1, PeekNumber, 120 }, { "BV", 1, PeekNumber, 120 }, { "BV", 1, TakeNumber, 120 },
        { "BV", 1, PeekNumber, 121 }, { "BVX", 1, TakeNumber, 121 }, // looked up by its first two characters
        { "bv", 1, PeekNumber, 122 }, { "BV", 2, PeekNumber, 0 }, // no such series
        { "BV", 2, TakeNumber, 0 }, { "FA", 1, TakeNumber, 0 }, { "BV", 1, 2, 0 }, // no such mode
    };
    for (const auto& s : steps)
        EXPECT_EQ(number(s.type, s.serie, s.mode), s.expected) << s.type << " " << s.serie << " mode " << s.mode;
    EXPECT_EQ(documentRecords(), 1); // a missing series is never created
}

// Document types entered out of order, with series missing between them and a type that is a prefix of
// another: each take reads and moves only its own type and series, in whatever case the type is asked.
TEST_F(Numbering, EachTypeAndSeriesKeepsItsOwnCounterWhateverOrderTheyWereEnteredIn)
{
    {
        File<Document> doc;
        ASSERT_TRUE(doc.open());
        struct Row {
            const char* type;
            Long serie;
            Long number;
        };
        for (const Row& r : { Row { "FA", 3, 500 }, Row { "BV", 7, 900 }, Row { "B", 1, 40 }, Row { "BV", 2, 77 },
                 Row { "AB", 1, 5 } }) {
            doc.clear();
            doc.rec.DOCCOD = r.type;
            doc.rec.SERIE = r.serie;
            doc.rec.NUMERO = r.number;
            ASSERT_TRUE(doc.add()) << r.type << r.serie;
        }
    }
    struct Step {
        const char* type;
        Long serie;
        Long mode;
        Long expected;
    };
    const Step steps[] = {
        { "BV", 2, TakeNumber, 77 },
        { "bv", 2, TakeNumber, 78 },
        { "BV", 1, PeekNumber, 120 },
        { "BV", 7, TakeNumber, 900 },
        { "BV", 3, TakeNumber, 0 }, // between two series that exist
        { "BV", 8, TakeNumber, 0 }, // past the last one
        { "FA", 1, TakeNumber, 0 }, // the type has another series only
        { "fa", 3, TakeNumber, 500 },
        { "B", 1, TakeNumber, 40 }, // not the counter of BV
        { "A", 1, PeekNumber, 0 }, // not the counter of AB
        { "AB", 1, PeekNumber, 5 },
    };
    for (const auto& s : steps)
        EXPECT_EQ(number(s.type, s.serie, s.mode), s.expected) << s.type << " " << s.serie << " mode " << s.mode;

    const std::pair<std::pair<const char*, Long>, Long> counters[] = { { { "BV", 1 }, 120 }, { { "BV", 2 }, 79 },
        { { "BV", 7 }, 901 }, { { "FA", 3 }, 501 }, { { "B", 1 }, 41 }, { { "AB", 1 }, 5 } };
    for (const auto& [key, expected] : counters)
        EXPECT_EQ(number(key.first, key.second, PeekNumber), expected) << key.first << " " << key.second;
    EXPECT_EQ(documentRecords(), 6);
}

TEST_F(Numbering, ATakeWhileTheCallerKeepsTheFileOpenStillWorks)
{
    File<Document> form; // a header form holds the document types open while it prints
    ASSERT_TRUE(form.open());
    EXPECT_EQ(number("BV", 1, TakeNumber), 120);
    EXPECT_EQ(number("BV", 1, PeekNumber), 121);
}

TEST_F(Numbering, ATakeThatCannotGetTheFileFailsAfterABoundedWaitWithoutANumber)
{
    numberingPatience() = std::chrono::milliseconds(30);
    File<Document> holder;
    ASSERT_TRUE(holder.open(OpenMode::Exclusive));
    const DocumentNumber n = CORRELATIVO_DOCUMENTO("BV", 1, TakeNumber);
    EXPECT_FALSE(n.status);
    EXPECT_EQ(n.number, 0);
    holder.close();
    numberingPatience() = std::chrono::milliseconds(10'000);
    EXPECT_EQ(number("BV", 1, PeekNumber), 120);
}

TEST_F(Numbering, FourProcessesTakingAThousandNumbersEachGetEveryNumberOnce)
{
    constexpr int Processes = 4;
    constexpr int Takes = 1000;
    std::vector<pid_t> children;
    for (int p = 0; p < Processes; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::ofstream out(folder() / ("taken-" + std::to_string(p)));
            int failures = 0;
            for (int i = 0; i < Takes; ++i) {
                const DocumentNumber n = CORRELATIVO_DOCUMENTO("BV", 1, TakeNumber);
                if (n.status)
                    out << n.number << '\n';
                else
                    ++failures;
            }
            out.flush();
            _exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<Long> taken;
    for (int p = 0; p < Processes; ++p) {
        std::ifstream in(folder() / ("taken-" + std::to_string(p)));
        for (Long n; in >> n;)
            taken.push_back(n);
    }
    std::sort(taken.begin(), taken.end());
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(Processes * Takes));
    for (std::size_t i = 0; i < taken.size(); ++i)
        ASSERT_EQ(taken[i], 120 + static_cast<Long>(i)) << "a number was repeated or skipped";
    EXPECT_EQ(number("BV", 1, PeekNumber), 120 + Processes * Takes);
}

} // namespace
} // namespace vlm::test
