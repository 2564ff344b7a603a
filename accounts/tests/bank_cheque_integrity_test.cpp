// Banks, cheque concepts and cheques kept whole: what a deletion or a code change may do to the
// cheques and payment lines that name them.

#include "dictionary/integrity.h"
#include "dictionary/records/banco.h"
#include "dictionary/records/cheque.h"
#include "dictionary/records/concepto.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/tests/engine_fixture.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace vlm::test {
namespace {

using ChequeRow = std::tuple<Long, std::string, Long>; // bank, currency, number

// Holds the four files open for a whole test, and every helper works through these same handles. A
// helper call therefore overwrites the record buffer of its file: seed first, then read the bank
// to act on, then take its snapshot and edit.
class BankChequeIntegrity : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
        ASSERT_TRUE(banks.open());
        ASSERT_TRUE(concepts.open());
        ASSERT_TRUE(cheques.open());
        ASSERT_TRUE(lines.open());
    }
    void TearDown() override
    {
        banks.close();
        concepts.close();
        cheques.close();
        lines.close();
        EngineTest::TearDown();
    }

    // In this and the other seeding helpers a failed ASSERT leaves the helper only, not the test
    // that called it. gtest allows ASSERT in functions returning void, so a helper that returns a
    // value cannot use it.
    void bank(Long code, const char* name)
    {
        banks.clear();
        banks.rec.CODBAN = code;
        banks.rec.NOMBRE = name;
        ASSERT_TRUE(banks.add());
    }
    void addConcept(Long code, const char* name)
    {
        concepts.clear();
        concepts.rec.CODCON = code;
        concepts.rec.NOMBRE = name;
        ASSERT_TRUE(concepts.add());
    }
    // Adds the cheque directly, without looking up its bank or concept. Tests rely on that to
    // leave a cheque under a bank that was never added, as with bank 9 below.
    void cheque(Long bank, const char* currency, Long number, Long conceptCode = 0, const char* state = "EMITIDO")
    {
        cheques.clear();
        cheques.rec.CODBAN = bank;
        cheques.rec.MONCOD = currency;
        cheques.rec.CHEQUE = number;
        cheques.rec.CODCON = conceptCode;
        cheques.rec.ESTADO = state;
        ASSERT_TRUE(cheques.add());
    }
    void line(Long bank, Long nromov)
    {
        lines.clear();
        lines.rec.NROMOV = nromov;
        lines.rec.CODBAN = bank;
        ASSERT_TRUE(lines.add());
    }
    // The key field must be filled before the get. The record this leaves in the buffer is the one
    // that RISNAP, RIDELETE and RIUPDATE then work on.
    void readBank(Long code)
    {
        banks.clear();
        banks.rec.CODBAN = code;
        ASSERT_TRUE(banks.get("KeyCodBan"));
    }

    // Walks the code key, so the result is ascending and can be compared with a plain list. The
    // walk also moves the bank buffer, so a test that still needs its record must read it again.
    std::vector<Long> bankCodes()
    {
        std::vector<Long> out;
        banks.set("KeyCodBan");
        while (banks.next())
            out.push_back(banks.rec.CODBAN);
        return out;
    }
    std::vector<ChequeRow> chequeRows()
    {
        std::vector<ChequeRow> out;
        // Key order is bank, then currency, then number. Expected lists must be written that way:
        // under bank 9, ME 100 comes before MN 100.
        cheques.set("KeyBanco_Moneda_Cheque");
        while (cheques.next())
            out.emplace_back(cheques.rec.CODBAN, cheques.rec.MONCOD.str(), cheques.rec.CHEQUE);
        return out;
    }
    // The bank of each payment line, by movement number.
    std::vector<std::pair<Long, Long>> lineBanks()
    {
        std::vector<std::pair<Long, Long>> out;
        lines.set();
        while (lines.next())
            out.emplace_back(lines.rec.NROMOV, lines.rec.CODBAN);
        // The walk above names no key, so the sort gives the comparison a fixed order by movement
        // number.
        std::sort(out.begin(), out.end());
        return out;
    }

    File<Banco> banks;
    File<Concepto> concepts;
    File<Cheque> cheques;
    File<DCtaCte> lines;
};

// A refused deletion returns warning 13 with the child file as subject; a completed one returns
// warning 0 and an empty subject. Bank 3 has both a cheque and a payment line, which shows that
// Cheque is reported ahead of DCtaCte.
TEST_F(BankChequeIntegrity, ABankNamedByAChequeOrAPaymentLineStaysAndTheChequesAreNamedFirst)
{
    struct Case {
        const char* what;
        Long bank;
        int warning;
        const char* child;
    };
    bank(1, "BANCO DE CREDITO");
    bank(2, "INTERBANK");
    bank(3, "SCOTIABANK");
    bank(4, "BANCO CONTINENTAL");
    cheque(1, "MN", 100);
    line(2, 500);
    cheque(3, "ME", 200);
    line(3, 501);
    const Case cases[] = {
        { "cheques only", 1, 13, "Cheque" },
        { "payment lines only", 2, 13, "DCtaCte" },
        { "both", 3, 13, "Cheque" },
        { "neither", 4, 0, "" },
    };
    // The cases share one set of files. Only bank 4 is deleted, so no case changes what another
    // one finds.
    for (const Case& c : cases) {
        readBank(c.bank);
        const IntegrityResult r = RIDELETE(banks);
        EXPECT_EQ(r.warning, c.warning) << c.what;
        EXPECT_EQ(r.subject, c.child) << c.what;
    }
    // Banks 1 to 3 were refused and stay. The two counts show that a refusal does not remove the
    // children either.
    EXPECT_EQ(bankCodes(), (std::vector<Long> { 1, 2, 3 }));
    EXPECT_EQ(chequeRows().size(), 2u);
    EXPECT_EQ(lineBanks().size(), 2u);
}

TEST_F(BankChequeIntegrity, AConceptOfAnAnnulledChequeStaysAndAChequeIsAlwaysDeleted)
{
    addConcept(1, "ALQUILER");
    addConcept(2, "PLANILLA");
    // The cheque is annulled on purpose: its state does not free concept 1. Bank 1 is never added
    // in this test.
    cheque(1, "MN", 100, 1, "ANULADO");

    concepts.rec.CODCON = 1;
    ASSERT_TRUE(concepts.get("KeyCodCon"));
    IntegrityResult r = RIDELETE(concepts);
    EXPECT_EQ(r.warning, 13);
    EXPECT_EQ(r.subject, "Cheque");
    concepts.rec.CODCON = 2;
    ASSERT_TRUE(concepts.get("KeyCodCon"));
    EXPECT_TRUE(RIDELETE(concepts).done());

    // A cheque is nobody's parent: its bank and concept existing or not, it goes.
    cheques.set("KeyBanco_Moneda_Cheque");
    // This cheque names a missing bank and a concept that is still there, since the deletion above
    // was refused. Neither holds it back.
    ASSERT_TRUE(cheques.next());
    r = RIDELETE(cheques);
    EXPECT_TRUE(r.done()) << r.warning << " " << r.subject;
    EXPECT_TRUE(chequeRows().empty());
}

TEST_F(BankChequeIntegrity, ANewNameAloneWritesTheBankAndNoLine)
{
    bank(2, "INTERBANK");
    line(2, 500);
    cheque(2, "MN", 100);

    readBank(2);
    // The snapshot belongs between the read and the first edit. Taken after the edit, it would
    // hold the new values and the old code would be lost.
    const LinkSnapshot snapshot = RISNAP(banks);
    banks.rec.NOMBRE = "INTERBANK PERU";
    ASSERT_TRUE(RIUPDATE(banks, snapshot).done());
    readBank(2);
    EXPECT_EQ(banks.rec.NOMBRE, "INTERBANK PERU");
    EXPECT_EQ(lineBanks(), (std::vector<std::pair<Long, Long>> { { 500, 2 } }));
    EXPECT_EQ(chequeRows(), (std::vector<ChequeRow> { { 2, "MN", 100 } }));
}

// The code goes with the bank into its payment lines and, so that no cheque is left on a code another
// bank may take later, into its cheques too: all in one transaction.
TEST_F(BankChequeIntegrity, ABanksNewCodeReachesItsFiveLinesAndThreeChequesTogether)
{
    bank(2, "INTERBANK");
    bank(3, "SCOTIABANK");
    // Movements 500 to 504 go to bank 2. Movement 505 goes to bank 3 as the line that must not
    // move.
    for (Long nromov = 500; nromov < 505; ++nromov)
        line(2, nromov);
    line(3, 505);
    cheque(2, "MN", 100);
    cheque(2, "MN", 101);
    cheque(2, "ME", 100);
    // Same currency and number as one of bank 2's cheques, so a move that matched on those alone
    // would wrongly take this one too.
    cheque(3, "MN", 100);

    readBank(2);
    const LinkSnapshot snapshot = RISNAP(banks);
    banks.rec.CODBAN = 9;
    const IntegrityResult r = RIUPDATE(banks, snapshot);
    ASSERT_TRUE(r.done()) << r.warning << " " << r.subject << " " << r.status.message;

    // Code 2 is replaced, not copied: 9 is there and 2 is gone.
    EXPECT_EQ(bankCodes(), (std::vector<Long> { 3, 9 }));
    EXPECT_EQ(lineBanks(),
        (std::vector<std::pair<Long, Long>> {
            { 500, 9 }, { 501, 9 }, { 502, 9 }, { 503, 9 }, { 504, 9 }, { 505, 3 } }));
    EXPECT_EQ(chequeRows(),
        (std::vector<ChequeRow> { { 3, "MN", 100 }, { 9, "ME", 100 }, { 9, "MN", 100 }, { 9, "MN", 101 } }));
}

// A cheque left under bank 9 by the old system, with the currency and number of one of bank 2's, stops
// the move half-way through the cheques: the bank, its lines and the cheques already moved go back.
TEST_F(BankChequeIntegrity, ACodeChangeStoppedHalfWayLeavesBankLinesAndChequesAsTheyWere)
{
    bank(2, "INTERBANK");
    line(2, 500);
    line(2, 501);
    cheque(2, "MN", 100);
    cheque(2, "MN", 101);
    cheque(2, "MN", 102);
    // Moving bank 2 to 9 would turn 2/MN/101 into 9/MN/101, which this row already occupies.
    // Numbers 100 and 102 have no such clash.
    cheque(9, "MN", 101);
    const std::vector<ChequeRow> before = chequeRows();

    readBank(2);
    const LinkSnapshot snapshot = RISNAP(banks);
    banks.rec.CODBAN = 9;
    const IntegrityResult r = RIUPDATE(banks, snapshot);
    // This is Failed, not a refusal by rule: the conflict appears only while the cheques are being
    // written.
    EXPECT_EQ(r.outcome, IntegrityOutcome::Failed);
    EXPECT_EQ(r.subject, "Cheque");

    EXPECT_EQ(bankCodes(), (std::vector<Long> { 2 }));
    EXPECT_EQ(lineBanks(), (std::vector<std::pair<Long, Long>> { { 500, 2 }, { 501, 2 } }));
    EXPECT_EQ(chequeRows(), before);
}

TEST_F(BankChequeIntegrity, AnotherStationsChangeToTheBankIsShownInsteadOfWrittenOver)
{
    bank(2, "INTERBANK");
    line(2, 500);
    // A second handle on the same file plays the other station. Its put falls after the snapshot
    // and before the update, which is the moment under test.
    File<Banco> other;
    ASSERT_TRUE(other.open());
    other.rec.CODBAN = 2;
    ASSERT_TRUE(other.get("KeyCodBan"));

    readBank(2);
    const LinkSnapshot snapshot = RISNAP(banks);
    other.rec.NOMBRE = "INTERBANK SAA";
    ASSERT_TRUE(other.put());

    banks.rec.CODBAN = 9;
    banks.rec.NOMBRE = "INTERBANK PERU";
    const IntegrityResult r = RIUPDATE(banks, snapshot, true);
    EXPECT_EQ(r.outcome, IntegrityOutcome::ChangedByOther);
    EXPECT_EQ(r.warning, 38);
    // The buffer now holds the stored record, so both local edits are gone: the code is 2 again,
    // not 9, and the name is the other station's.
    EXPECT_EQ(banks.rec.CODBAN, 2);
    EXPECT_EQ(banks.rec.NOMBRE, "INTERBANK SAA");
    EXPECT_EQ(lineBanks(), (std::vector<std::pair<Long, Long>> { { 500, 2 } }));
}

} // namespace
} // namespace vlm::test
