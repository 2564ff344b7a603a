#include "dictionary/file_names.h"
#include "dictionary/integrity.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/cheque.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/document.h"
#include "dictionary/records/grupclie.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/venclien.h"
#include "dictionary/relations.h"
#include "engine_fixture.h"

#include <algorithm>
#include <tuple>

namespace vlm::test {
namespace {

// A movement header with its lines, its account and the account's payment lines.
class Integrity : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        ASSERT_TRUE(cab.open());
        ASSERT_TRUE(det.open());
        ASSERT_TRUE(ccc.open());
        ASSERT_TRUE(dcc.open());
    }
    void TearDown() override
    {
        cab.close();
        det.close();
        ccc.close();
        dcc.close();
        EngineTest::TearDown();
    }
    void header(Long nromov)
    {
        cab.clear();
        cab.rec.NROMOV = nromov;
        cab.rec.DOCCOD = "FA";
        ASSERT_TRUE(cab.add());
    }
    void line(Long nromov, Long artcod)
    {
        det.clear();
        det.rec.NROMOV = nromov;
        det.rec.ARTCOD = artcod;
        ASSERT_TRUE(det.add());
    }
    void account(Long nromov, int payments)
    {
        ccc.clear();
        ccc.rec.NROMOV = nromov;
        ASSERT_TRUE(ccc.add());
        for (int i = 0; i < payments; ++i) {
            dcc.clear();
            dcc.rec.NROMOV = nromov;
            dcc.rec.FECHA = 80000 + i;
            ASSERT_TRUE(dcc.add());
        }
    }
    template <class R> static std::vector<Long> numbers(File<R>& f)
    {
        std::vector<Long> out;
        f.set();
        while (f.next())
            out.push_back(f.rec.NROMOV);
        return out;
    }
    void readHeader(Long nromov)
    {
        cab.clear();
        cab.rec.NROMOV = nromov;
        ASSERT_TRUE(cab.get("CabMov01"));
    }

    File<CabMov> cab;
    File<DetMov> det;
    File<CCtaCte> ccc;
    File<DCtaCte> dcc;
};

TEST_F(Integrity, AHeaderWithChildrenIsNotDeletedAndTheFirstChildFileIsNamed)
{
    header(100);
    line(100, 7);
    account(100, 0);
    header(101);
    line(101, 7);
    header(102);

    struct Case {
        Long nromov;
        int warning;
        const char* child;
    };
    const Case cases[] = {
        { 100, 13, "CCtaCte" }, // the account is checked before the lines
        { 101, 13, "DetMov" },
        { 102, 0, "" },
    };
    for (const auto& c : cases) {
        readHeader(c.nromov);
        const IntegrityResult r = RIDELETE(cab);
        EXPECT_EQ(r.warning, c.warning) << c.nromov;
        EXPECT_EQ(r.subject, c.child) << c.nromov;
    }
    EXPECT_EQ(numbers(cab), (std::vector<Long> { 100, 101 }));
}

TEST_F(Integrity, AChangedMovementNumberMovesAccountPaymentsAndLinesTogether)
{
    header(100);
    line(100, 7);
    line(100, 8);
    account(100, 2);
    header(300);
    line(300, 9);

    readHeader(100);
    const LinkSnapshot snapshot = RISNAP(cab);
    cab.rec.NROMOV = 200;
    ASSERT_TRUE(RIUPDATE(cab, snapshot).done());

    EXPECT_EQ(numbers(cab), (std::vector<Long> { 200, 300 }));
    EXPECT_EQ(numbers(det), (std::vector<Long> { 200, 200, 300 }));
    EXPECT_EQ(numbers(ccc), (std::vector<Long> { 200 }));
    EXPECT_EQ(numbers(dcc), (std::vector<Long> { 200, 200 }));
}

TEST_F(Integrity, AFailureAnywhereInTheCascadeLeavesEverythingAsItWas)
{
    header(100);
    line(100, 7);
    account(100, 1);
    account(200, 0); // an account already holds the new number: the cascade cannot write

    readHeader(100);
    const LinkSnapshot snapshot = RISNAP(cab);
    cab.rec.NROMOV = 200;
    const IntegrityResult r = RIUPDATE(cab, snapshot);
    EXPECT_EQ(r.outcome, IntegrityOutcome::Failed);
    EXPECT_EQ(r.warning, 15);
    EXPECT_EQ(r.subject, "CCtaCte");

    EXPECT_EQ(numbers(cab), (std::vector<Long> { 100 }));
    EXPECT_EQ(numbers(det), (std::vector<Long> { 100 }));
    EXPECT_EQ(numbers(ccc), (std::vector<Long> { 100, 200 }));
    EXPECT_EQ(numbers(dcc), (std::vector<Long> { 100 }));
}

// A save refused by its cascade (an account already holds the new number) is tried again. The user's
// edits are still in the form; the second save writes them once nothing stands in the way, is refused
// as before while the obstacle stays, and tells of another station's change to the header instead of
// writing over it. Never a warning 38 for a change nobody made.
TEST_F(Integrity, ASaveRetriedAfterARefusedCascadeWritesTheEditsOrTellsOfTheOtherStation)
{
    enum class Meanwhile { Nothing, ObstacleRemoved, HeaderChanged };
    struct Case {
        const char* name;
        Meanwhile meanwhile;
        IntegrityOutcome outcome;
        int warning;
    };
    const Case cases[] = {
        { "nothing changes", Meanwhile::Nothing, IntegrityOutcome::Failed, 15 },
        { "another station removes the account in the way", Meanwhile::ObstacleRemoved, IntegrityOutcome::Done, 0 },
        { "another station changes the header", Meanwhile::HeaderChanged, IntegrityOutcome::ChangedByOther, 38 },
    };
    Long nromov = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nromov += 100;
        const Long renumbered = nromov + 1;
        header(nromov);
        line(nromov, 7);
        account(nromov, 0);
        account(renumbered, 0);

        readHeader(nromov);
        const LinkSnapshot snapshot = RISNAP(cab);
        cab.rec.NROMOV = renumbered;
        cab.rec.TOTAL = 70.0;
        ASSERT_EQ(RIUPDATE(cab, snapshot).warning, 15);

        File<CabMov> otherCab;
        File<CCtaCte> otherCcc;
        ASSERT_TRUE(otherCab.open() && otherCcc.open());
        if (c.meanwhile == Meanwhile::ObstacleRemoved) {
            otherCcc.rec.NROMOV = renumbered;
            ASSERT_TRUE(otherCcc.get("KeyNroMov"));
            ASSERT_TRUE(otherCcc.remove());
        } else if (c.meanwhile == Meanwhile::HeaderChanged) {
            otherCab.rec.NROMOV = nromov;
            ASSERT_TRUE(otherCab.get("CabMov01"));
            otherCab.rec.TOTAL = 50.0;
            ASSERT_TRUE(otherCab.put());
        }

        EXPECT_EQ(cab.rec.NROMOV, renumbered);
        EXPECT_EQ(cab.rec.TOTAL, 70.0);
        const IntegrityResult again = RIUPDATE(cab, snapshot);
        EXPECT_EQ(again.outcome, c.outcome) << again.status.message;
        EXPECT_EQ(again.warning, c.warning);

        const bool written = c.outcome == IntegrityOutcome::Done;
        otherCab.rec.NROMOV = written ? renumbered : nromov;
        ASSERT_TRUE(otherCab.get("CabMov01"));
        EXPECT_EQ(otherCab.rec.TOTAL, written ? 70.0 : c.meanwhile == Meanwhile::HeaderChanged ? 50.0 : 0.0);
        std::vector<Long> lines;
        det.set();
        while (det.next())
            if (det.rec.ARTCOD == 7 && det.rec.NROMOV / 100 == nromov / 100)
                lines.push_back(det.rec.NROMOV);
        EXPECT_EQ(lines, std::vector<Long> { written ? renumbered : nromov });
    }
}

TEST_F(Integrity, AChangeOfOtherFieldsWritesTheHeaderOnly)
{
    header(100);
    line(100, 7);
    readHeader(100);
    const LinkSnapshot snapshot = RISNAP(cab);
    cab.rec.TOTAL = 118.0;
    ASSERT_TRUE(RIUPDATE(cab, snapshot).done());
    readHeader(100);
    EXPECT_EQ(cab.rec.TOTAL, 118.0);
    EXPECT_EQ(numbers(det), (std::vector<Long> { 100 }));
}

TEST_F(Integrity, AnotherStationsChangeIsShownAndTheSecondSaveWrites)
{
    header(100);
    File<CabMov> other;
    ASSERT_TRUE(other.open());
    other.rec.NROMOV = 100;
    ASSERT_TRUE(other.get("CabMov01"));

    readHeader(100);
    const LinkSnapshot snapshot = RISNAP(cab);
    other.rec.TOTAL = 50;
    ASSERT_TRUE(other.put());

    cab.rec.TOTAL = 70;
    IntegrityResult r = RIUPDATE(cab, snapshot, true);
    EXPECT_EQ(r.outcome, IntegrityOutcome::ChangedByOther);
    EXPECT_EQ(r.warning, 38);
    EXPECT_EQ(cab.rec.TOTAL, 50); // the other station's version is in the buffer

    cab.rec.TOTAL = 70;
    EXPECT_TRUE(RIUPDATE(cab, RISNAP(cab), true).done());
    EXPECT_EQ(RIUPDATE(other, RISNAP(other), false).warning, 15); // outside a form: warning 15
}

TEST_F(Integrity, ARecordAnotherStationDeletedIsReportedNotOfferedAgain)
{
    header(100);
    File<CabMov> other;
    ASSERT_TRUE(other.open());
    other.rec.NROMOV = 100;
    ASSERT_TRUE(other.get("CabMov01"));

    readHeader(100);
    const LinkSnapshot snapshot = RISNAP(cab);
    ASSERT_TRUE(other.remove());
    cab.rec.TOTAL = 70;
    const IntegrityResult r = RIUPDATE(cab, snapshot, true);
    EXPECT_EQ(r.outcome, IntegrityOutcome::Failed);
    EXPECT_EQ(r.warning, 35);
    EXPECT_EQ(r.subject, "CabMov");
}

TEST_F(Integrity, ACodeChangeReachesTheChildrenTheOldSystemLeftBehind)
{
    File<Contacto> con;
    File<Cheque> che;
    ASSERT_TRUE(con.open());
    ASSERT_TRUE(che.open());
    con.rec.CONCOD = 5;
    con.rec.CONRAZ = "MINERA ANDINA";
    ASSERT_TRUE(con.add());
    che.rec.CODBAN = 1;
    che.rec.MONCOD = "MN";
    che.rec.CHEQUE = 777;
    che.rec.CONCOD = 5;
    ASSERT_TRUE(che.add());

    const LinkSnapshot snapshot = RISNAP(con);
    con.rec.CONCOD = 6;
    const IntegrityResult r = RIUPDATE(con, snapshot);
    ASSERT_TRUE(r.done()) << r.warning << " " << r.subject << " " << r.status.message;
    che.clear();
    che.set();
    ASSERT_TRUE(che.next());
    EXPECT_EQ(che.rec.CONCOD, 6); // Contacto -> Cheque was not followed before (D9)
}

// Every record of a file, in file order, removed: each case of a table starts from its own records.
template <class R> void wipe(File<R>& f)
{
    f.set();
    while (f.next()) {
        ASSERT_TRUE(f.remove());
        f.set();
    }
}

// The records of the movement files as (number, line, article) rows, sorted, whatever order they were
// entered in.
using Row = std::tuple<Long, std::string, Long>;

// Children entered out of key order, repeating their other key fields, around headers entered out of
// order too: a changed number reaches every child that held it and no other, whichever way it moves in
// the key order; a header without children changes alone; a number another header holds changes nothing.
TEST_F(Integrity, ACodeChangeFindsEveryChildWhereverItWasEntered)
{
    const Long headers[] = { 300, 100, 50, 70 }; // 70 has no children
    const Row lines[] = { { 300, "B", 9 }, { 100, "Z", 8 }, { 50, "A", 1 }, { 100, "A", 8 }, { 100, "Z", 8 },
        { 300, "A", 1 }, { 100, "M", 2 }, { 99, "A", 1 } };
    const std::pair<Long, int> accounts[] = { { 300, 0 }, { 100, 3 }, { 50, 1 } };

    struct Case {
        Long from;
        Long to;
        bool done;
    };
    const Case cases[] = {
        { 100, 200, true }, // between two headers
        { 100, 400, true }, // past every code
        { 100, 10, true }, // before every code
        { 100, 99, true }, // onto lines left behind under 99 (no header holds it)
        { 300, 101, true }, // just past a code that has children
        { 50, 60, true }, { 70, 71, true }, // no children
        { 100, 50, false }, // another header holds it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        wipe(cab);
        wipe(det);
        wipe(ccc);
        wipe(dcc);
        for (Long h : headers)
            header(h);
        for (const auto& [nromov, lincod, artcod] : lines) {
            det.clear();
            det.rec.NROMOV = nromov;
            det.rec.LINCOD = lincod;
            det.rec.ARTCOD = artcod;
            ASSERT_TRUE(det.add());
        }
        for (const auto& [nromov, payments] : accounts)
            account(nromov, payments);

        readHeader(c.from);
        const LinkSnapshot snapshot = RISNAP(cab);
        cab.rec.NROMOV = c.to;
        const IntegrityResult r = RIUPDATE(cab, snapshot);
        ASSERT_EQ(r.done(), c.done) << r.warning << " " << r.subject;

        const auto moved = [&](Long n) { return c.done && n == c.from ? c.to : n; };
        std::vector<Long> wantHeaders, wantAccounts, wantPayments;
        std::vector<Row> wantLines;
        for (Long h : headers)
            wantHeaders.push_back(moved(h));
        for (const auto& [nromov, lincod, artcod] : lines)
            wantLines.emplace_back(moved(nromov), lincod, artcod);
        for (const auto& [nromov, payments] : accounts) {
            wantAccounts.push_back(moved(nromov));
            wantPayments.insert(wantPayments.end(), static_cast<std::size_t>(payments), moved(nromov));
        }
        std::ranges::sort(wantHeaders);
        std::ranges::sort(wantLines);
        std::ranges::sort(wantAccounts);
        std::ranges::sort(wantPayments);

        std::vector<Row> storedLines;
        det.set();
        while (det.next())
            storedLines.emplace_back(det.rec.NROMOV, det.rec.LINCOD.str(), det.rec.ARTCOD);
        std::ranges::sort(storedLines);
        auto sorted = [](std::vector<Long> v) {
            std::ranges::sort(v);
            return v;
        };
        EXPECT_EQ(sorted(numbers(cab)), wantHeaders);
        EXPECT_EQ(storedLines, wantLines);
        EXPECT_EQ(sorted(numbers(ccc)), wantAccounts);
        EXPECT_EQ(sorted(numbers(dcc)), wantPayments);
    }
}

// Lines and the articles under them, both entered out of order, codes written in any case.
class TextCodes : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        ASSERT_TRUE(lin.open());
        ASSERT_TRUE(art.open());
    }
    void TearDown() override
    {
        lin.close();
        art.close();
        EngineTest::TearDown();
    }
    void fill(std::initializer_list<const char*> lines, std::initializer_list<std::pair<Long, const char*>> articles)
    {
        wipe(lin);
        wipe(art);
        for (const char* code : lines) {
            lin.clear();
            lin.rec.LINCOD = code;
            lin.rec.LINNOM = std::string("LINEA ") + code;
            ASSERT_TRUE(lin.add()) << code;
        }
        for (const auto& [artcod, lincod] : articles) {
            art.clear();
            art.rec.ARTCOD = artcod;
            art.rec.LINCOD = lincod;
            ASSERT_TRUE(art.add()) << artcod;
        }
    }
    bool readLine(const std::string& code)
    {
        lin.clear();
        lin.rec.LINCOD = code;
        return static_cast<bool>(lin.get("Linea01"));
    }
    // The article codes and their lines, by article code.
    std::vector<std::pair<Long, std::string>> articles()
    {
        std::vector<std::pair<Long, std::string>> out;
        art.set("Articu06");
        while (art.next())
            out.emplace_back(art.rec.ARTCOD, art.rec.LINCOD.str());
        return out;
    }
    std::vector<std::string> lineCodes()
    {
        std::vector<std::string> out;
        lin.set();
        while (lin.next())
            out.push_back(lin.rec.LINCOD.str());
        std::ranges::sort(out);
        return out;
    }

    File<Linea> lin;
    File<Articulo> art;
};

// A code is carried into every child that holds it in any case, and into no child whose code merely
// starts with it or sorts beside it; a change of case only is written to the parent and carried nowhere.
TEST_F(TextCodes, ACodeChangeIsCarriedWithoutRegardToCaseAndACaseOnlyChangeStaysInTheParent)
{
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::pair<Long, std::string>> expected;
    };
    const Case cases[] = {
        { "ABA", "XYZ",
            { { 3, "abb" }, { 4, "zzz" }, { 5, "XYZ" }, { 6, "AB" }, { 7, "XYZ" }, { 8, "ABB" }, { 9, "XYZ" } } },
        { "ABA", "AAA",
            { { 3, "abb" }, { 4, "zzz" }, { 5, "AAA" }, { 6, "AB" }, { 7, "AAA" }, { 8, "ABB" }, { 9, "AAA" } } },
        { "ABA", "ABC",
            { { 3, "abb" }, { 4, "zzz" }, { 5, "ABC" }, { 6, "AB" }, { 7, "ABC" }, { 8, "ABB" }, { 9, "ABC" } } },
        { "AB", "Q",
            { { 3, "abb" }, { 4, "zzz" }, { 5, "Aba" }, { 6, "Q" }, { 7, "ABA" }, { 8, "ABB" }, { 9, "aba" } } },
        { "ABB", "A", { { 3, "A" }, { 4, "zzz" }, { 5, "Aba" }, { 6, "AB" }, { 7, "ABA" }, { 8, "A" }, { 9, "aba" } } },
        { "ABA", "aba",
            { { 3, "abb" }, { 4, "zzz" }, { 5, "Aba" }, { 6, "AB" }, { 7, "ABA" }, { 8, "ABB" }, { 9, "aba" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        fill({ "zzz", "ABB", "ABA", "AB" },
            { { 9, "aba" }, { 8, "ABB" }, { 7, "ABA" }, { 6, "AB" }, { 5, "Aba" }, { 4, "zzz" }, { 3, "abb" } });
        ASSERT_TRUE(readLine(c.from));
        const LinkSnapshot snapshot = RISNAP(lin);
        lin.rec.LINCOD = c.to;
        const IntegrityResult r = RIUPDATE(lin, snapshot);
        ASSERT_TRUE(r.done()) << r.warning << " " << r.subject << " " << r.status.message;
        EXPECT_EQ(articles(), c.expected);
        ASSERT_TRUE(readLine(c.to));
        EXPECT_EQ(lin.rec.LINCOD.str(), c.to); // the parent holds the code as typed
    }
}

// A child is found whatever order it was entered in and in whatever case it holds the code; a child
// that only sorts beside the code, or starts with it, does not hold the deletion back.
TEST_F(TextCodes, ADeletionIsRefusedByEveryChildThatHoldsTheCodeInAnyCase)
{
    fill({ "ZZ", "ABC", "ABA", "AB", "b" },
        { { 9, "abb" }, { 8, "abd" }, { 7, "zz" }, { 6, "ABA" }, { 5, "aba" }, { 4, "B" } });
    struct Case {
        const char* line;
        int warning;
    };
    const Case cases[] = {
        { "ABC", 0 }, // articles of ABB and ABD stand on either side of it
        { "AB", 0 }, // an article of ABA starts with it but is no child of it
        { "ABA", 13 }, // held as "aba"
        { "ZZ", 13 }, // entered first, held as "zz"
        { "b", 13 },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(readLine(c.line)) << c.line;
        const IntegrityResult r = RIDELETE(lin);
        EXPECT_EQ(r.warning, c.warning) << c.line;
        EXPECT_EQ(r.subject, c.warning ? "Articulo" : "") << c.line;
    }
    EXPECT_EQ(lineCodes(), (std::vector<std::string> { "ABA", "ZZ", "b" }));
    EXPECT_EQ(articles().size(), 6u);
}

TEST_F(Integrity, ADeletionIsRefusedByAChildEnteredAfterOthersAndAllowedBetweenChildren)
{
    header(300);
    header(70);
    header(100);
    line(300, 1);
    line(50, 1);
    line(300, 2);
    line(100, 5); // the only child of 100, entered last
    struct Case {
        Long nromov;
        int warning;
    };
    const Case cases[] = { { 70, 0 }, { 100, 13 }, { 300, 13 } };
    for (const auto& c : cases) {
        readHeader(c.nromov);
        EXPECT_EQ(RIDELETE(cab).warning, c.warning) << c.nromov;
    }
    EXPECT_EQ(numbers(cab), (std::vector<Long> { 300, 100 })); // in the order entered
}

// A contact renumbered onto a code a seller's client link already holds (a unique key of the last child
// file in the order they are written): the contact's movements, account and groups, already carried,
// are put back with the contact itself.
TEST_F(Integrity, AFailureAtTheLastChildFileUndoesEveryFileWrittenBeforeIt)
{
    File<Contacto> con;
    File<GrupClie> grp;
    File<VenClien> ven;
    ASSERT_TRUE(con.open() && grp.open() && ven.open());
    con.rec.CONCOD = 5;
    con.rec.CONRAZ = "MINERA ANDINA";
    ASSERT_TRUE(con.add());
    for (Long nromov : { 40, 20 }) {
        cab.clear();
        cab.rec.NROMOV = nromov;
        cab.rec.CONCOD = 5;
        ASSERT_TRUE(cab.add());
    }
    ccc.clear();
    ccc.rec.NROMOV = 20;
    ccc.rec.CONCOD = 5;
    ASSERT_TRUE(ccc.add());
    grp.rec = GrupClie { .GRUCOD = 1, .CONCOD = 5 };
    ASSERT_TRUE(grp.add());
    ven.rec = VenClien { .VENCOD = 3, .CONCOD = 6 }; // left behind under a code no contact holds
    ASSERT_TRUE(ven.add());
    ven.rec = VenClien { .VENCOD = 2, .CONCOD = 5 };
    ASSERT_TRUE(ven.add());

    con.clear();
    con.rec.CONCOD = 5;
    ASSERT_TRUE(con.get("Contac01"));
    const LinkSnapshot snapshot = RISNAP(con);
    con.rec.CONCOD = 6;
    const IntegrityResult r = RIUPDATE(con, snapshot);
    EXPECT_EQ(r.outcome, IntegrityOutcome::Failed);
    EXPECT_EQ(r.warning, 15);
    EXPECT_EQ(r.subject, "VenClien");

    auto codes = [](auto& f) {
        std::vector<Long> out;
        f.set();
        while (f.next())
            out.push_back(f.rec.CONCOD);
        std::ranges::sort(out);
        return out;
    };
    EXPECT_EQ(codes(con), std::vector<Long> { 5 });
    EXPECT_EQ(codes(cab), (std::vector<Long> { 5, 5 }));
    EXPECT_EQ(codes(ccc), std::vector<Long> { 5 });
    EXPECT_EQ(codes(grp), std::vector<Long> { 5 });
    EXPECT_EQ(codes(ven), (std::vector<Long> { 5, 6 }));
}

// Document types "BV" in two series, their headers and payment lines. A header is named by its type,
// series and number; a payment line by its number text.
class DocumentTypeCodes : public Integrity {
protected:
    void SetUp() override
    {
        Integrity::SetUp();
        ASSERT_TRUE(doc.open());
        for (const Long serie : { 1, 2 }) {
            doc.clear();
            doc.rec.DOCCOD = "BV";
            doc.rec.SERIE = serie;
            doc.rec.NUMERO = 50;
            ASSERT_TRUE(doc.add());
        }
    }
    void TearDown() override
    {
        doc.close();
        Integrity::TearDown();
    }
    void paper(Long nromov, Long serie, Long numero, bool printed)
    {
        cab.clear();
        cab.rec.NROMOV = nromov;
        cab.rec.DOCCOD = "BV";
        cab.rec.SERIE = serie;
        cab.rec.NUMERO = numero;
        cab.rec.IMPRESO = printed ? "SI" : "NO";
        ASSERT_TRUE(cab.add());
    }
    void payment(const char* numero)
    {
        dcc.clear();
        dcc.rec.NROMOV = 900;
        dcc.rec.DOCCOD = "BV";
        dcc.rec.NUMERO = numero;
        ASSERT_TRUE(dcc.add());
    }
    // Changes the code (and the series, when given) of the row BV of `serie`.
    IntegrityResult change(Long serie, const char* to, Long toSerie = 0)
    {
        doc.clear();
        doc.rec.DOCCOD = "BV";
        doc.rec.SERIE = serie;
        EXPECT_TRUE(doc.get("KeyDocumento"));
        const LinkSnapshot snapshot = RISNAP(doc);
        doc.rec.DOCCOD = to;
        if (toSerie)
            doc.rec.SERIE = toSerie;
        return RIUPDATE(doc, snapshot);
    }
    std::vector<std::string> headers()
    {
        std::vector<std::string> out;
        cab.set("CabMov01");
        while (cab.next())
            out.push_back(
                cab.rec.DOCCOD.str() + "/" + std::to_string(cab.rec.SERIE) + "-" + std::to_string(cab.rec.NUMERO));
        return out;
    }
    std::vector<std::string> payments()
    {
        std::vector<std::string> out;
        dcc.set();
        while (dcc.next())
            out.push_back(dcc.rec.DOCCOD.str() + " " + dcc.rec.NUMERO.str());
        return out;
    }
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        doc.set("KeyDocumento");
        while (doc.next())
            out.push_back(doc.rec.DOCCOD.str() + "/" + std::to_string(doc.rec.SERIE));
        return out;
    }

    File<Document> doc;
};

// A type's new code reaches the papers of its own series only: the other series keeps its papers,
// printed or not, and the payment lines that name the other series.
TEST_F(DocumentTypeCodes, ANewCodeCarriesOnlyThePapersOfTheRowsOwnSeries)
{
    paper(1, 1, 12, false);
    paper(2, 2, 30, true);
    paper(3, 2, 31, false);
    payment("001-000012");
    payment("002-000030");
    payment("");

    const IntegrityResult r = change(1, "BO");
    ASSERT_TRUE(r.done()) << r.warning << " " << r.subject << " ";
    EXPECT_EQ(rows(), (std::vector<std::string> { "BO/1", "BV/2" }));
    EXPECT_EQ(headers(), (std::vector<std::string> { "BO/1-12", "BV/2-30", "BV/2-31" }));
    EXPECT_EQ(payments(), (std::vector<std::string> { "BO 001-000012", "BV 002-000030", "BO " }));
}

// A printed paper of the row's type and series keeps its code: the change is refused with a message
// that names it, and nothing is written, not even the unprinted papers or the row. Printed papers of
// another series do not hold the row back.
TEST_F(DocumentTypeCodes, ACodeChangeIsRefusedWhileAPaperOfTheSeriesIsPrinted)
{
    struct Case {
        Long serie;
        const char* to;
        Long toSerie;
        bool refused;
    };
    const Case cases[] = {
        { 2, "BO", 0, true },
        { 2, "BO", 7, true }, // a new series as well: the papers of the old one were printed
        { 1, "BO", 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.serie) + " -> " + c.to + "/" + std::to_string(c.toSerie));
        paper(1, 2, 30, false);
        paper(2, 2, 31, true);
        paper(3, 1, 5, false);
        const IntegrityResult r = change(c.serie, c.to, c.toSerie);
        if (!c.refused) {
            EXPECT_TRUE(r.done());
            EXPECT_EQ(headers(), (std::vector<std::string> { "BV/2-30", "BV/2-31", "BO/1-5" }));
            continue;
        }
        EXPECT_EQ(r.outcome, IntegrityOutcome::Refused);
        EXPECT_NE(r.subject.find("BV 002-31"), std::string::npos) << r.subject;
        EXPECT_EQ(rows(), (std::vector<std::string> { "BV/1", "BV/2" }));
        EXPECT_EQ(headers(), (std::vector<std::string> { "BV/2-30", "BV/2-31", "BV/1-5" }));
        cab.set();
        while (cab.next())
            ASSERT_TRUE(cab.remove());
    }
}

TEST(Relations, EveryLinkReadsItsChildrenThroughAKeyLedByTheLinkField)
{
    for (const Relation& r : allRelations()) {
        const int key = r.child->keyIndex(r.childKey);
        ASSERT_GE(key, 0) << r.child->label << ":" << r.childKey;
        EXPECT_EQ(r.child->keys[static_cast<std::size_t>(key)].parts[0].field, r.childField)
            << r.parent->label << " -> " << r.child->label;
    }
}

} // namespace
} // namespace vlm::test
