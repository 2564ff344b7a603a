#include "dictionary/engine/month_end_guard.h"
#include "dictionary/engine/read_faults.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/estado.h"
#include "dictionary/records/krdexmes.h"
#include "dictionary/records/krdexres.h"
#include "engine_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace vlm::test {
namespace {

constexpr StdDate Feb10 = toStdDate(2024, 2, 10);
constexpr StdDate Apr20 = toStdDate(2024, 4, 20);

// Two movements with their lines, as plain records (no posting: this layer knows none): a purchase of
// February 10 in warehouse 1 with articles 7 and 8, and a sale of April 20 in warehouse 2 with article 7.
// Every pair keeps month ends for January to June; pairs (1, 7), (1, 8) and (2, 7) have balance records.
class MonthEndGuardTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }
    void TearDown() override
    {
        failingReadCountdown() = 0;
        EngineTest::TearDown();
    }

public:
    static void makeMovements()
    {
        {
            // As the postings write them, which give their pairs balance records.
            const PostingsKeepBalances postings;
            addHeader(1, Feb10, 1, "INGRESO");
            addLine(1, 7, "A");
            addLine(1, 8, "B");
            addHeader(2, Apr20, 2, "SALIDA");
            addLine(2, 7, "A");
        }
        File<KrdexMes> krm;
        File<KrdexRes> kre;
        ASSERT_TRUE(krm.open());
        ASSERT_TRUE(kre.open());
        for (const auto& [warehouse, article] : { std::pair { 1, 7 }, { 1, 8 }, { 2, 7 }, { 2, 8 } }) {
            for (Long month = 202401; month <= 202406; ++month) {
                krm.clear();
                krm.rec.ALMCOD = warehouse;
                krm.rec.ARTCOD = article;
                krm.rec.MES = month;
                krm.rec.SALACT = 1;
                ASSERT_TRUE(krm.add());
            }
            if (warehouse == 2 && article == 8)
                continue;
            kre.clear();
            kre.rec.ALMCOD = warehouse;
            kre.rec.ARTCOD = article;
            ASSERT_TRUE(kre.add());
        }
    }

    // A store of its own for case `n`, with the movements above.
    void freshMovements(int n)
    {
        freshStore(n);
        nameSharedFiles();
        makeMovements();
    }

    static void addHeader(Long nromov, StdDate date, Long warehouse, const char* kind)
    {
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        cab.rec.NROMOV = nromov;
        cab.rec.FECHA = date;
        cab.rec.NUMERO = nromov;
        cab.rec.ALMCOD = warehouse;
        cab.rec.TIPMOV = kind;
        cab.rec.MONCOD = "MN";
        ASSERT_TRUE(cab.add());
    }
    static void addLine(Long nromov, Long article, const char* line)
    {
        File<DetMov> det;
        ASSERT_TRUE(det.open());
        det.rec.NROMOV = nromov;
        det.rec.ARTCOD = article;
        det.rec.LINCOD = line;
        det.rec.CANTID = 3;
        det.rec.TOTAL = 7.5;
        ASSERT_TRUE(det.add());
    }

    // The month ends kept, as (warehouse, article) → months.
    static std::map<std::pair<Long, Long>, std::vector<Long>> monthEnds()
    {
        std::map<std::pair<Long, Long>, std::vector<Long>> kept;
        File<KrdexMes> krm;
        EXPECT_TRUE(krm.open());
        krm.set("KrdexM01");
        while (krm.next())
            kept[{ krm.rec.ALMCOD, krm.rec.ARTCOD }].push_back(krm.rec.MES);
        return kept;
    }
    static std::vector<StdDate> lineDates(Long nromov)
    {
        std::vector<StdDate> dates;
        File<DetMov> det;
        EXPECT_TRUE(det.open());
        det.rec.NROMOV = nromov;
        det.setAtPrefix("DetMov01", 1, PrefixEdge::Within);
        while (det.next())
            dates.push_back(det.rec.FECHA);
        return dates;
    }
    static std::set<std::string> marks()
    {
        std::set<std::string> found;
        File<Estado> est;
        EXPECT_TRUE(est.open());
        est.set("Estado01");
        while (est.next())
            found.insert(est.rec.MARCA.str());
        return found;
    }
    template <class Edit> static void onHeader(Long nromov, Edit edit)
    {
        File<CabMov> cab;
        ASSERT_TRUE(cab.open());
        cab.rec.NROMOV = nromov;
        ASSERT_TRUE(cab.get("CabMov01"));
        edit(cab);
    }
    template <class Edit> static void onLine(Long nromov, Long article, Edit edit)
    {
        File<DetMov> det;
        ASSERT_TRUE(det.open());
        det.rec.NROMOV = nromov;
        det.setAtPrefix("DetMov01", 1, PrefixEdge::Within);
        while (det.next())
            if (det.rec.ARTCOD == article)
                return edit(det);
        FAIL() << "no line of article " << article << " under " << nromov;
    }
};

const std::vector<Long> AllMonths { 202401, 202402, 202403, 202404, 202405, 202406 };
// A pair whose later month ends were taken away says so in its gap row.
const std::vector<Long> ThroughJanuary { 202401, KrdexMesGap };
const std::vector<Long> ThroughMarch { 202401, 202402, 202403, KrdexMesGap };

struct GuardCase {
    const char* what;
    std::function<void()> write;
    std::map<std::pair<Long, Long>, std::vector<Long>> kept; // every pair's months left
    std::vector<StdDate> purchaseLineDates; // the dates the purchase's lines carry after
    std::set<std::string> marks;
};

// Each plain write of a movement record, through the engine alone, takes away the month ends of the pairs
// it touches (as stored and as written) from the month of the earliest date it touches on, and no other,
// leaving each such pair's gap row;
// keeps every line on its header's date; and marks a warehouse where a pair without a balance record moved.
TEST_F(MonthEndGuardTest, APlainWriteTakesAwayTheMonthEndsOfThePairsItTouchesFromTheEarliestMonth)
{
    using Self = MonthEndGuardTest;
    const GuardCase cases[] = {
        { "a line's quantity",
            [] {
                onLine(1, 8, [](File<DetMov>& d) {
                    d.rec.CANTID = -2;
                    ASSERT_TRUE(d.put());
                });
            },
            { { { 1, 7 }, AllMonths }, { { 1, 8 }, ThroughJanuary }, { { 2, 7 }, AllMonths }, { { 2, 8 }, AllMonths } },
            { Feb10, Feb10 }, {} },
        { "a note of the header: nothing a walk reads",
            [] {
                onHeader(1, [](File<CabMov>& c) {
                    c.rec.LLEGADA = "PUERTA 2, ÑAÑA";
                    ASSERT_TRUE(c.put());
                });
            },
            { { { 1, 7 }, AllMonths }, { { 1, 8 }, AllMonths }, { { 2, 7 }, AllMonths }, { { 2, 8 }, AllMonths } },
            { Feb10, Feb10 }, {} },
        { "the header's number (a print taking its number)",
            [] {
                onHeader(1, [](File<CabMov>& c) {
                    c.rec.NUMERO = 9000;
                    ASSERT_TRUE(c.put());
                });
            },
            { { { 1, 7 }, ThroughJanuary }, { { 1, 8 }, ThroughJanuary }, { { 2, 7 }, AllMonths },
                { { 2, 8 }, AllMonths } },
            { Feb10, Feb10 }, {} },
        { "the header's date moved later: from the month it stood in, its lines taken along",
            [] {
                onHeader(1, [](File<CabMov>& c) {
                    c.rec.FECHA = Apr20;
                    ASSERT_TRUE(c.put());
                });
            },
            { { { 1, 7 }, ThroughJanuary }, { { 1, 8 }, ThroughJanuary }, { { 2, 7 }, AllMonths },
                { { 2, 8 }, AllMonths } },
            { Apr20, Apr20 }, {} },
        { "the header moved to warehouse 2, where article 8 has no balance: both warehouses' pairs, 2 marked",
            [] {
                onHeader(1, [](File<CabMov>& c) {
                    c.rec.ALMCOD = 2;
                    ASSERT_TRUE(c.put());
                });
            },
            { { { 1, 7 }, ThroughJanuary }, { { 1, 8 }, ThroughJanuary }, { { 2, 7 }, ThroughJanuary },
                { { 2, 8 }, ThroughJanuary } },
            { Feb10, Feb10 }, { "PARES SIN SALDO 2" } },
        { "the same inside the postings, which keep every pair's month ends and give it its balance: nothing",
            [] {
                const PostingsKeepBalances postings;
                onHeader(1, [](File<CabMov>& c) {
                    c.rec.ALMCOD = 2;
                    ASSERT_TRUE(c.put());
                });
            },
            { { { 1, 7 }, AllMonths }, { { 1, 8 }, AllMonths }, { { 2, 7 }, AllMonths }, { { 2, 8 }, AllMonths } },
            { Feb10, Feb10 }, {} },
        // One earliest date for every pair the write touches.
        { "a line moved under the April sale: both pairs from February",
            [] {
                onLine(1, 8, [](File<DetMov>& d) {
                    d.rec.NROMOV = 2;
                    ASSERT_TRUE(d.put());
                });
            },
            { { { 1, 7 }, AllMonths }, { { 1, 8 }, ThroughJanuary }, { { 2, 7 }, AllMonths },
                { { 2, 8 }, ThroughJanuary } },
            { Feb10 }, { "PARES SIN SALDO 2" } },
        { "a line typed with another date: given its header's, nothing a walk reads",
            [] {
                onLine(1, 7, [](File<DetMov>& d) {
                    d.rec.FECHA = Apr20 + 30;
                    ASSERT_TRUE(d.put());
                });
            },
            { { { 1, 7 }, AllMonths }, { { 1, 8 }, AllMonths }, { { 2, 7 }, AllMonths }, { { 2, 8 }, AllMonths } },
            { Feb10, Feb10 }, {} },
        { "a line added for an article warehouse 1 never moved: dated, warehouse 1 marked",
            [] { Self::addLine(1, 9, "C"); },
            { { { 1, 7 }, AllMonths }, { { 1, 8 }, AllMonths }, { { 2, 7 }, AllMonths }, { { 2, 8 }, AllMonths } },
            { Feb10, Feb10, Feb10 }, { "PARES SIN SALDO 1" } },
        { "a line's product line (the order of a header's lines)",
            [] {
                onLine(1, 7, [](File<DetMov>& d) {
                    d.rec.LINCOD = "ZZ";
                    ASSERT_TRUE(d.put());
                });
            },
            { { { 1, 7 }, ThroughJanuary }, { { 1, 8 }, AllMonths }, { { 2, 7 }, AllMonths }, { { 2, 8 }, AllMonths } },
            { Feb10, Feb10 }, {} },
        { "the header deleted: its lines no longer move",
            [] { onHeader(1, [](File<CabMov>& c) { ASSERT_TRUE(c.remove()); }); },
            { { { 1, 7 }, ThroughJanuary }, { { 1, 8 }, ThroughJanuary }, { { 2, 7 }, AllMonths },
                { { 2, 8 }, AllMonths } },
            { Feb10, Feb10 }, {} },
        { "the sale's currency, written in a transaction the writer rolls back: nothing taken",
            [] {
                File<CabMov> cab;
                ASSERT_TRUE(cab.open());
                Transaction tx({ &cab });
                ASSERT_TRUE(tx.started());
                cab.rec.NROMOV = 2;
                ASSERT_TRUE(cab.get("CabMov01"));
                cab.rec.MONCOD = "SO";
                ASSERT_TRUE(cab.put());
            },
            { { { 1, 7 }, AllMonths }, { { 1, 8 }, AllMonths }, { { 2, 7 }, AllMonths }, { { 2, 8 }, AllMonths } },
            { Feb10, Feb10 }, {} },
        { "the sale's currency: from April",
            [] {
                onHeader(2, [](File<CabMov>& c) {
                    c.rec.MONCOD = "SO";
                    ASSERT_TRUE(c.put());
                });
            },
            { { { 1, 7 }, AllMonths }, { { 1, 8 }, AllMonths }, { { 2, 7 }, ThroughMarch }, { { 2, 8 }, AllMonths } },
            { Feb10, Feb10 }, {} },
    };
    int n = 0;
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.what);
        freshMovements(++n);
        if (HasFatalFailure())
            return;
        c.write();
        EXPECT_EQ(monthEnds(), c.kept);
        EXPECT_EQ(lineDates(1), c.purchaseLineDates);
        EXPECT_EQ(marks(), c.marks);
    }
}

// The movements and what the guard keeps, as a walk reads them.
struct HeldByTheStore {
    std::map<std::pair<Long, Long>, std::vector<Long>> monthEnds;
    std::set<std::string> marks;
    // Each header's number, date, legal number, warehouse and currency.
    std::vector<std::tuple<Long, StdDate, Long, Long, std::string>> headers;
    // Each line's header, article, product line, quantity and date.
    std::vector<std::tuple<Long, Long, std::string, double, StdDate>> lines;
};

HeldByTheStore heldByTheStore()
{
    HeldByTheStore held { MonthEndGuardTest::monthEnds(), MonthEndGuardTest::marks(), {}, {} };
    File<CabMov> cab;
    EXPECT_TRUE(cab.open());
    cab.set("CabMov01");
    while (cab.next())
        held.headers.emplace_back(cab.rec.NROMOV, cab.rec.FECHA, cab.rec.NUMERO, cab.rec.ALMCOD, cab.rec.MONCOD.str());
    File<DetMov> det;
    EXPECT_TRUE(det.open());
    det.set("DetMov01");
    while (det.next())
        held.lines.emplace_back(det.rec.NROMOV, det.rec.ARTCOD, det.rec.LINCOD.str(), det.rec.CANTID, det.rec.FECHA);
    return held;
}

void expectHeldAsBefore(const HeldByTheStore& before)
{
    const HeldByTheStore now = heldByTheStore();
    EXPECT_EQ(now.monthEnds, before.monthEnds);
    EXPECT_EQ(now.marks, before.marks);
    EXPECT_EQ(now.headers, before.headers);
    EXPECT_EQ(now.lines, before.lines);
}

// Runs the engine's write of a case with a read failing in it; answers the write's status.
using WithAReadFailing = std::function<Status(const std::function<Status()>& write)>;

struct FailedReadCase {
    const char* what;
    std::function<Status(const WithAReadFailing&)> write;
};

// A read the guard makes that fails (a server gone, a lock, a damaged record) is no "not found": were it
// taken for no header or no lines, the write would go through and leave the month ends of the pairs it
// really touches. Each read of the write, failed in turn, stops the write with that failure and leaves
// the store as it was; the same write with no read failing takes month ends away.
TEST_F(MonthEndGuardTest, AReadThatFailsStopsTheWriteAndLeavesTheStoreAsItWas)
{
    const FailedReadCase cases[] = {
        { "a line's quantity",
            [](const WithAReadFailing& failing) {
                Status written;
                onLine(1, 8, [&](File<DetMov>& d) {
                    d.rec.CANTID = -2;
                    written = failing([&] { return d.put(); });
                });
                return written;
            } },
        { "a line moved under the April sale",
            [](const WithAReadFailing& failing) {
                Status written;
                onLine(1, 8, [&](File<DetMov>& d) {
                    d.rec.NROMOV = 2;
                    written = failing([&] { return d.put(); });
                });
                return written;
            } },
        { "a line added under the April sale for an article without a balance in warehouse 2",
            [](const WithAReadFailing& failing) {
                File<DetMov> det;
                EXPECT_TRUE(det.open());
                det.rec.NROMOV = 2;
                det.rec.ARTCOD = 8;
                det.rec.LINCOD = "C";
                det.rec.CANTID = 0;
                return failing([&] { return det.add(); });
            } },
        { "a line deleted",
            [](const WithAReadFailing& failing) {
                Status written;
                onLine(1, 7, [&](File<DetMov>& d) { written = failing([&] { return d.remove(); }); });
                return written;
            } },
        { "the header's date moved later, its lines taken along",
            [](const WithAReadFailing& failing) {
                Status written;
                onHeader(1, [&](File<CabMov>& c) {
                    c.rec.FECHA = Apr20;
                    written = failing([&] { return c.put(); });
                });
                return written;
            } },
        { "the header moved to warehouse 2, where article 8 has no balance",
            [](const WithAReadFailing& failing) {
                Status written;
                onHeader(1, [&](File<CabMov>& c) {
                    c.rec.ALMCOD = 2;
                    written = failing([&] { return c.put(); });
                });
                return written;
            } },
        { "the header deleted",
            [](const WithAReadFailing& failing) {
                Status written;
                onHeader(1, [&](File<CabMov>& c) { written = failing([&] { return c.remove(); }); });
                return written;
            } },
    };
    int n = 0;
    for (const FailedReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        freshMovements(++n);
        if (HasFatalFailure())
            return;
        const HeldByTheStore before = heldByTheStore();
        bool unhurt = false;
        for (int read = 1; read < 100; ++read) {
            SCOPED_TRACE("read " + std::to_string(read) + " failing");
            bool readFailed = false;
            const Status written = c.write([&](const std::function<Status()>& write) {
                failingReadCountdown() = read;
                const Status s = write();
                readFailed = failingReadCountdown() == 0;
                failingReadCountdown() = 0;
                return s;
            });
            unhurt = !readFailed;
            if (unhurt) {
                EXPECT_TRUE(written) << written.message;
                EXPECT_NE(monthEnds(), before.monthEnds);
                break;
            }
            EXPECT_EQ(written.code, ErrorCode::FileSystemError) << written.message;
            EXPECT_NE(written.message.find("No se pudo leer"), std::string::npos) << written.message;
            expectHeldAsBefore(before);
            if (written)
                break; // the store is no longer as it was
        }
        EXPECT_TRUE(unhurt) << "never written with no read failing";
    }
}

// A writer that knows how to keep month ends again sees what the guard took away while it wrote.
TEST_F(MonthEndGuardTest, AWatchSeesThePairsTakenAwayAndTheEarliestDate)
{
    makeMovements();
    const MonthEndsTakenAwayWatch watch;
    onHeader(2, [](File<CabMov>& c) {
        c.rec.FECHA = Feb10 - 5;
        ASSERT_TRUE(c.put());
    });
    onLine(1, 8, [](File<DetMov>& d) {
        d.rec.TOTAL = 1.25;
        ASSERT_TRUE(d.put());
    });
    EXPECT_EQ(watch.seen().pairs, (std::set<GuardedPair> { { 1, 8 }, { 2, 7 } }));
    EXPECT_EQ(watch.seen().from, Feb10 - 5);
}

} // namespace
} // namespace vlm::test
