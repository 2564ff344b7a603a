#include "engine_fixture.h"

#include "dictionary/file_names.h"
#include "dictionary/integrity.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/cheque.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/detmov.h"
#include "dictionary/relations.h"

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
    template <class R>
    static std::vector<Long> numbers(File<R>& f)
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

    struct Case { Long nromov; int warning; const char* child; };
    const Case cases[] = {
        {100, 13, "CCtaCte"}, // the account is checked before the lines
        {101, 13, "DetMov"},
        {102, 0, ""},
    };
    for (const auto& c : cases) {
        readHeader(c.nromov);
        const IntegrityResult r = RIDELETE(cab);
        EXPECT_EQ(r.warning, c.warning) << c.nromov;
        EXPECT_EQ(r.subject, c.child) << c.nromov;
    }
    EXPECT_EQ(numbers(cab), (std::vector<Long>{100, 101}));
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

    EXPECT_EQ(numbers(cab), (std::vector<Long>{200, 300}));
    EXPECT_EQ(numbers(det), (std::vector<Long>{200, 200, 300}));
    EXPECT_EQ(numbers(ccc), (std::vector<Long>{200}));
    EXPECT_EQ(numbers(dcc), (std::vector<Long>{200, 200}));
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

    EXPECT_EQ(numbers(cab), (std::vector<Long>{100}));
    EXPECT_EQ(numbers(det), (std::vector<Long>{100}));
    EXPECT_EQ(numbers(ccc), (std::vector<Long>{100, 200}));
    EXPECT_EQ(numbers(dcc), (std::vector<Long>{100}));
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
    EXPECT_EQ(numbers(det), (std::vector<Long>{100}));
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
