#include "dictionary/all_files.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/precios.h"
#include "dictionary/rounding.h"
#include "dictionary/shared_lookups.h"
#include "dictionary/tests/engine_fixture.h"
#include "dictionary/tests/other_station.h"
#include "dictionary/tests/other_station_writing.h"
#include "dictionary/tests/support/refusal_wait.h"
#include "shell/app/tools/balance_rebuild.h"
#include "shell/app/tools/document_tools.h"
#include "shell/app/tools/line_update.h"
#include "shell/app/tools/plain_number.h"
#include "shell/app/tools/price_update.h"

#include <cmath>
#include <condition_variable>
#include <functional>
#include <gmock/gmock.h>
#include <limits>
#include <mutex>
#include <thread>

namespace vlm::test {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using tools::PassReport;

// Runs a tool while another station holds the store for writing.
template <class Pass> PassReport whileAnotherStationWrites(Pass pass, std::function<bool()> alsoWrites = {})
{
    OtherStationWriting other(std::move(alsoWrites));
    EXPECT_TRUE(other.holdsTheStore()) << "the other station could not take the store";
    return pass();
}

// What a tool showed on its progress line, one entry a step.
struct ShownSteps {
    std::vector<std::string> lines;
    auto recorder()
    {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

class ToolsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }

    template <class R> static void add(File<R>& file, const R& record)
    {
        file.rec = record;
        const Status s = file.add();
        ASSERT_TRUE(s.isOk()) << s.message;
    }

    template <class R> static std::vector<R> all(File<R>& file)
    {
        std::vector<R> out;
        file.set();
        while (file.next())
            out.push_back(file.rec);
        return out;
    }

    template <class R> static void open(File<R>& file)
    {
        const Status s = file.open();
        ASSERT_TRUE(s.isOk()) << s.message;
    }
};

// ---- The movement tools ----

CabMov header(Long number, Long date, Long legalNumber, const char* printed)
{
    CabMov cab;
    cab.NROMOV = number;
    cab.FECHA = date;
    cab.NUMERO = legalNumber;
    cab.DOCCOD = "FA";
    cab.IMPRESO = printed;
    cab.TOTAL = 100;
    return cab;
}

DetMov line(Long movement, const char* lineCode, Long article, Real quantity = 1)
{
    DetMov det;
    det.NROMOV = movement;
    det.LINCOD = lineCode;
    det.ARTCOD = article;
    det.CANTID = quantity;
    return det;
}

class MovementTools : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        open(cab);
        open(det);
        add(cab, header(9, 100, 1, "NO"));
        add(cab, header(10, 101, 2, "SI"));
        add(cab, header(11, 101, 3, "NO"));
        add(cab, header(12, 102, 4, "SI"));
        add(cab, header(13, 103, 5, "NO"));
        add(det, line(9, "Z99", 1));
        add(det, line(10, "A01", 7));
        add(det, line(10, "Z99", 3));
        add(det, line(11, "A01", 1));
        add(det, line(13, "B02", 2));
        add(det, line(13, "A01", 4));
    }

    std::vector<Long> headerNumbers()
    {
        std::vector<Long> out;
        for (const CabMov& c : all(cab))
            out.push_back(c.NROMOV);
        return out;
    }
    std::vector<std::pair<Long, Long>> lines()
    {
        std::vector<std::pair<Long, Long>> out;
        for (const DetMov& d : all(det))
            out.emplace_back(d.NROMOV, d.ARTCOD);
        return out;
    }
    std::map<Long, std::string> printed()
    {
        std::map<Long, std::string> out;
        for (const CabMov& c : all(cab))
            out[c.NROMOV] = c.IMPRESO.str();
        return out;
    }

    File<CabMov> cab;
    File<DetMov> det;
};

TEST_F(MovementTools, DeletingTakesEachNumberedMovementWithItsLinesAndNothingElse)
{
    File<CCtaCte> ccc;
    open(ccc);
    CCtaCte account;
    account.NROMOV = 10;
    account.DEUDA = 100;
    add(ccc, account);

    // A zero, a number typed twice, a number without a movement, a movement without lines.
    const Long typed[] = { 10, 0, 12, 10, 99 };
    const PassReport report = tools::deleteMovements(cab, det, typed);

    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.written, 2);
    EXPECT_EQ(headerNumbers(), (std::vector<Long> { 9, 11, 13 }));
    EXPECT_EQ(lines(), (std::vector<std::pair<Long, Long>> { { 9, 1 }, { 11, 1 }, { 13, 2 }, { 13, 4 } }));
    EXPECT_EQ(ccc.records(), 1) << "the account made from the movement stays";
}

TEST_F(MovementTools, AllNumbersZeroChangesNothing)
{
    const Long typed[] = { 0, 0, -4, 0, 0 };
    const PassReport report = tools::deleteMovements(cab, det, typed);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.read, 0);
    EXPECT_EQ(headerNumbers(), (std::vector<Long> { 9, 10, 11, 12, 13 }));
    EXPECT_EQ(lines().size(), 6u);
}

TEST_F(MovementTools, AMovementThatCannotBeDeletedStaysWholeAndIsReported)
{
    const Long typed[] = { 10, 13, 0, 0, 0 };
    const PassReport report = whileAnotherStationWrites([&] { return tools::deleteMovements(cab, det, typed); });
    ASSERT_EQ(report.notDone.size(), 2u);
    EXPECT_THAT(report.notDone[0], HasSubstr("MOVIMIENTO 10: no se borró"));
    EXPECT_THAT(report.notDone[1], HasSubstr("MOVIMIENTO 13: no se borró"));
    EXPECT_EQ(report.written, 0);
    EXPECT_EQ(headerNumbers(), (std::vector<Long> { 9, 10, 11, 12, 13 }));
    EXPECT_EQ(lines().size(), 6u);
}

TEST_F(MovementTools, ClosingMarksEveryMovementOfTheRangePrinted)
{
    const PassReport report = tools::closeDocuments(cab, 101, 102);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.read, 3) << "an already closed movement is written again";
    EXPECT_EQ(printed(),
        (std::map<Long, std::string> { { 9, "NO" }, { 10, "SI" }, { 11, "SI" }, { 12, "SI" }, { 13, "NO" } }));
}

// Stopped by the user after it has marked some of the range, the pass takes those marks back too: a
// range is closed whole or not at all.
TEST_F(MovementTools, ClosingStoppedPartWayClosesNoneOfTheRange)
{
    const auto before = printed();
    std::vector<std::string> told;
    PassProgress progress([&told](std::string_view what, int, int) {
        told.emplace_back(what);
        return told.size() < 3;
    });
    const PassReport report = tools::closeDocuments(cab, 100, 103, &progress);
    EXPECT_EQ(told, (std::vector<std::string> { "MOVIMIENTO 9", "MOVIMIENTO 10", "MOVIMIENTO 11" }));
    EXPECT_EQ(report.written, 0);
    ASSERT_EQ(report.notDone.size(), 1u);
    EXPECT_THAT(report.notDone[0], HasSubstr("DETENIDO"));
    EXPECT_EQ(printed(), before);
    // and the file is free for the next pass
    EXPECT_TRUE(tools::closeDocuments(cab, 100, 103).complete());
    EXPECT_EQ(printed().at(9), "SI");
}

// Stopped at the second typed movement, a pass over typed numbers takes back what it did to the
// first: the movements, their lines and their marks are as before, and the next pass does them all.
TEST_F(MovementTools, APassOverTypedNumbersStoppedPartWayChangesNone)
{
    using Pass = std::function<PassReport(PassProgress*)>;
    const Long typed[] = { 10, 0, 12, 0, 0 };
    const std::pair<const char*, Pass> passes[] = {
        { "enable", [&](PassProgress* p) { return tools::reopenDocuments(cab, typed, p); } },
        { "delete", [&](PassProgress* p) { return tools::deleteMovements(cab, det, typed, p); } },
    };
    for (const auto& [name, pass] : passes) {
        const auto headers = printed();
        const auto linesBefore = lines();
        std::vector<std::string> told;
        PassProgress progress([&told](std::string_view what, int, int) {
            told.emplace_back(what);
            return told.size() < 2;
        });
        const PassReport report = pass(&progress);
        EXPECT_EQ(told, (std::vector<std::string> { "MOVIMIENTO 10", "MOVIMIENTO 12" })) << name;
        EXPECT_EQ(report.written, 0) << name;
        ASSERT_EQ(report.notDone.size(), 1u) << name;
        EXPECT_THAT(report.notDone[0], HasSubstr("DETENIDO")) << name;
        EXPECT_EQ(printed(), headers) << name;
        EXPECT_EQ(lines(), linesBefore) << name;
        const PassReport again = pass(nullptr);
        EXPECT_TRUE(again.complete()) << name;
        EXPECT_EQ(again.written, 2) << name;
    }
    EXPECT_EQ(headerNumbers(), (std::vector<Long> { 9, 11, 13 }));
}

TEST_F(MovementTools, ClosingARangeThatEndsBeforeItStartsChangesNothing)
{
    const auto before = printed();
    const PassReport report = tools::closeDocuments(cab, 103, 100);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.read, 0);
    EXPECT_EQ(printed(), before);
}

TEST_F(MovementTools, ClosingThatCannotWriteSaysSoAndChangesNothing)
{
    const auto before = printed();
    const PassReport report = whileAnotherStationWrites([&] { return tools::closeDocuments(cab, 100, 103); });
    ASSERT_EQ(report.notDone.size(), 1u);
    EXPECT_THAT(report.notDone[0], HasSubstr("No se cerró ningún documento"));
    EXPECT_EQ(printed(), before);
}

// Another station writes a movement of the range while the closing is under way, just after the pass
// has read it (or one it has already closed). The closing holds what it marks until it commits: on a
// local store the other station is refused while the pass holds the store, and the movement is closed as
// it stood; on a server its write to a movement not yet marked goes through, the pass's mark is then
// refused (89), and the movement is left open and named, while a movement already marked stays held and
// the other station is refused. A write of what a walk of the movements reads (an annulment, a deletion)
// takes the month ends away in a transaction of its own, which waits for the pass on a server too.
// Every other movement of the range is closed once.
TEST_F(MovementTools, AMovementChangedByAnotherStationMidwayIsClosedAsItStoodOrLeftAndNamed)
{
    const auto restore = [this] {
        while (cab.set(), cab.next())
            ASSERT_TRUE(cab.remove());
        for (const CabMov& h : { header(9, 100, 1, "NO"), header(10, 101, 2, "SI"), header(11, 101, 3, "NO"),
                 header(12, 102, 4, "SI"), header(13, 103, 5, "NO") })
            add(cab, h);
    };
    const auto otherStationChanges = [](Long number, std::function<void(CabMov&)> change) {
        return [number, change] { return writeMovementRecord<CabMov>("CabMov01", number, change); };
    };
    struct Case {
        const char* what;
        Long changed;
        std::function<void(CabMov&)> change; // none: the movement is deleted
        Real total; // the changed movement's, when the other station wrote
        const char* annulled;
        bool walked; // the write changes what a walk of the movements reads
    };
    const auto annul = [](CabMov& h) { h.FLGANU = "SI"; };
    const auto changeAmount = [](CabMov& h) { h.TOTAL = 250; };
    const Case cases[] = {
        { "annulled", 11, annul, 100, "SI", true },
        { "its amount changed", 11, changeAmount, 250, "", false },
        { "deleted", 11, nullptr, 0, "", true },
        { "its amount changed after it was closed", 9, changeAmount, 250, "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restore();
        const bool closedBefore = c.changed == 9;
        const bool getsIn = onServer() && !closedBefore && !c.walked;
        OtherStation other(OtherStation::Kind::OwnThread, otherStationChanges(c.changed, c.change));
        bool otherWrote = false;
        PassProgress progress([&](std::string_view what, int, int) {
            if (what == "MOVIMIENTO 11") {
                RefusalWait wait(!getsIn);
                otherWrote = other.act();
            }
            return true;
        });
        const PassReport report = tools::closeDocuments(cab, 100, 103, &progress);
        EXPECT_EQ(otherWrote, getsIn) << "the other station's write";

        std::map<Long, std::string> expected { { 9, "SI" }, { 10, "SI" }, { 11, "SI" }, { 12, "SI" }, { 13, "SI" } };
        if (otherWrote) {
            ASSERT_EQ(report.notDone.size(), 1u);
            EXPECT_THAT(report.notDone[0], HasSubstr("MOVIMIENTO 11: no se cerró"));
            EXPECT_EQ(report.written, 4);
            if (c.change)
                expected[11] = "NO";
            else
                expected.erase(11);
        } else {
            EXPECT_TRUE(report.complete()) << report.notDone.front();
            EXPECT_EQ(report.written, 5);
        }
        EXPECT_EQ(printed(), expected);
        cab.clear();
        cab.rec.NROMOV = c.changed;
        if (otherWrote && !c.change)
            continue;
        ASSERT_TRUE(cab.get("CabMov01"));
        EXPECT_EQ(cab.rec.TOTAL, otherWrote ? c.total : 100);
        EXPECT_EQ(cab.rec.FLGANU.str(), otherWrote ? c.annulled : "");
    }
}

TEST_F(MovementTools, ReopeningMarksTheChosenMovementsNotPrinted)
{
    const Long typed[] = { 10, 0, 99, 12, 11 };
    const PassReport report = tools::reopenDocuments(cab, typed);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.written, 3);
    EXPECT_EQ(printed(),
        (std::map<Long, std::string> { { 9, "NO" }, { 10, "NO" }, { 11, "NO" }, { 12, "NO" }, { 13, "NO" } }));
    cab.clear();
    cab.rec.NROMOV = 10;
    ASSERT_TRUE(cab.get("CabMov01"));
    EXPECT_EQ(cab.rec.TOTAL, 100) << "only the printed mark changes";
}

// Movements as a working store holds them: entered in no key order, several on one day, stock
// documents without a legal number (0), an undated header, lines of neighbouring movements between each
// other's and several lines of one movement with the same line and article.
class UntidyMovements : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        open(cab);
        open(det);
        // clang-format off
        const CabMov headers[] = {
            header(30, 200, 5, "NO"), header(21, 199, 8, "NO"), header(25, 200, 0, "NO"),
            header(22, 205, 2, "NO"), header(28, 206, 1, "NO"), header(24, 203, 9, "SI"),
            header(26, 200, 3, "NO"), header(27, 205, 0, "NO"), header(20, 0, 0, "NO"),
        };
        // clang-format on
        for (CabMov h : headers) {
            h.TRACOD = h.NROMOV % 3; // sales, stock and purchase documents between each other
            add(cab, h);
        }
        add(det, line(26, "A01", 7));
        add(det, line(25, "A01", 7, 2));
        add(det, line(24, "A01", 7));
        add(det, line(25, "A01", 7, 3));
        add(det, line(25, "", 0)); // a line without line or article code
        add(det, line(26, "", 0));
        add(det, line(25, "B02", 1));
        add(det, line(25, "A01", 7, 4));
        add(det, line(40, "A01", 7)); // lines whose header is gone
    }

    std::vector<Long> closed()
    {
        std::vector<Long> out;
        cab.set("CabMov01");
        while (cab.next())
            if (cab.rec.IMPRESO == "SI")
                out.push_back(cab.rec.NROMOV);
        return out;
    }
    File<CabMov> cab;
    File<DetMov> det;
};

TEST_F(UntidyMovements, ClosingTakesEveryMovementOfTheRangeFromTheFirstDayToTheLastWhateverItsOrder)
{
    struct Case {
        StdDate from, to;
        std::vector<Long> closed; // 24 was closed before
    } const cases[] = {
        { 200, 205, { 22, 24, 25, 26, 27, 30 } }, // both edges inclusive, a header without number on each
        { 200, 200, { 24, 25, 26, 30 } }, // one day
        { 205, 200, { 24 } }, // the range typed backwards
        { 0, 199, { 20, 21, 24 } }, // an undated header lies on day 0
        { 0, 0, { 20, 24 } }, { 206, 999999, { 24, 28 } }, { 204, 204, { 24 } }, // a day without movements
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        tools::reopenDocuments(cab, std::vector<Long> { 20, 21, 22, 25, 26, 27, 28, 30 });
        const PassReport report = tools::closeDocuments(cab, c.from, c.to);
        EXPECT_TRUE(report.complete());
        EXPECT_EQ(closed(), c.closed);
        const int alreadyClosed = c.from <= 203 && 203 <= c.to ? 0 : 1;
        EXPECT_EQ(report.written, static_cast<int>(c.closed.size()) - alreadyClosed);
    }
    EXPECT_EQ(all(cab).size(), 9u) << "closing adds and removes nothing";
}

TEST_F(UntidyMovements, DeletingTakesAllLinesOfTheMovementAmongOthersAndNoLineOfAnother)
{
    struct Case {
        std::vector<Long> typed;
        std::vector<Long> headersLeft;
        std::vector<Long> linesLeft; // movement of each line left, in DetMov01 order
    } const cases[] = {
        { { 25 }, { 20, 21, 22, 24, 26, 27, 28, 30 }, { 24, 26, 26, 40 } },
        { { 26, 24 }, { 20, 21, 22, 27, 28, 30 }, { 40 } },
        { { 40, 30 }, { 20, 21, 22, 27, 28 }, { 40 } }, // lines without a header are not looked for
    };
    for (const Case& c : cases) {
        const PassReport report = tools::deleteMovements(cab, det, c.typed);
        EXPECT_TRUE(report.complete());
        std::vector<Long> headers;
        cab.set("CabMov01");
        while (cab.next())
            headers.push_back(cab.rec.NROMOV);
        EXPECT_EQ(headers, c.headersLeft);
        std::vector<Long> lines;
        det.set("DetMov01");
        while (det.next())
            lines.push_back(det.rec.NROMOV);
        EXPECT_EQ(lines, c.linesLeft);
    }
}

TEST_F(UntidyMovements, ManyRecordsWithOneKeyValueAreAllReached)
{
    // Thirty alike lines of one movement between thirty of the next one, and thirty headers of one
    // day with one legal number, entered between headers of the days around it.
    for (Long i = 0; i < 30; ++i) {
        add(det, line(27, "A01", 7));
        add(det, line(28, "A01", 7));
        add(cab, header(100 + i, 300, 0, "NO"));
        add(cab, header(200 + i, i % 2 == 0 ? 299 : 301, 0, "NO"));
    }
    const Long typed[] = { 27 };
    EXPECT_TRUE(tools::deleteMovements(cab, det, typed).complete());
    int left27 = 0, left28 = 0;
    for (const DetMov& d : all(det)) {
        left27 += d.NROMOV == 27;
        left28 += d.NROMOV == 28;
    }
    EXPECT_EQ(left27, 0);
    EXPECT_EQ(left28, 30);

    const PassReport report = tools::closeDocuments(cab, 300, 300);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.written, 30);
    for (const CabMov& c : all(cab))
        EXPECT_EQ(c.IMPRESO == "SI", c.FECHA == 300 || c.NROMOV == 24) << c.NROMOV;
}

// ---- Prices ----

TEST(PriceForCost, MarksTheCostUpByTheLinesMarginWithoutRoundingToCents)
{
    struct Case {
        double cost;
        std::optional<double> margin;
        std::optional<double> price;
    } const cases[] = {
        { 8.00, 20.0, 10.00 },
        { 8.00, std::nullopt, 8.00 }, // no line: the cost itself
        { 8.00, 0.0, 8.00 },
        { 10.00, 30.0, 14.2857142857143 }, // kept as a number text keeps it, not to the cent
        { 8.00, 150.0, std::nullopt }, // above 100 %: no price, never a negative one
        { 8.00, 100.0, std::nullopt }, // no price follows from the cost
        { 0.00, 100.0, std::nullopt },
        { 0.00, 20.0, 0.00 },
        { 8.00, 99.99, 80000.00 }, // margins near 100 %: the share is 0.01 %, not its binary noise
        { 10.00, 99.9, 10000.00 },
        { 10.00, 99.999, 1000000.00 },
        { 8.00, 99.99999, 80000000.00 },
        { 1.00, 33.33, 1.49992500374981 },
        { 0.805, 30.0, 1.15 },
        { -5.00, 20.0, -6.25 },
    };
    for (const Case& c : cases) {
        const auto price = tools::priceForCost(c.cost, c.margin);
        ASSERT_EQ(price.has_value(), c.price.has_value()) << c.cost << " " << c.margin.value_or(-1);
        if (price) {
            EXPECT_EQ(*price, *c.price) << c.cost << " " << c.margin.value_or(-1);
        }
    }
}

TEST(PlainNumber, WritesAtMostFifteenDigitsAndNoTrailingZeros)
{
    EXPECT_EQ(tools::plainNumber(10.0), "10");
    EXPECT_EQ(tools::plainNumber(9.5), "9.5");
    EXPECT_EQ(tools::plainNumber(-0.25), "-0.25");
    EXPECT_EQ(tools::plainNumber(100.0 / 3.3), "30.3030303030303");
    EXPECT_EQ(tools::plainNumber(-0.0), "0");
    EXPECT_EQ(tools::plainNumber(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(tools::throughNumberText(0.1 + 0.2), 0.3);
    EXPECT_EQ(tools::throughNumberText(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(tools::throughNumberText(-1.23456789012345e-300, 20), -1.234567890123e-300) << "cut to 13 digits to fit";
}

Linea productLine(const char* code)
{
    Linea l;
    l.LINCOD = code;
    l.LINNOM = std::string("LINEA ") + code;
    return l;
}

Precios price(const char* line, Long article, Long unit, Real amount, const char* currency = "MN")
{
    Precios pre;
    pre.LINCOD = line;
    pre.ARTCOD = article;
    pre.UNDCOD = unit;
    pre.ARTNOM = "ARTICULO " + std::to_string(article);
    pre.MONCOD = currency;
    pre.PRECIO = amount;
    return pre;
}

// The price list, the product lines with their margins and the supplier catalogue's purchases.
class PriceFiles : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        open(pre);
        open(lin);
        open(cat);
    }

    void addLine(const char* code, Real margin)
    {
        Linea l = productLine(code);
        l.PORUTI = margin;
        add(lin, l);
    }
    void addPurchase(Long provider, Long article, Long unit, Long date, Real soles)
    {
        Catalogo c;
        c.PROCOD = provider;
        c.ARTCOD = article;
        c.UNDCOD = unit;
        c.FECHA = date;
        c.PRESOL = soles;
        add(cat, c);
    }

    File<Precios> pre;
    File<Linea> lin;
    File<Catalogo> cat;
};

class PriceUpdate : public PriceFiles {
protected:
    void SetUp() override
    {
        PriceFiles::SetUp();
        addLine("A01", 20);
        addLine("B02", 0);
        addLine("C03", 100);
        addPurchase(5, 1, 1, 50, 7.00);
        addPurchase(6, 1, 1, 60, 8.00); // the latest purchase of article 1
        addPurchase(5, 2, 1, 50, 5.00);
        addPurchase(5, 4, 1, 50, 6.00);
        addPurchase(5, 6, 1, 50, 8.00);
        addPurchase(5, 7, 1, 50, 8.00);
        for (const Precios& row : rows)
            add(pre, row);
    }

    std::vector<Real> prices()
    {
        std::vector<Real> out;
        for (const Precios& row : all(pre))
            out.push_back(row.PRECIO);
        return out;
    }

    const std::vector<Precios> rows = {
        price("A01", 1, 1, 9.50), // cost 8.00 at 20 %: raised to 10.00
        price("A01", 1, 2, 3.00), // no purchase of this unit: stays
        price("A01", 6, 1, 12.00), // already above: stays
        price("B02", 2, 1, 4.00), // margin 0: the cost
        price("ZZZ", 2, 1, 1.00), // line missing: the cost
        price("C03", 3, 1, 7.00), // margin 100 without a purchase: stays, nothing to say
        price("C03", 4, 1, 2.00), // margin 100 with a purchase: stays, and said
        price("A01", 7, 1, 9.50, "ME"), // dollars compared with the soles figure
        price("A01", 8, 1, -1.00), // no purchase: a negative price comes up to 0
    };
};

TEST_F(PriceUpdate, WithoutUpdatingEveryRowIsRewrittenUnchanged)
{
    ShownSteps shown;
    const PassReport report = tools::updatePrices(pre, lin, cat, false, shown.recorder());
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.written, 9);
    EXPECT_EQ(prices(), (std::vector<Real> { 9.50, 3.00, 12.00, 4.00, 1.00, 7.00, 2.00, 9.50, -1.00 }));
    ASSERT_EQ(shown.lines.size(), 9u);
    EXPECT_EQ(shown.lines[0], "ARTICULO 1                               9.5");
}

TEST_F(PriceUpdate, UpdatingRaisesPricesToTheMarkedUpLastPurchaseAndNeverLowersThem)
{
    ShownSteps shown;
    const PassReport report = tools::updatePrices(pre, lin, cat, true, shown.recorder());

    EXPECT_EQ(prices(), (std::vector<Real> { 10.00, 3.00, 12.00, 5.00, 5.00, 7.00, 2.00, 10.00, 0.00 }));
    ASSERT_EQ(report.notDone.size(), 1u);
    EXPECT_THAT(report.notDone[0], HasSubstr("PRECIO 4 ARTICULO 4 UNIDAD 1"));
    EXPECT_THAT(report.notDone[0], HasSubstr("margen de 100 %"));
    ASSERT_EQ(shown.lines.size(), 18u);
    EXPECT_EQ(shown.lines[9], "ARTICULO 1                               10") << "the price after the step";
    for (const Precios& row : all(pre))
        EXPECT_TRUE(std::isfinite(row.PRECIO));
}

// Purchases entered out of date order and on one day from two providers, several price lists (units
// and currencies) of one article, costs and margins at their edges. Every expected price is worked out
// by hand.
class UntidyPriceUpdate : public PriceFiles {
protected:
    void SetUp() override
    {
        PriceFiles::SetUp();
        addLine("A01", 20);
        addLine("C30", 30);
        addLine("N99", 99.99);
        addLine("X00", 0);
        addPurchase(6, 1, 1, 60, 8.00); // the latest purchase, entered first
        addPurchase(5, 1, 1, 50, 7.00);
        addPurchase(7, 1, 2, 40, 80.00); // the box of the same article
        addPurchase(5, 2, 1, 70, 4.00);
        addPurchase(6, 2, 1, 70, 4.40); // same day: the last one read
        addPurchase(ExcludedPurchaseProvider, 3, 1, 90, 99.00);
        addPurchase(5, 3, 1, 80, 0.805);
        addPurchase(5, 4, 1, 10, -5.00); // a credit entered as a negative cost
        addPurchase(5, 5, 1, 10, 8.00);
        addPurchase(5, 6, 1, 10, 2.675);
        addPurchase(5, 7, 1, 10, 0.00);
    }
};

TEST_F(UntidyPriceUpdate, EachRowRisesToItsOwnUnitsLatestCostMarkedUpAndNothingElse)
{
    struct Case {
        Precios row;
        double after;
    } const cases[] = {
        // clang-format off
        { price("A01", 1, 1, 9.99), 10.00 },        // 8.00 (day 60, entered before day 50) / 0.80
        { price("A01", 1, 1, 9.99, "ME"), 10.00 },  // another list of the same unit: the same figure
        { price("A01", 1, 2, 99.99), 100.00 },      // the box: 80.00 / 0.80
        { price("A01", 1, 2, 100.01), 100.01 },     // a cent above: stays
        { price("X00", 2, 1, 4.39), 4.40 },         // two purchases on one day: the one entered last
        { price("C30", 3, 1, 1.14), 1.15 },         // 0.805 / 0.70, the excluded provider's later entry passed over
        { price("C30", 3, 2, 1.15), 1.15 },         // no purchase of this unit
        { price("A01", 4, 1, 0.00), 0.00 },         // a negative cost never lowers a price
        { price("A01", 4, 2, -7.00), 0.00 },        // no purchase of the unit: candidate 0 raises it to 0
        { price("N99", 5, 1, 1.00), 80000.00 },     // 8.00 / 0.0001: a margin near 100 %
        { price("X00", 6, 1, 2.67), 2.675 },        // the cost as it is: no rounding to the cent
        { price("X00", 6, 1, 2.68), 2.68 },
        { price("A01", 7, 1, 3.00), 3.00 },         // a purchase at 0 gives 0
        { price("a01", 1, 1, 9.00), 10.00 },        // a line code in small letters finds its line
        // clang-format on
    };
    // Several cases share a key of the list, so each runs over a list of its own row.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row.ARTCOD) + "-" + std::to_string(c.row.UNDCOD) + " " + c.row.LINCOD.str() + " "
            + c.row.MONCOD.str() + " " + tools::plainNumber(c.row.PRECIO));
        for (pre.set(); pre.next();)
            ASSERT_TRUE(pre.remove());
        add(pre, c.row);
        const PassReport report = tools::updatePrices(pre, lin, cat, true, {});
        EXPECT_TRUE(report.complete());
        const std::vector<Precios> rows = all(pre);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].PRECIO, c.after);
        EXPECT_EQ(rows[0].MONCOD, c.row.MONCOD);
    }
}

// ---- Lines ----

class LineUpdate : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        open(pre);
        open(art);
        open(lin);
        open(det);
        addLine("A01", "X1");
        addLine("B02", "Y2");
        addArticle(1, "B02", "CEMENTO"); // moved from A01 to B02
        addArticle(2, "A01", "FIERRO");
        addArticle(3, "Q09", "ARENA"); // names a line the line file lacks
        add(pre, row("A01", "X1", 1, 1, "CEMENTO VIEJO"));
        add(pre, row("A01", "X1", 9, 1, "BORRADO")); // its article was deleted
        add(pre, row("A01", "X1", 2, 1, "FIERRO 1/2"));
        add(pre, row("A01", "X1", 3, 1, "ARENA"));
        add(pre, row("A01", "X1", 1, 2, "CEMENTO BOLSA")); // B02 already has article 1 in unit 2
        add(pre, row("B02", "Y2", 1, 2, "CEMENTO BOLSA"));
        add(det, line(10, "A01", 1));
        add(det, line(11, "A01", 9));
        add(det, line(12, "A01", 2));
    }

    void addLine(const char* code, const char* second)
    {
        Linea l = productLine(code);
        l.LINCOD2 = second;
        add(lin, l);
    }
    void addArticle(Long code, const char* line, const char* name)
    {
        Articulo a;
        a.ARTCOD = code;
        a.LINCOD = line;
        a.ARTNOM = name;
        add(art, a);
    }
    static Precios row(const char* line, const char* second, Long article, Long unit, const char* name)
    {
        Precios p = price(line, article, unit, 1.00);
        p.LINCOD2 = second;
        p.ARTNOM = name;
        return p;
    }
    static std::string describe(const Precios& p)
    {
        return p.LINCOD.str() + "/" + p.LINCOD2.str() + " " + std::to_string(p.ARTCOD) + "-" + std::to_string(p.UNDCOD)
            + " " + p.ARTNOM.str();
    }

    File<Precios> pre;
    File<Articulo> art;
    File<Linea> lin;
    File<DetMov> det;
};

TEST_F(LineUpdate, PriceRowsAndMovementLinesFollowTheirArticlesLine)
{
    ShownSteps shown;
    const PassReport report = tools::updateLines(pre, art, lin, det, shown.recorder());

    std::vector<std::string> priceRows;
    for (const Precios& p : all(pre))
        priceRows.push_back(describe(p));
    EXPECT_EQ(priceRows,
        (std::vector<std::string> {
            "B02/Y2 1-1 CEMENTO",
            "A01/X1 9-1 BORRADO",
            "A01/X1 2-1 FIERRO",
            "Q09/ 3-1 ARENA",
            "A01/X1 1-2 CEMENTO BOLSA",
            "B02/Y2 1-2 CEMENTO",
        }));
    std::vector<std::string> movementLines;
    for (const DetMov& d : all(det))
        movementLines.push_back(std::to_string(d.NROMOV) + " " + d.LINCOD.str());
    EXPECT_EQ(movementLines, (std::vector<std::string> { "10 B02", "11 A01", "12 A01" }));

    ASSERT_EQ(report.notDone.size(), 1u) << ::testing::PrintToString(report.notDone);
    EXPECT_THAT(report.notDone[0], HasSubstr("PRECIO 1 CEMENTO BOLSA UNIDAD 2: no pasó a la línea B02"));
    ASSERT_EQ(shown.lines.size(), 9u);
    EXPECT_EQ(shown.lines[1], "A01 BORRADO 1") << "a row of a deleted article is still shown";
    EXPECT_EQ(shown.lines[4], "A01 CEMENTO BOLSA 2") << "a row that could not move is shown as it stayed";
    EXPECT_EQ(shown.lines[6], "10 1");
}

// ---- Account balances ----

CCtaCte accountOf(Long number, const char* currency, Real debt)
{
    CCtaCte c;
    c.NROMOV = number;
    c.MONCOD = currency;
    c.DEUDA = debt;
    c.PAGOS = 999; // stale figures the rebuild replaces
    c.SALDO = -999;
    c.PAGADO = "NO";
    c.OBSERVACION = "SIN CAMBIO";
    return c;
}

DCtaCte payment(Long account, const char* currency, Real amount, Real rate)
{
    DCtaCte d;
    d.NROMOV = account;
    d.MONCOD = currency;
    d.PAGO = amount;
    d.DOLAR = rate;
    d.AMORTIZA = 12345; // never read
    d.DOCCOD = "RC";
    d.NUMERO = "000" + std::to_string(account);
    d.FECHA = 80000;
    return d;
}

class BalanceRebuild : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        open(ccc);
        open(dcc);
        add(ccc, accountOf(1, "MN", 100));
        add(ccc, accountOf(2, "ME", 50));
        add(ccc, accountOf(3, "ME", 80));
        add(ccc, accountOf(4, "MN", 40));
        add(ccc, accountOf(5, "MN", 70));
        add(ccc, accountOf(6, "MN", 10));
        add(ccc, accountOf(7, "MN", 1));
        add(ccc, accountOf(8, "ME", 20));
        // Entered in no particular order, as payments come.
        add(dcc, payment(3, "ME", 20.00, 3.5));
        add(dcc, payment(1, "MN", 30.00, 3.2));
        add(dcc, payment(2, "MN", 100.00, 3.3));
        add(dcc, payment(4, "ME", 10.00, 0));
        add(dcc, payment(1, "ME", 10.00, 3.255));
        add(dcc, payment(6, "MN", 15.00, 0));
        add(dcc, payment(3, "ME", 10.00, 0));
        add(dcc, payment(7, "MN", 0.10, 0));
        add(dcc, payment(7, "MN", 0.20, 0));
        add(dcc, payment(8, "MN", 30.00, 0));
    }

    File<CCtaCte> ccc;
    File<DCtaCte> dcc;
};

TEST_F(BalanceRebuild, EveryAccountTakesThePaymentsTotalAndBalanceOfItsPaymentLines)
{
    ShownSteps shown;
    const PassReport report = tools::rebuildAccountBalances(ccc, dcc, shown.recorder());

    struct Expected {
        Long account;
        double payments;
        double balance;
    } const expected[] = {
        { 1, 62.55, 37.45 }, // 30.00 + 10.00 dollars at 3.255
        { 2, 30.30, 19.70 }, // 100.00 soles at 3.3, to the cent
        { 3, 30.00, 50.00 }, // dollars on a dollar account: the rate is not used
        { 4, 0.00, 40.00 }, // dollars without a rate add nothing
        { 5, 0.00, 70.00 }, // no payments
        { 6, 15.00, -5.00 }, // paid beyond the debt
        { 7, 0.1 + 0.2, 1 - (0.1 + 0.2) }, // the total is not rounded
        { 8, 0.00, 20.00 }, // soles without a rate add nothing
    };
    const std::vector<CCtaCte> accounts = all(ccc);
    ASSERT_EQ(accounts.size(), std::size(expected));
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        SCOPED_TRACE(accounts[i].NROMOV);
        EXPECT_EQ(accounts[i].NROMOV, expected[i].account);
        EXPECT_DOUBLE_EQ(accounts[i].PAGOS, expected[i].payments);
        EXPECT_DOUBLE_EQ(accounts[i].SALDO, expected[i].balance);
        EXPECT_EQ(accounts[i].PAGADO, "NO");
        EXPECT_EQ(accounts[i].OBSERVACION, "SIN CAMBIO");
    }
    EXPECT_EQ(report.written, 8);
    ASSERT_EQ(report.notDone.size(), 2u);
    EXPECT_THAT(report.notDone[0], HasSubstr("CUENTA 4: el pago RC 0004 en ME no tiene tipo de cambio y no se sumó"));
    EXPECT_THAT(report.notDone[1], HasSubstr("CUENTA 8: el pago RC 0008 en MN no tiene tipo de cambio y no se sumó"));
    ASSERT_EQ(shown.lines.size(), 10u);
    EXPECT_EQ(shown.lines[0], "1 80000 RC 0001       MN 30");
}

// Payments entered before their accounts, accounts entered out of number order, payments of neighbouring
// accounts between each other's, partial payments that settle a debt to the cent, conversions that land
// on half a cent, and payments of an account that is not there.
class UntidyBalanceRebuild : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        open(ccc);
        open(dcc);
        add(dcc, payment(11, "MN", 50.50, 3.37));
        add(dcc, payment(10, "MN", 33.33, 0));
        add(dcc, payment(12, "ME", 0.10, 1.005));
        add(dcc, payment(10, "MN", 33.33, 0));
        add(dcc, payment(15, "MN", 99.00, 0)); // its account is not there
        add(dcc, payment(11, "ME", 20.00, 3.30));
        add(dcc, payment(13, "MN", 7.00, 0));
        add(dcc, payment(12, "ME", 10.00, 3.2555));
        add(dcc, payment(11, "MN", 30.015, 1));
        add(dcc, payment(10, "MN", 33.34, 0));
        add(dcc, payment(13, "ME", 4.00, 0));
        for (int i = 0; i < 10; ++i)
            add(dcc, payment(14, "MN", 0.10, 0));
        add(ccc, accountOf(12, "MN", 50.00));
        add(ccc, accountOf(14, "MN", 1.00));
        add(ccc, accountOf(10, "MN", 100.00));
        add(ccc, accountOf(13, "ME", 10.00));
        add(ccc, accountOf(11, "ME", 100.00));
        add(ccc, accountOf(16, "MN", 25.00));
        add(dcc, payment(17, "MN", 20.00, 3.30));
        add(ccc, accountOf(17, "mn", 50.00)); // its currency typed in small letters
        add(dcc, payment(17, "me", 5.00, 3.30));
    }

    File<CCtaCte> ccc;
    File<DCtaCte> dcc;
};

TEST_F(UntidyBalanceRebuild, EachAccountSumsExactlyItsOwnPaymentsToTheCent)
{
    const PassReport report = tools::rebuildAccountBalances(ccc, dcc, {});

    struct Expected {
        Long account;
        double payments;
        double balance;
    } const expected[] = {
        { 10, 100.00, 0.00 }, // 33.33 + 33.33 + 33.34 settle it
        { 11, 65.01, 34.99 }, // 50.50 / 3.37 = 14.9851... -> 14.99; 20.00 as stored; 30.015 / 1 -> 30.02
        { 12, 32.66, 17.34 }, // 0.10 x 1.005 = 0.1005 -> 0.10; 10.00 x 3.2555 = 32.555 -> 32.56
        { 13, 4.00, 6.00 }, // soles without a rate add nothing (and are reported)
        { 14, 1.00, 0.00 }, // ten payments of 0.10
        { 16, 0.00, 25.00 }, // none
        { 17, 36.50, 13.50 }, // a soles account: 20.00 as stored, 5.00 dollars x 3.30
    };
    std::map<Long, CCtaCte> accounts;
    for (const CCtaCte& c : all(ccc))
        accounts[c.NROMOV] = c;
    ASSERT_EQ(accounts.size(), std::size(expected));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.account);
        const CCtaCte& c = accounts[e.account];
        EXPECT_TRUE(sameAmount(c.PAGOS, e.payments)) << c.PAGOS;
        EXPECT_TRUE(sameAmount(c.SALDO, e.balance)) << c.SALDO;
        EXPECT_NEAR(c.SALDO, e.balance, 1e-9) << "the sum is left unrounded, but only binary noise may remain";
    }
    EXPECT_EQ(report.written, 7);
    ASSERT_EQ(report.notDone.size(), 1u);
    EXPECT_THAT(report.notDone[0], HasSubstr("CUENTA 13: el pago RC 00013 en MN no tiene tipo de cambio"));
    EXPECT_EQ(dcc.records(), 23) << "payments are only read";
}

TEST_F(BalanceRebuild, AccountsThatCannotBeWrittenAreReportedAndKeepTheirFigures)
{
    // The other station rewrites every account, unchanged, in its transaction.
    const auto rewritesEveryAccount = [] {
        File<CCtaCte> accounts;
        bool written = accounts.open().isOk();
        for (accounts.set(); written && accounts.next();)
            written = accounts.put().isOk();
        return written;
    };
    const PassReport report
        = whileAnotherStationWrites([&] { return tools::rebuildAccountBalances(ccc, dcc, {}); }, rewritesEveryAccount);
    EXPECT_EQ(report.written, 0);
    EXPECT_EQ(report.read, 8);
    EXPECT_THAT(report.notDone.back(), HasSubstr("CUENTA 8: no se grabó"));
    for (const CCtaCte& c : all(ccc))
        EXPECT_EQ(c.PAGOS, 999);
}

} // namespace
} // namespace vlm::test
