#include "credit_note_fixture.h"
#include "sales/documents/credit_note_account.h"
#include "sales/documents/credit_note_kind.h"

#include <functional>
#include <map>
#include <random>

namespace vlm::test {
namespace {

using sales::CreditSkip;

TEST_F(CreditNoteTest, TheFirstPrintTakesTheNoteOffItsReceivableWithOneLineOfEveryField)
{
    const Long note = newNote({ 20, 20, 10 }); // three lines, one application
    const Printed printed = print(note);
    ASSERT_TRUE(printed.start.printable()) << printed.start.result.refusal << printed.start.result.status.message;
    EXPECT_EQ(printed.effect.skipped, CreditSkip::None);
    EXPECT_EQ(printed.effect.notice, "");
    expectAccount(50, 150, 1);
    const DCtaCte line = paymentLinesOf(Account).at(0);
    EXPECT_EQ(line.NROMOV, Account);
    EXPECT_EQ(line.FECHA, Day1 + 4); // the note's date, not the day it was printed
    EXPECT_EQ(line.DOCCOD, "NC");
    EXPECT_EQ(line.NUMERO, "001-000045");
    EXPECT_EQ(line.MONCOD, "MN");
    EXPECT_DOUBLE_EQ(line.PAGO, 50);
    EXPECT_DOUBLE_EQ(line.DOLAR, 0);
    EXPECT_DOUBLE_EQ(line.AMORTIZA, 50);
    EXPECT_EQ(line.OBSERVACION, "AUTOMATIZADO");
    EXPECT_EQ(line.NROCJA, 0);
    EXPECT_EQ(line.CODBAN, 0);
    EXPECT_EQ(line.FCHDEP, 0);
    EXPECT_EQ(line.FCHDIS, 0);
    const CabMov stored = headerOf(note);
    EXPECT_EQ(stored.IMPRESO, "SI");
    EXPECT_EQ(stored.NUMERO, FirstNoteNumber);
    EXPECT_EQ(counterOf("NC", 1), FirstNoteNumber + 1);

    const sales::CreditEffect annulled = annul(note);
    ASSERT_TRUE(annulled.done()) << annulled.action.refusal << annulled.action.status.message;
    EXPECT_EQ(annulled.skipped, CreditSkip::None);
    EXPECT_EQ(headerOf(note).FLGANU, "SI");
    expectAccount(0, 200, 0);
}

// Notes whose receivable cannot take them: the print completes and marks the note, nothing is applied,
// and the user is told why; a note above the balance takes it below zero.
TEST_F(CreditNoteTest, WhatTheApplicationMakesOfEachReceivable)
{
    addReceivable(901, Client, 124, 300, "ME");
    addReceivable(902, OtherClient, 125, 300);
    struct Case {
        const char* name;
        Real price;
        Long refnum;
        CreditSkip skip;
        const char* notice;
        Long account;
        Real pagos, saldo;
    } const cases[] = {
        { "above the balance", 250, Invoice, CreditSkip::None, "", Account, 250, -50 },
        { "no such document", 30, 777, CreditSkip::NoReceivable,
            " NO EXISTE LA CTA CTE DE FA 1-777 PARA EL CLIENTE 5: LA NOTA NO SE APLICO ||", Account, 0, 200 },
        { "a dollar receivable", 30, 124, CreditSkip::NotSoles,
            " LA CTA CTE DE FA 1-124 NO ESTA EN SOLES: LA NOTA NO SE APLICO ||", 901, 0, 300 },
        { "another client's document", 30, 125, CreditSkip::NoReceivable,
            " NO EXISTE LA CTA CTE DE FA 1-125 PARA EL CLIENTE 5: LA NOTA NO SE APLICO ||", 902, 0, 300 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Long note = newNote({ c.price }, c.refnum);
        const Printed printed = print(note);
        ASSERT_TRUE(printed.start.printable()) << printed.start.result.refusal;
        EXPECT_EQ(headerOf(note).IMPRESO, "SI");
        EXPECT_EQ(printed.effect.skipped, c.skip);
        EXPECT_EQ(printed.effect.notice, c.notice);
        const CCtaCte account = receivableOf(c.account);
        EXPECT_DOUBLE_EQ(account.PAGOS, c.pagos);
        EXPECT_DOUBLE_EQ(account.SALDO, c.saldo);
        // The annulment finds nothing of its own to give back either, and says so.
        const sales::CreditEffect annulled = annul(note);
        ASSERT_TRUE(annulled.done());
        EXPECT_EQ(annulled.skipped == CreditSkip::None, c.skip == CreditSkip::None);
        EXPECT_EQ(annulled.notice.empty(), c.skip == CreditSkip::None);
        EXPECT_DOUBLE_EQ(receivableOf(c.account).PAGOS, 0);
    }
    EXPECT_EQ(receivableProblems(), std::vector<std::string> {});
}

// Two notes of the same date and amount on one receivable: each annulment takes back its own line only.
TEST_F(CreditNoteTest, AnnullingOneNoteKeepsTheOtherNotesLine)
{
    const Long first = newNote({ 40 });
    const Long second = newNote({ 40 });
    ASSERT_TRUE(print(first).start.printable());
    ASSERT_TRUE(print(second).start.printable());
    expectAccount(80, 120, 2);
    // An unprinted note under the peeked number the first one took has nothing to give back.
    const Long peeked = newNote({ 40 });
    editHeader(peeked, [](CabMov& h) { h.NUMERO = FirstNoteNumber; });
    const sales::CreditEffect never = annul(peeked);
    ASSERT_TRUE(never.done());
    EXPECT_EQ(never.skipped, CreditSkip::NeverApplied);
    EXPECT_NE(never.notice, "");
    expectAccount(80, 120, 2);

    ASSERT_TRUE(annul(second).done());
    expectAccount(40, 160, 1);
    EXPECT_EQ(paymentLinesOf(Account).at(0).NUMERO, "001-000045");
}

TEST_F(CreditNoteTest, AnAnnulledNoteIsNeverAppliedAndItsAnnulmentReversesNothing)
{
    const Long note = newNote({ 60 });
    const sales::CreditEffect annulled = annul(note);
    ASSERT_TRUE(annulled.done());
    EXPECT_EQ(annulled.skipped, CreditSkip::NeverApplied);
    EXPECT_NE(annulled.notice, "");
    const Printed printed = print(note);
    EXPECT_FALSE(printed.start.result.done());
    EXPECT_EQ(headerOf(note).IMPRESO, "NO");
    expectAccount(0, 200, 0);
    EXPECT_EQ(counterOf("NC", 1), FirstNoteNumber);
    // Whatever print hook reaches an annulled note applies nothing of it.
    const sales::CreditEffect applied = sales::applyCreditNote(ledger, headerOf(note));
    ASSERT_TRUE(applied.done());
    EXPECT_EQ(applied.skipped, CreditSkip::Annulled);
    EXPECT_EQ(applied.notice, " LA NOTA ESTA ANULADA: LA NOTA NO SE APLICO ||");
    expectAccount(0, 200, 0);
    // A second annulment is refused and gives nothing back.
    EXPECT_FALSE(annul(note).done());
}

TEST_F(CreditNoteTest, AReprintAfterReopeningAppliesNothingASecondTime)
{
    const Long note = newNote({ 70 });
    ASSERT_TRUE(print(note).start.printable());
    reopen(note);
    const Printed again = print(note);
    ASSERT_TRUE(again.start.printable()) << again.start.result.refusal;
    EXPECT_EQ(again.effect.skipped, CreditSkip::AlreadyApplied);
    EXPECT_EQ(again.effect.notice, " LA NOTA YA ESTABA APLICADA A LA CTA CTE DE FA 1-123 ||");
    EXPECT_EQ(counterOf("NC", 1), FirstNoteNumber + 1);
    expectAccount(70, 130, 1);
    // Reopened and annulled, it still gives back what it took.
    reopen(note);
    ASSERT_TRUE(annul(note).done());
    expectAccount(0, 200, 0);
}

// A note printed, opened again, changed and printed once more stands applied as its new paper reads:
// moved to the receivable it names now, or rewritten to its new total; its annulment then gives back
// what stands, wherever it stands.
TEST_F(CreditNoteTest, AReprintAfterAChangeMovesOrRewritesTheApplication)
{
    addReceivable(901, Client, 124, 100);
    struct Case {
        const char* name;
        std::function<void(CreditNoteTest&, Long)> change;
        Real onInvoice, onOther;
    };
    const Case cases[] = {
        { "its reference changed",
            [](CreditNoteTest& t, Long n) { t.editHeader(n, [](CabMov& h) { h.REFNUM = 124; }); }, 0, 50 },
        { "a line of 30 added",
            [](CreditNoteTest& t, Long n) { EXPECT_TRUE(t.add(n, 1, 1, 30, sale::Articles[1], "SI").done()); }, 80, 0 },
        { "its reference named nothing",
            [](CreditNoteTest& t, Long n) { t.editHeader(n, [](CabMov& h) { h.REFNUM = 999; }); }, 0, 0 },
        { "nothing changed", [](CreditNoteTest&, Long) {}, 50, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Long note = newNote({ 50 });
        ASSERT_TRUE(print(note).start.printable());
        reopen(note);
        c.change(*this, note);
        ASSERT_TRUE(print(note).start.printable());
        EXPECT_DOUBLE_EQ(receivableOf(Account).PAGOS, c.onInvoice);
        EXPECT_DOUBLE_EQ(receivableOf(901).PAGOS, c.onOther);
        EXPECT_EQ(creditNoteProblems(), std::vector<std::string> {});
        ASSERT_TRUE(annul(note).done());
        EXPECT_DOUBLE_EQ(receivableOf(Account).PAGOS, 0);
        EXPECT_DOUBLE_EQ(receivableOf(901).PAGOS, 0);
        EXPECT_EQ(receivableProblems(), std::vector<std::string> {});
    }
}

// What the firm owes a supplier under the same contact and document key is no receivable: the note
// passes it by, and its annulment gives back only what it took.
TEST_F(CreditNoteTest, APayableOfTheSameDocumentKeyIsNeverPaidByANote)
{
    addReceivable(898, Client, 124, 500, "MN", "FA", 1, "COMPRAS");
    addReceivable(901, Client, 124, 200);
    addReceivable(899, Client, 125, 500, "MN", "FA", 1, "COMPRAS");
    const Long note = newNote({ 118 }, 124);
    const Printed printed = print(note);
    ASSERT_TRUE(printed.start.printable());
    EXPECT_EQ(printed.effect.account, 901);
    EXPECT_DOUBLE_EQ(receivableOf(901).PAGOS, 118);
    EXPECT_DOUBLE_EQ(receivableOf(898).PAGOS, 0);

    const Printed onlyPayable = print(newNote({ 10 }, 125));
    EXPECT_EQ(onlyPayable.effect.skipped, CreditSkip::NoReceivable);
    EXPECT_DOUBLE_EQ(receivableOf(899).PAGOS, 0);

    ASSERT_TRUE(annul(note).done());
    EXPECT_DOUBLE_EQ(receivableOf(901).PAGOS, 0);
    EXPECT_DOUBLE_EQ(receivableOf(898).PAGOS, 0);
}

TEST_F(CreditNoteTest, ANumberItsPaymentLineCannotHoldRefusesThePrintWritingNothing)
{
    setCounter("NC", 1, 1000000);
    const Long note = newNote({ 10 });
    const CabMov before = headerOf(note);
    const Printed printed = print(note);
    EXPECT_FALSE(printed.start.result.done());
    EXPECT_EQ(printed.start.result.refusal, " EL NUMERO DE LA NOTA NO CABE EN LA CTA CTE (HASTA 999-999999) ||");
    EXPECT_EQ(headerOf(note).IMPRESO, "NO");
    EXPECT_EQ(headerOf(note).NUMERO, before.NUMERO);
    EXPECT_EQ(counterOf("NC", 1), 1000000);
    expectAccount(0, 200, 0);
}

TEST_F(CreditNoteTest, ANoteWithoutLinesIsMarkedNumberedAndAppliedWithItsZeroTotal)
{
    const Long note = newNote({});
    const Printed printed = print(note);
    ASSERT_TRUE(printed.start.printable()) << printed.start.result.refusal;
    EXPECT_EQ(headerOf(note).IMPRESO, "SI");
    EXPECT_EQ(counterOf("NC", 1), FirstNoteNumber + 1);
    expectAccount(0, 200, 1);
}

TEST_F(CreditNoteTest, ANoteByTextIsRefusedByThePrintOfNotesByItemsWithItsAmountsKept)
{
    const Long note = typedNote();
    const Printed printed = print(note);
    EXPECT_EQ(printed.start.refusalTitle, "¡ E R R O R !");
    EXPECT_EQ(printed.start.result.refusal, " ESTA NOTA SE TRABAJA EN NOTAS DE CREDITO - TEXTO ||");
    const CabMov kept = headerOf(note);
    EXPECT_DOUBLE_EQ(kept.TOTAL, 138);
    EXPECT_DOUBLE_EQ(kept.BIOE, 20);
    EXPECT_EQ(kept.IMPRESO, "NO");
    EXPECT_EQ(counterOf("NC", 1), FirstNoteNumber);
    expectAccount(0, 200, 0);
}

TEST(NoteKind, LinesMakeANoteByItemsTypedAmountsWithoutLinesANoteByText)
{
    CabMov typed;
    typed.BI = 100;
    typed.TOTAL = 118;
    CabMov exemptOnly;
    exemptOnly.BIOE = 20;
    CabMov cleared;
    cleared.TOTAL = 0.004; // nothing to the cent
    struct Case {
        const char* name;
        CabMov note;
        bool lines;
        sales::NoteKind kind;
    } const cases[] = {
        { "lines", typed, true, sales::NoteKind::ByItems },
        { "typed amounts", typed, false, sales::NoteKind::ByText },
        { "an exempt amount only", exemptOnly, false, sales::NoteKind::ByText },
        { "nothing yet", cleared, false, sales::NoteKind::Empty },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sales::noteKind(c.note, c.lines), c.kind) << c.name;

    using sales::NoteKind;
    EXPECT_EQ(sales::otherKindRefusal(NoteKind::ByItems, NoteKind::ByText),
        " ESTA NOTA SE TRABAJA EN NOTAS DE CREDITO - TEXTO ||");
    EXPECT_EQ(sales::otherKindRefusal(NoteKind::ByText, NoteKind::ByItems),
        " ESTA NOTA SE TRABAJA EN NOTAS DE CREDITO - ITEMS ||");
    for (NoteKind window : { NoteKind::ByItems, NoteKind::ByText }) {
        EXPECT_EQ(sales::otherKindRefusal(window, window), std::nullopt);
        EXPECT_EQ(sales::otherKindRefusal(window, NoteKind::Empty), std::nullopt);
    }
}

// Random prints, annulments, reopenings and reprints of notes over three receivables (one in dollars)
// and a reference without one, against a model of what each receivable must have lost.
// Notes printed, annulled, opened again, their reference, client or lines changed and printed once more,
// in a random order: each counts once, on the receivable its last print named, for its total then. A
// purchase of the same document key from the same contact, written before the sale's receivable, is
// never touched.
TEST_F(CreditNoteTest, RandomPrintsAnnulmentsAndReprintsKeepEveryReceivableInStepWithItsNotes)
{
    addReceivable(898, Client, 124, 70, "MN", "FA", 1, "COMPRAS");
    addReceivable(901, Client, 124, 50);
    addReceivable(902, Client, 125, 80, "ME");
    addReceivable(903, OtherClient, Invoice, 60);
    const Long refnums[] = { Invoice, 124, 125, 999 };
    // The receivable in soles a note of the client on the document takes its total off; 0 for none.
    auto accountOf = [](Long client, Long refnum) -> Long {
        if (client == Client)
            return refnum == Invoice ? Account : refnum == 124 ? 901 : 0;
        return refnum == Invoice ? 903 : 0;
    };
    struct NoteModel {
        Long nromov;
        Long client;
        Long refnum;
        Real total;
        bool printed = false, annulled = false;
        Long appliedTo = 0; // where its last print took its total off, 0 for nowhere
        Real appliedTotal = 0;
    };
    std::vector<NoteModel> notes;
    std::map<Long, Real> taken { { Account, 0 }, { 901, 0 }, { 903, 0 } };
    std::mt19937 random(20261214);
    for (int step = 0; step < 160; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const unsigned what = random() % 7;
        if (notes.empty() || what == 0) {
            const Long refnum = refnums[random() % std::size(refnums)];
            const Real price = 5.0 * (1 + random() % 20);
            notes.push_back({ newNote({ price, 1.25 }, refnum), Client, refnum, price + 1.25 });
            continue;
        }
        NoteModel& n = notes[random() % notes.size()];
        const bool open = !n.printed && !n.annulled;
        if (what == 1) {
            const Printed printed = print(n.nromov);
            ASSERT_EQ(printed.start.result.done(), open);
            if (!open)
                continue;
            n.printed = true;
            if (n.appliedTo != 0)
                taken[n.appliedTo] -= n.appliedTotal;
            n.appliedTo = accountOf(n.client, n.refnum);
            n.appliedTotal = n.total;
            if (n.appliedTo != 0)
                taken[n.appliedTo] += n.total;
        } else if (what == 2) {
            const sales::CreditEffect annulled = annul(n.nromov);
            ASSERT_EQ(annulled.done(), !n.annulled);
            if (!annulled.done())
                continue;
            n.annulled = true;
            EXPECT_EQ(annulled.skipped == CreditSkip::None, n.appliedTo != 0);
            if (n.appliedTo != 0)
                taken[n.appliedTo] -= n.appliedTotal;
            n.appliedTo = 0;
        } else if (what == 3 && n.printed) {
            reopen(n.nromov);
            n.printed = false;
        } else if (what == 4 && open) {
            n.refnum = refnums[random() % std::size(refnums)];
            editHeader(n.nromov, [&n](CabMov& h) { h.REFNUM = n.refnum; });
        } else if (what == 5 && open) {
            n.client = n.client == Client ? OtherClient : Client;
            editHeader(n.nromov, [&n](CabMov& h) { h.CONCOD = n.client; });
        } else if (what == 6 && open) {
            const Real price = 2.5 * (1 + random() % 8);
            ASSERT_TRUE(add(n.nromov, 1, 1, price, sale::Articles[2], "SI").done());
            n.total += price;
        }
        for (const auto& [account, sum] : taken)
            ASSERT_NEAR(receivableOf(account).PAGOS, sum, 0.001) << "cuenta " << account;
        ASSERT_EQ(receivableProblems(), std::vector<std::string> {});
        ASSERT_EQ(creditNoteProblems(), std::vector<std::string> {});
    }
    EXPECT_DOUBLE_EQ(receivableOf(902).PAGOS, 0);
    EXPECT_DOUBLE_EQ(receivableOf(898).PAGOS, 0);
}

} // namespace
} // namespace vlm::test
