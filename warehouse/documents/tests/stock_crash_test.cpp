/*
 * Kills a writing process again and again and checks what it leaves in the store. Each test body
 * serves two processes: in the child crashChild() gives a value and the body goes into a loop that
 * never returns, while the parent prepares a store and hands its folder to runCrashRounds with the
 * checks to make. One test covers documents and balances under random stock steps, the other the
 * dates of lines and the mark that says they have been looked over.
 */
#include "dictionary/records/detmov.h"
#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/tests/support/crash_harness.h"
#include "warehouse/documents/tests/support/random_stock_writer.h"
#include "warehouse/documents/tests/support/stock_invariants.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/documents/typed_write.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace vlm::test {
namespace {

constexpr StdDate CrashFirstDay = toStdDate(2024, 1, 1);
constexpr int CrashDays = 20;

// The child: random stock steps, now and then a rebuild, until it is killed.
[[noreturn]] void writeUntilKilled(const CrashChild& child)
{
    // Works on the folder named by the parent; a store of its own would leave the parent checking
    // one that nobody had written to.
    StockTestStore store(child.store);
    warehouse::StockFiles files;
    files.codes = testCodes();
    File<CCtaCte> ccc;
    for (Status s : { files.open(), ccc.open() })
        if (!s)
            child.giveUp("the store does not open: " + s.message);
    child.ready();
    // The steps are drawn from the seed the parent handed over, and dated within the window of
    // days set above.
    RandomStockWriter writer(child.seed, CrashFirstDay, CrashDays);
    for (;;)
        writer.step(files, ccc);
}

TEST(StockCrash, DocumentsBalancesAndTheStoreSurviveAKillAtAnyMoment)
{
    // Must come before the parent's set-up: the child would otherwise prepare a store of its own
    // and start rounds instead of writing.
    if (auto child = crashChild())
        writeUntilKilled(*child);

    StockTestStore store;
    store.addWarehouses();
    CrashRounds rounds;
    rounds.checks.push_back([] { return stockInvariantProblems(testCodes()); });
    const auto problems = runCrashRounds(store.folder(), rounds);
    std::string all;
    for (const auto& p : problems)
        all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// Shared by both processes: the parent creates movements 1 to 30 and the child draws its numbers
// from the same range, so changing one side alone would make the child look for headers that do
// not exist.
constexpr Long TypedHeaders = 30;
constexpr Long LinesPerTypedHeader = 4;

// The child: a header re-dated as the repair forms write it, then the look over every line's date, again
// and again until it is killed.
[[noreturn]] void typeAndDateLinesUntilKilled(const CrashChild& child)
{
    StockTestStore store(child.store);
    File<CabMov> cab;
    if (Status s = cab.open(); !s)
        child.giveUp("the headers do not open: " + s.message);
    child.ready();
    std::mt19937_64 random(child.seed);
    for (;;) {
        cab.rec.NROMOV = static_cast<Long>(1 + random() % TypedHeaders);
        if (cab.get("CabMov01")) {
            // Taken before the date changes, so that RIUPDATE is given the header as it stood.
            const LinkSnapshot snapshot = RISNAP(cab);
            // The remainder runs from 0 to 19, so dates fall between January 1 and January 20,
            // 2024.
            cab.rec.FECHA = CrashFirstDay + static_cast<StdDate>(random() % CrashDays);
            (void)warehouse::writeAsTyped(cab, [&] { return RIUPDATE(cab, snapshot); });
        }
        (void)warehouse::dateLinesOfOlderVersions();
    }
}

// The lines whose date is neither blank nor their header's, told.
std::vector<std::string> linesApartFromTheirHeaders()
{
    // A store that cannot be opened comes back as a problem in the list, because an empty list
    // means that no line is apart.
    std::vector<std::string> apart;
    File<DetMov> det;
    if (Status s = det.open(); !s)
        return { "the lines do not open: " + s.message };
    det.set();
    while (det.next()) {
        const CabMov header = storedHeader(det.rec.NROMOV);
        // A blank date is let through: it marks a line not dated yet, not one that contradicts its
        // header.
        if (det.rec.FECHA != 0 && det.rec.FECHA != header.FECHA)
            apart.push_back("line of movement " + std::to_string(det.rec.NROMOV) + " dated "
                + std::to_string(det.rec.FECHA) + ", its header " + std::to_string(header.FECHA));
    }
    return apart;
}

// A station killed while it re-dates a header as typed or looks over every line's date never leaves the
// folder marked with a line apart from its header's date, and the next look ends and marks it.
TEST(StockCrash, AKilledLookOverTheLinesDatesLeavesNoMarkedFolderWithALineApart)
{
    if (auto child = crashChild())
        typeAndDateLinesUntilKilled(*child);

    StockTestStore store;
    store.addWarehouses();
    {
        // The inner block lets go of the parent's files before the rounds begin.
        warehouse::StockFiles files;
        ASSERT_TRUE(files.open());
        for (Long nromov = 1; nromov <= TypedHeaders; ++nromov) {
            addHeader(
                files, header(nromov, CrashFirstDay, "INGRESO", codes::Compra, warehouses::Costing, "NI", nromov));
            for (Long article = 1; article <= LinesPerTypedHeader; ++article) {
                files.det.rec = line(storedHeader(nromov), article, 1, 1);
                files.det.rec.NROMOV = nromov;
                // Lines are added straight to the file with their header's date, so the store
                // starts with none apart and whatever is found later came from the child.
                files.det.rec.FECHA = CrashFirstDay;
                ASSERT_TRUE(files.det.add());
            }
        }
    }
    CrashRounds rounds;
    // Reads the mark and the lines as the kill left them, and only then runs the next look. The
    // other order would date the lines first and hide a folder wrongly marked.
    rounds.nextRun = [] {
        std::vector<std::string> problems = readOnceTheStoreIsQuiet([] {
            std::vector<std::string> found;
            bool dated = false;
            if (Status s = warehouse::linesOfOlderVersionsDated(dated); !s)
                found.push_back("the mark cannot be read: " + s.message);
            // Without the mark, lines apart are allowed here, since the look that would put them
            // right has not finished.
            if (dated)
                for (const std::string& apart : linesApartFromTheirHeaders())
                    found.push_back("marked with a " + apart);
            return found;
        });
        if (Status s = warehouse::dateLinesOfOlderVersions(); !s)
            problems.push_back("the next look failed: " + s.message);
        return problems;
    };
    // After a completed look the rule is stricter: no line may be apart, and the mark must be
    // there. A mark that cannot be read counts as missing.
    rounds.checks.push_back([] {
        std::vector<std::string> problems = linesApartFromTheirHeaders();
        bool dated = false;
        if (!warehouse::linesOfOlderVersionsDated(dated) || !dated)
            problems.push_back("the next look left the folder unmarked");
        return problems;
    });
    EXPECT_EQ(runCrashRounds(store.folder(), rounds), std::vector<std::string> {});
}

} // namespace
} // namespace vlm::test
