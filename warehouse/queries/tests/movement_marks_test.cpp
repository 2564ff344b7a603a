#include "dictionary/records/articulo.h"
#include "dictionary/records/estado.h"
#include "dictionary/records/kardex.h"
#include "dictionary/tests/other_station.h"
#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/stock_actions.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/tests/support/stock_test_store.h"
#include "warehouse/documents/typed_write.h"
#include "warehouse/queries/count_sheet.h"
#include "warehouse/queries/movement_cards.h"

#include <gtest/gtest.h>
#include <map>

namespace vlm::test {
namespace {

constexpr StdDate March1 = toStdDate(2024, 3, 1);

// What the cards and sheets write into the shared files: the header's date on an article's lines and
// the moved flags, each once the run has its result, only where it differs, keeping what another
// station wrote meanwhile; and their standing against a rebuild of the balances.
class MovementMarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.addWarehouses();
        ASSERT_TRUE(files.open());
        for (const auto& [code, name] :
            { std::pair { 100, "AZÚCAR RUBIA DE CAÑA" }, std::pair { 200, "ÑANDÚ" }, std::pair { 300, "PIÑA" } }) {
            Articulo a;
            a.ARTCOD = code;
            a.LINCOD = "ABA";
            a.ARTNOM = name;
            add(a);
        }
    }

    template <class R> void add(const R& record)
    {
        File<R> file;
        ASSERT_TRUE(file.open());
        file.rec = record;
        ASSERT_TRUE(file.add());
    }

    // A stock movement of one line of `article`, its line left undated as an older version's forms left
    // it (written past this version's guard, which dates every line it writes).
    void movement(Long nromov, StdDate date, Long article, double quantity, Long almacen = warehouses::Costing)
    {
        addHeader(files, header(nromov, date, "INGRESO", codes::Compra, almacen, "NI", nromov));
        DetMov l = line(storedHeader(nromov), article, quantity, 1);
        l.NROMOV = nromov;
        File<DetMov> det;
        det.useStore(storeFor(det.decl()));
        ASSERT_TRUE(det.open());
        det.rec = l;
        ASSERT_TRUE(det.add());
    }

    static std::map<Long, std::string> flags()
    {
        std::map<Long, std::string> out;
        File<Articulo> art;
        EXPECT_TRUE(art.open());
        art.set();
        while (art.next())
            out[art.rec.ARTCOD] = art.rec.SEMOVIO.str();
        return out;
    }

    static std::int64_t lineRecord(Long nromov)
    {
        File<DetMov> det;
        EXPECT_TRUE(det.open());
        det.rec.NROMOV = nromov;
        det.setAtPrefix("DetMov01", 1, PrefixEdge::Within);
        EXPECT_TRUE(det.next());
        return det.currentRecord();
    }

    // A card run of `article` to its end: the marks written, the rows in `rows`.
    warehouse::MarksWritten cardRun(Long article, StdDate from, StdDate to, std::vector<Kardex>* rows = nullptr)
    {
        std::vector<warehouse::ArticleCard> cards;
        warehouse::RunMarks marks;
        EXPECT_TRUE(warehouse::articleMovements({ 0, from, to, testCodes() }, article, cards, marks));
        warehouse::MarksWritten written;
        File<Kardex> work;
        WorkFileRun run({ &work });
        EXPECT_TRUE(warehouse::finishRun(run, work, warehouse::cardRows(cards), marks, written));
        if (rows)
            *rows = warehouse::cardRows(cards);
        return written;
    }

    StockTestStore store;
    warehouse::StockFiles files;
};

TEST_F(MovementMarksTest, ALineFollowsItsHeaderToAnotherDateAndASecondRunWritesNothing)
{
    movement(1, March1, 100, 5);
    movement(2, March1 + 1, 100, 2);
    EXPECT_EQ(cardRun(100, March1, March1 + 30).lines, 2);
    EXPECT_EQ(storedLine(1, 100).FECHA, March1);
    EXPECT_EQ(cardRun(100, March1, March1 + 30).lines, 0);

    onHeaderOf(
        1, [](CabMov& h) { h.FECHA = March1 + 9; }, [](File<CabMov>& cab, const LinkSnapshot&) { return cab.put(); });
    std::vector<Kardex> rows;
    // The header's write took its line along (the storage engine keeps lines on their headers' dates).
    EXPECT_EQ(cardRun(100, March1, March1 + 30, &rows).lines, 0);
    EXPECT_EQ(storedLine(1, 100).FECHA, March1 + 9);
    EXPECT_EQ(storedLine(2, 100).FECHA, March1 + 1);
    // The card follows the headers' dates too: the moved purchase now comes second.
    ASSERT_EQ(rows.size(), std::size_t(4));
    EXPECT_EQ(rows[1].NROMOV, 2);
    EXPECT_EQ(rows[2].NROMOV, 1);
}

// The document actions write a line with its header's date, keep it through a change of the line, and
// take every line of a header to its new date in the same action; another header's lines stay.
TEST_F(MovementMarksTest, TheDocumentActionsDateEveryLineAndAHeaderTakesItsLinesToItsNewDate)
{
    for (const Long nromov : { 1, 2 })
        addHeader(files, header(nromov, March1, "INGRESO", codes::Compra, warehouses::Costing, "NI", nromov));
    for (const auto& [nromov, article] : { std::pair<Long, Long> { 1, 100 }, { 1, 200 }, { 2, 100 } }) {
        DetMov l = line(storedHeader(nromov), article, 5, 2);
        l.NROMOV = nromov;
        l.FECHA = March1 + 3; // what a caller left in the buffer is not the line's date
        ASSERT_TRUE(warehouse::addLine(files, l).done());
    }
    EXPECT_EQ(storedLine(1, 200).FECHA, March1);
    const auto changed = onLineAt(
        lineRecord(2), [](DetMov& l) { l.FECHA = 0; },
        [&](File<DetMov>& det) { return warehouse::changeLine(files, det); });
    ASSERT_TRUE(changed.done());
    EXPECT_EQ(storedLine(2, 100).FECHA, March1);

    const auto redated = onHeaderOf(
        1, [](CabMov& h) { h.FECHA = March1 + 9; },
        [&](File<CabMov>& cab, const LinkSnapshot& snapshot) { return warehouse::changeHeader(files, cab, snapshot); });
    ASSERT_TRUE(redated.done()) << redated.status.message;
    EXPECT_EQ(storedLine(1, 100).FECHA, March1 + 9);
    EXPECT_EQ(storedLine(1, 200).FECHA, March1 + 9);
    EXPECT_EQ(storedLine(2, 100).FECHA, March1);
    // A card of the re-dated article needs no date written.
    EXPECT_EQ(cardRun(100, March1, March1 + 30).lines, 0);
}

// An older version's store put right by two stations at once: between this station's finding of the
// lines whose date is stale and its writing, the other re-dates one of their headers through the document
// actions and makes the whole pass itself. Each line ends at its header's date as it stands, the new one
// included, and the store carries its mark once.
TEST_F(MovementMarksTest, TwoStationsPuttingAnOlderVersionsDatesRightAtOnceLeaveEachLineAtItsHeadersDate)
{
    movement(1, March1, 100, 5);
    movement(2, March1, 200, 5);
    for (const auto& [nromov, date] : { std::pair<Long, StdDate> { 1, March1 + 40 }, { 2, March1 - 3 } })
        putLineAsAnOlderVersion(lineRecord(nromov), [date](DetMov& l) { l.FECHA = date; });
    OtherStation other(OtherStation::Kind::OwnThread, [] {
        const bool redated = onHeaderOf(
            1, [](CabMov& h) { h.FECHA = March1 + 9; },
            [](File<CabMov>& cab, const LinkSnapshot& snapshot) {
                warehouse::StockFiles own;
                own.codes = testCodes();
                return own.open() && warehouse::changeHeader(own, cab, snapshot).done();
            });
        return redated && warehouse::dateLinesOfOlderVersions().isOk();
    });
    bool acted = false;
    PassProgress progress([&](std::string_view what, int, int total) {
        if (what == "FECHANDO LINEAS" && !acted) {
            acted = true;
            EXPECT_EQ(total, 2);
            EXPECT_TRUE(other.act());
        }
        return true;
    });
    ASSERT_TRUE(warehouse::dateLinesOfOlderVersions(&progress));
    EXPECT_TRUE(acted);
    EXPECT_EQ(storedLine(1, 100).FECHA, March1 + 9);
    EXPECT_EQ(storedLine(2, 200).FECHA, March1);
    File<Estado> est;
    ASSERT_TRUE(est.open());
    EXPECT_EQ(est.records(), 1);
    bool dated = false;
    ASSERT_TRUE(warehouse::linesOfOlderVersionsDated(dated));
    EXPECT_TRUE(dated);
}

// A pass stopped before it writes (the clerk's stop, or a station gone) leaves the folder unmarked, so
// the next run passes again and finishes it.
TEST_F(MovementMarksTest, AStoppedPassOverAnOlderVersionsDatesLeavesTheFolderUnmarkedUntilOneEnds)
{
    movement(1, March1, 100, 5);
    putLineAsAnOlderVersion(lineRecord(1), [](DetMov& l) { l.FECHA = March1 + 40; });
    PassProgress stopping([](std::string_view what, int, int) { return what != "FECHANDO LINEAS"; });
    ASSERT_TRUE(warehouse::dateLinesOfOlderVersions(&stopping));
    bool dated = true;
    ASSERT_TRUE(warehouse::linesOfOlderVersionsDated(dated));
    EXPECT_FALSE(dated);
    EXPECT_EQ(storedLine(1, 100).FECHA, March1 + 40);

    ASSERT_TRUE(warehouse::dateLinesOfOlderVersions());
    ASSERT_TRUE(warehouse::linesOfOlderVersionsDated(dated));
    EXPECT_TRUE(dated);
    EXPECT_EQ(storedLine(1, 100).FECHA, March1);
}

// A header re-dated as typed (the repair forms write so) by another station while this one's first pass
// runs, after the pass read its lines and before it marks the folder: the write took the header's line
// to its new date in its own transaction, so the pass, dating the line it found stale, marks the folder
// and the cards find the other line at its new date.
TEST_F(MovementMarksTest, AHeaderTypedByAnotherStationDuringAPassTakesItsLineAlongAndTheFolderIsMarked)
{
    movement(1, March1, 100, 5);
    movement(2, March1, 200, 5);
    for (const auto& [nromov, date] : { std::pair<Long, StdDate> { 1, March1 + 40 }, { 2, March1 } })
        putLineAsAnOlderVersion(lineRecord(nromov), [date](DetMov& l) { l.FECHA = date; });
    OtherStation other(OtherStation::Kind::OwnThread, [] {
        return onHeaderOf(
            2, [](CabMov& h) { h.FECHA = March1 + 9; },
            [](File<CabMov>& cab, const LinkSnapshot& snapshot) {
                return warehouse::writeAsTyped(cab, [&] { return RIUPDATE(cab, snapshot); });
            })
            .done();
    });
    int found = -1;
    PassProgress progress([&](std::string_view what, int, int total) {
        if (what == "FECHANDO LINEAS" && found < 0) {
            found = total;
            EXPECT_TRUE(other.act());
        }
        return true;
    });
    ASSERT_TRUE(warehouse::dateLinesOfOlderVersions(&progress));
    EXPECT_EQ(found, 1);
    EXPECT_EQ(storedLine(1, 100).FECHA, March1);
    EXPECT_EQ(storedLine(2, 200).FECHA, March1 + 9);
    bool dated = false;
    ASSERT_TRUE(warehouse::linesOfOlderVersionsDated(dated));
    EXPECT_TRUE(dated);
}

// A store this version makes is dated from its first day: with no movement line yet it is marked at
// once, so its first kardex opens at month ends without waiting for a card run. A store with a line,
// which an older version may have left undated or at a stale date, waits for its pass.
TEST_F(MovementMarksTest, AStoreWithNoLineYetIsMarkedDatedAtOnce)
{
    for (const bool withALine : { false, true }) {
        SCOPED_TRACE(withALine ? "a store with a line" : "a new store");
        if (withALine) {
            ASSERT_TRUE(warehouse::dateLinesOfOlderVersions()); // marked; the mark then taken away
            movement(1, March1, 100, 5);
            putLineAsAnOlderVersion(lineRecord(1), [](DetMov& l) { l.FECHA = March1 + 40; });
            File<Estado> est;
            ASSERT_TRUE(est.open());
            ASSERT_TRUE(warehouse::countTypedWrite(est));
        }
        ASSERT_TRUE(warehouse::markNewStoreDated());
        bool dated = withALine;
        ASSERT_TRUE(warehouse::linesOfOlderVersionsDated(dated));
        EXPECT_EQ(dated, !withALine);
    }
}

// A header written as typed with another date takes its lines to that date in the same write, a blank
// line too, so the folder keeps its mark; one that fails leaves header and lines as they were. The header
// typed again as it stands leaves everything as it is.
TEST_F(MovementMarksTest, AHeaderWrittenAsTypedTakesItsLinesToItsDateAndKeepsTheMark)
{
    movement(1, March1, 100, 5);
    putLineAsAnOlderVersion(lineRecord(1), [](DetMov& l) { l.FECHA = March1; });
    movement(2, March1, 200, 5);
    const struct {
        const char* what;
        Long nromov;
        StdDate typed;
        bool fails;
    } cases[] = { { "a failed write", 1, March1 + 9, true }, { "a write", 1, March1 + 9, false },
        { "the header as it stands", 1, March1 + 9, false }, { "over a blank line", 2, March1 + 9, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StdDate before = storedHeader(c.nromov).FECHA;
        const StdDate lineBefore = storedLine(c.nromov, c.nromov * 100).FECHA;
        ASSERT_TRUE(warehouse::dateLinesOfOlderVersions());
        const IntegrityResult written = onHeaderOf(
            c.nromov, [&c](CabMov& h) { h.FECHA = c.typed; },
            [&c](File<CabMov>& cab, const LinkSnapshot&) {
                return warehouse::writeAsTyped(cab, [&] {
                    const Status put = cab.put();
                    return c.fails ? IntegrityResult { IntegrityOutcome::Failed, 14, {}, put } : IntegrityResult {};
                });
            });
        EXPECT_EQ(written.done(), !c.fails);
        EXPECT_EQ(storedHeader(c.nromov).FECHA, c.fails ? before : c.typed);
        EXPECT_EQ(storedLine(c.nromov, c.nromov * 100).FECHA, c.fails ? lineBefore : c.typed);
        bool dated = false;
        ASSERT_TRUE(warehouse::linesOfOlderVersionsDated(dated));
        EXPECT_TRUE(dated);
    }
}

TEST_F(MovementMarksTest, ALineAnotherStationChangesBeforeTheDatingIsWrittenKeepsThatChange)
{
    movement(1, March1, 100, 5);
    std::vector<warehouse::ArticleCard> cards;
    warehouse::RunMarks marks;
    ASSERT_TRUE(warehouse::articleMovements({ 0, March1, March1 + 30, testCodes() }, 100, cards, marks));
    ASSERT_EQ(marks.undated.size(), std::size_t(1));

    // Another station's line form rewrites the quantity between the run's reading and its writing.
    onLineAt(
        lineRecord(1), [](DetMov& l) { l.CANTID = 8; }, [](File<DetMov>& det) { return det.put(); });

    // That write dated the line already (every line written takes its header's date): nothing left to date.
    warehouse::MarksWritten written;
    ASSERT_TRUE(warehouse::writeRunMarks(marks, written));
    EXPECT_EQ(written.lines, 0);
    const DetMov stored = storedLine(1, 100);
    EXPECT_EQ(stored.FECHA, March1);
    EXPECT_EQ(stored.CANTID, 8);
}

// Another station's record editor moves the header's date between the run's reading and its writing:
// the line stays on the header's new date, which the run's read never saw.
TEST_F(MovementMarksTest, ALineWhoseHeaderAnotherStationReDatesBeforeTheDatingIsWrittenKeepsTheNewDate)
{
    movement(1, March1, 100, 5);
    std::vector<warehouse::ArticleCard> cards;
    warehouse::RunMarks marks;
    ASSERT_TRUE(warehouse::articleMovements({ 0, March1, March1 + 30, testCodes() }, 100, cards, marks));
    ASSERT_EQ(marks.undated.size(), std::size_t(1));

    ASSERT_TRUE(onHeaderOf(
        1, [](CabMov& h) { h.FECHA = March1 + 9; },
        [](File<CabMov>& cab, const LinkSnapshot&) {
            return warehouse::writeAsTyped(cab, [&] {
                const Status put = cab.put();
                return IntegrityResult { put ? IntegrityOutcome::Done : IntegrityOutcome::Failed, 0, {}, put };
            });
        }).done());

    warehouse::MarksWritten written;
    ASSERT_TRUE(warehouse::writeRunMarks(marks, written));
    EXPECT_EQ(written.lines, 0);
    EXPECT_EQ(storedLine(1, 100).FECHA, March1 + 9);
}

// Two daily runs over different ranges, their steps interleaved as two stations would: each prints the
// articles of its own range, and the flags end as the later one left them.
TEST_F(MovementMarksTest, InterleavedRunsEachPrintTheirOwnArticlesAndTheLaterOneLeavesTheFlags)
{
    {
        File<Articulo> art;
        ASSERT_TRUE(art.open());
        art.rec.ARTCOD = 300;
        ASSERT_TRUE(art.get("Articu06"));
        art.rec.SEMOVIO = "SI"; // marked by an earlier run, moved in neither range
        ASSERT_TRUE(art.put());
    }
    movement(1, March1 + 2, 100, 5);
    movement(2, March1 + 15, 200, 3, warehouses::NotCosting);

    std::vector<warehouse::ArticleCard> first, second;
    warehouse::RunMarks firstMarks, secondMarks;
    ASSERT_TRUE(warehouse::dailyMovements({ 0, March1, March1 + 9, testCodes() }, first, firstMarks));
    std::vector<warehouse::CountSheetRow> sheet;
    File<KrdexRes> kre;
    ASSERT_TRUE(warehouse::holdBalances(kre));
    ASSERT_TRUE(
        warehouse::dailyCountSheet(kre, { 0, March1 + 10, March1 + 20, testCodes() }, false, sheet, secondMarks));

    warehouse::MarksWritten written;
    ASSERT_TRUE(warehouse::writeRunMarks(firstMarks, written));
    EXPECT_EQ(written.flags, 2); // 100 marked, 300 cleared
    ASSERT_TRUE(warehouse::writeRunMarks(secondMarks, written));
    EXPECT_EQ(written.flags, 2); // 200 marked, 100 cleared

    ASSERT_EQ(first.size(), std::size_t(1));
    EXPECT_EQ(first[0].article, 100);
    ASSERT_EQ(sheet.size(), std::size_t(1));
    EXPECT_EQ(sheet[0].article, 200);
    const std::map<Long, std::string> expected { { 100, "NO" }, { 200, "SI" }, { 300, "NO" } };
    EXPECT_EQ(flags(), expected);

    ASSERT_TRUE(warehouse::writeRunMarks(secondMarks, written));
    EXPECT_EQ(written.flags, 0);
}

TEST_F(MovementMarksTest, ARunAndARebuildOfTheBalancesKeepOutOfEachOther)
{
    movement(1, March1, 100, 5);
    files.close(); // the document windows are done
    {
        File<KrdexRes> rebuilding;
        ASSERT_TRUE(rebuilding.open(OpenMode::Exclusive));
        File<KrdexRes> kre;
        const Status refused = warehouse::holdBalances(kre);
        EXPECT_FALSE(refused);
        EXPECT_EQ(refused.message, warehouse::BalancesBeingRebuilt);
    }
    File<KrdexRes> kre;
    ASSERT_TRUE(warehouse::holdBalances(kre));
    const warehouse::RebuildOutcome outcome = warehouse::rebuildBalances(March1 + 40, testCodes());
    EXPECT_EQ(outcome.failure, warehouse::BalancesInUse);
}

} // namespace
} // namespace vlm::test
