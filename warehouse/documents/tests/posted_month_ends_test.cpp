#include "dictionary/engine/transaction.h"
#include "dictionary/tests/other_station.h"
#include "stock_fixture.h"
#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/tests/support/stock_invariants.h"

#include <cctype>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace vlm::test {
namespace {

using namespace codes;
using warehouses::Costing;
using warehouses::NotCosting;

constexpr StdDate Day1 = StockFixture::Day1; // March 1, 2024
constexpr Long Article = StockFixture::Article;
constexpr StdDate Cutoff = Day1 + 200;

// Every kept month end of the store, figure by figure.
using MonthEndRow = std::tuple<Long, Long, Long, Long, Real, Real, Real, Real, Real>;
std::vector<MonthEndRow> storedMonthEnds()
{
    std::vector<MonthEndRow> rows;
    File<KrdexMes> krm;
    EXPECT_TRUE(krm.open());
    krm.set("KrdexM01");
    while (krm.next()) {
        const KrdexMes& r = krm.rec;
        rows.emplace_back(r.ALMCOD, r.ARTCOD, r.MES, r.LINEAS, r.TOTING, r.TOTSAL, r.SALACT, r.COSPRO, r.TOTVAL);
    }
    return rows;
}

std::vector<Long> keptMonthsOf(Long warehouse, Long article)
{
    std::vector<Long> months;
    for (const auto& [almcod, artcod, month, lines, toting, totsal, salact, cospro, totval] : storedMonthEnds())
        if (almcod == warehouse && artcod == article)
            months.push_back(month);
    return months;
}

void forgetMonthEnds(const std::function<bool(const KrdexMes&)>& which)
{
    File<KrdexMes> krm;
    ASSERT_TRUE(krm.open());
    krm.set();
    while (krm.next())
        if (which(krm.rec)) {
            ASSERT_TRUE(krm.remove());
        }
}

// What the storage engine does to the article's month ends in the costing warehouse when a write outside
// the postings touches them: those from `month` on taken away, the pair's gap row in their place.
void takeAwayMonthEndsFrom(Long month)
{
    forgetMonthEnds(
        [month](const KrdexMes& r) { return r.ALMCOD == Costing && r.ARTCOD == Article && r.MES >= month; });
    File<KrdexMes> krm;
    ASSERT_TRUE(krm.open());
    krm.clear();
    krm.rec.ALMCOD = Costing;
    krm.rec.ARTCOD = Article;
    krm.rec.MES = KrdexMesGap;
    ASSERT_TRUE(krm.add());
}

void rebuild()
{
    const auto rebuilt = warehouse::rebuildBalances(Cutoff, testCodes());
    ASSERT_TRUE(rebuilt.done()) << rebuilt.failure;
}

// Purchases of the article into the costing warehouse on the first of March, April and May and an issue
// on the first of June, the balances rebuilt (the eves of February to May and the ends of March to June
// kept) and the store's lines
// marked dated, as a firm stands after a rebuild once its cards have run: what follows is posted day by
// day, each line after every movement of its pair.
class PostedMonthEnds : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        march = add(document("INGRESO", Compra, Costing, 1), 10, 50);
        add(document("INGRESO", Compra, Costing, 32), 10, 70);
        add(document("INGRESO", Compra, Costing, 62), 10, 90);
        june = add(document("SALIDA", Otra, Costing, 93), 5, 0);
        files.close();
        rebuild();
        ASSERT_TRUE(warehouse::dateLinesOfOlderVersions());
        ASSERT_TRUE(files.open());
        ASSERT_EQ(keptMonthsOf(Costing, Article), (std::vector<Long> { 202402, 202403, 202404, 202405, 202406 }));
    }

public:
    // A July issue of `quantity` of the article on `day` (1 is July 1).
    std::int64_t issueInJuly(int day, Real quantity, Long article = Article, Long warehouse = Costing)
    {
        return add(document("SALIDA", Otra, warehouse, 122 + day), quantity, 0, 1, article);
    }
    Long nromovOf(std::int64_t lineRecord)
    {
        EXPECT_TRUE(warehouse::reread(files.det, lineRecord));
        return files.det.rec.NROMOV;
    }

    std::int64_t march = 0, june = 0;
};

struct PostedCase {
    const char* name;
    void (*steps)(PostedMonthEnds&);
    std::vector<Long> kept; // the article's months kept in the costing warehouse after the steps
    bool asRebuilt; // every month end as a rebuild keeps them (their lines counted included)
};

const PostedCase postedCases[] = {
    { "the first line of July keeps the eve of July", [](PostedMonthEnds& f) { f.issueInJuly(5, 2); },
        { 202402, 202403, 202404, 202405, 202406, 202407 }, true },
    { "two more July lines keep it once",
        [](PostedMonthEnds& f) {
            f.issueInJuly(5, 2);
            f.issueInJuly(5, 0.5);
            f.issueInJuly(20, 1);
        },
        { 202402, 202403, 202404, 202405, 202406, 202407 }, true },
    { "July after a write outside the postings took away May's month ends on: both kept from April's",
        [](PostedMonthEnds& f) {
            takeAwayMonthEndsFrom(202405);
            f.issueInJuly(5, 2);
        },
        { 202402, 202403, 202404, 202405, 202406, 202407 }, true },
    { "a line in July after another July line, June's month ends on taken away between them",
        [](PostedMonthEnds& f) {
            f.issueInJuly(3, 1);
            takeAwayMonthEndsFrom(202406);
            f.issueInJuly(5, 2);
        },
        { 202402, 202403, 202404, 202405, 202406, 202407 }, true },
    { "a pair's first line, in another warehouse, keeps the eve before any line",
        [](PostedMonthEnds& f) {
            f.add(f.document("INGRESO", Compra, NotCosting, 125), 3, 12);
            f.issueInJuly(9, 1, Article, NotCosting);
        },
        { 202402, 202403, 202404, 202405, 202406 }, true },
    // The engine gives a line written its header's date, whatever was typed: the July line reads it.
    { "a June line written at a stale date is given its header's, and July keeps its eve",
        [](PostedMonthEnds& f) {
            onLineAt(
                f.june, [](DetMov& l) { l.FECHA = Day1 + 150; }, [](File<DetMov>& det) { return det.put(); });
            f.issueInJuly(5, 2);
        },
        { 202402, 202403, 202404, 202405, 202406, 202407 }, true },
    { "a June line written undated is given its header's date, and July keeps its eve",
        [](PostedMonthEnds& f) {
            onLineAt(
                f.june, [](DetMov& l) { l.FECHA = 0; }, [](File<DetMov>& det) { return det.put(); });
            f.issueInJuly(5, 2);
        },
        { 202402, 202403, 202404, 202405, 202406, 202407 }, true },
    // As an older version's store comes to this format: a month end is a sum of movements, kept again
    // from them at the pair's next posting without waiting for a rebuild.
    { "a store with no month end at all keeps the pair's from its movements at its next posting",
        [](PostedMonthEnds& f) {
            forgetMonthEnds([](const KrdexMes&) { return true; });
            f.issueInJuly(5, 2);
        },
        { 202402, 202403, 202404, 202405, 202406, 202407 }, true },
    { "many of the article's lines since the last eve, an annulled guide's, are all read and the eve kept",
        [](PostedMonthEnds& f) {
            // An annulled, printed guide of another warehouse with many lines of the article, all in June:
            // read by article and date on the way, counted by no balance.
            CabMov guide = f.headerOf(f.document("SALIDA", Otra, NotCosting, 100));
            guide.FLGANU = "SI";
            guide.IMPRESO = "SI";
            f.files.cab.rec = guide;
            ASSERT_TRUE(f.files.cab.put());
            Transaction tx({ &f.files.det });
            ASSERT_TRUE(tx.started());
            for (int i = 0; i < 300; ++i) {
                f.files.det.rec = line(guide, Article, 1, 0);
                warehouse::dateLine(f.files.det.rec, guide);
                ASSERT_TRUE(f.files.det.add());
            }
            ASSERT_TRUE(tx.commit());
            // The pair then reads its lines since May's end, as after a write outside the postings.
            takeAwayMonthEndsFrom(202406);
            f.issueInJuly(5, 2);
        },
        { 202402, 202403, 202404, 202405, 202406, 202407 }, true },
    { "the June issue removed after July's first line",
        [](PostedMonthEnds& f) {
            f.issueInJuly(5, 2);
            EXPECT_TRUE(f.remove(f.june).done());
        },
        { 202402, 202403, 202404, 202405, 202406, 202407 }, true },
    { "July's first line moved to August",
        [](PostedMonthEnds& f) {
            const Long issue = f.nromovOf(f.issueInJuly(5, 2));
            EXPECT_TRUE(f.changeHeader(issue, [](CabMov& h) { h.FECHA = toStdDate(2024, 8, 2); }).done());
        },
        { 202402, 202403, 202404, 202405, 202406, 202407, 202408 }, true },
};

class PostedMonthEndsTest : public PostedMonthEnds, public ::testing::WithParamInterface<PostedCase> { };

// Whatever a line posted after every movement of its pair keeps is what a replay of the movements gives
// (the store's invariants): the months kept, and where it could prove them, every eve and its count of
// lines as a rebuild of the whole store keeps them.
TEST_P(PostedMonthEndsTest, ALinePostedLastKeepsTheEvesARebuildKeeps)
{
    const PostedCase& c = GetParam();
    c.steps(*this);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(keptMonthsOf(Costing, Article), c.kept);
    for (const auto& p : stockInvariantProblems(testCodes()))
        ADD_FAILURE() << p;
    const auto posted = storedMonthEnds();
    files.close();
    rebuild();
    ASSERT_TRUE(files.open());
    EXPECT_EQ(posted == storedMonthEnds(), c.asRebuilt);
}

INSTANTIATE_TEST_SUITE_P(Postings, PostedMonthEndsTest, ::testing::ValuesIn(postedCases),
    [](const ::testing::TestParamInfo<PostedCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Two stations post July lines of one pair at the same time: this one inside a transaction not yet
// committed when the other, in a thread or a process of its own, starts its posting. The other waits for
// this one's transaction (one writer at a time in a folder, on either store) and posts on from what it
// wrote: both lines stand, the balance is their replay, and the eve of July is kept once, as a rebuild
// keeps it, with no collision on its key.
TEST(PostedMonthEndsOfTwoStations, TwoStationsPostingOnePairAtOnceKeepItsEveOnce)
{
    using Kind = OtherStation::Kind;
    for (const Kind kind : { Kind::OwnThread, Kind::OwnProcess }) {
        SCOPED_TRACE(kindName(kind));
        StockTestStore store;
        constexpr Long ours = 10, theirs = 11;
        OtherStation other(kind, [] {
            warehouse::StockFiles own;
            own.codes = testCodes();
            return own.open() && warehouse::addLine(own, line(storedHeader(theirs), Article, 1.5, 0)).done();
        });
        store.addWarehouses();
        warehouse::StockFiles files;
        files.codes = testCodes();
        ASSERT_TRUE(files.open());
        Long nromov = 0;
        for (const StdDate date : { Day1, Day1 + 31, Day1 + 62 }) {
            ++nromov;
            addHeader(files, header(nromov, date, "INGRESO", Compra, Costing, "NI", nromov));
            ASSERT_TRUE(warehouse::addLine(files, line(storedHeader(nromov), Article, 10, 6)).done());
        }
        files.close();
        rebuild();
        ASSERT_TRUE(warehouse::dateLinesOfOlderVersions());
        ASSERT_TRUE(files.open());
        addHeader(files, header(ours, toStdDate(2024, 7, 2), "SALIDA", Otra, Costing, "NI", ours));
        addHeader(files, header(theirs, toStdDate(2024, 7, 3), "SALIDA", Otra, Costing, "NI", theirs));

        bool theyPosted = false;
        {
            Transaction tx({ &files.cab, &files.det, &files.kre });
            ASSERT_TRUE(tx.started());
            ASSERT_TRUE(warehouse::addLine(files, line(storedHeader(ours), Article, 2, 0)).done());
            std::thread station([&] { theyPosted = other.act(); });
            // Time for the other station to start its posting and wait for this one.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ASSERT_TRUE(tx.commit());
            station.join();
        }
        EXPECT_TRUE(theyPosted);
        EXPECT_EQ(warehouse::linesOf(files.det, theirs).size(), 1u);
        EXPECT_DOUBLE_EQ(balanceOf(files, Costing, Article).SALACT, 26.5);
        EXPECT_EQ(
            keptMonthsOf(Costing, Article), (std::vector<Long> { 202402, 202403, 202404, 202405, 202406, 202407 }));
        for (const auto& p : stockInvariantProblems(testCodes()))
            ADD_FAILURE() << p;
        const auto posted = storedMonthEnds();
        files.close();
        rebuild();
        EXPECT_EQ(storedMonthEnds(), posted);
    }
}

} // namespace
} // namespace vlm::test
