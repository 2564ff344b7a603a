/*
 * Exercises credit notes built from item lines through the fixture's add, change, remove and
 * annul, then reads header, lines and stock balance back from the files. One group of cases checks
 * that line actions keep the header totals in step, and that the line limit, an annulment or
 * amounts typed by text stop them. Another sends header edits through the guarded change, which
 * recomputes the totals from the stored lines. The last calls the step that fills a note from its
 * referenced document directly, on a header held in memory, so it needs contacts, salesman link
 * and invoice stored beforehand.
 */
#include "credit_note_fixture.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/venclien.h"
#include "sales/documents/credit_note_items.h"
#include "sales/documents/note_reference.h"
#include "warehouse/documents/tests/support/stock_invariants.h"

namespace vlm::test {
namespace {

// Compared whole, with its leading space and closing bars. Adding a line and changing the header
// must both refuse with this same text.
constexpr const char* ByTextRefusal = " ESTA NOTA SE TRABAJA EN NOTAS DE CREDITO - TEXTO ||";

class CreditNoteItemsTest : public CreditNoteTest {
public:
    // The fields follow the order of the brace lists in the cases: { 100, 100, 100, 18, 118 } is a
    // taxed base of 100, its IGV of 18 and the total. The exempt base has no place here, so a case
    // with exempt amounts must check BIOE itself.
    struct Totals {
        Real bi, biog, subtot, igv, total;
    };
    void expectTotals(Long note, const Totals& t)
    {
        const CabMov h = headerOf(note);
        EXPECT_DOUBLE_EQ(h.BI, t.bi);
        EXPECT_DOUBLE_EQ(h.BIOG, t.biog);
        EXPECT_DOUBLE_EQ(h.SUBTOT, t.subtot);
        EXPECT_DOUBLE_EQ(h.IGV, t.igv);
        EXPECT_DOUBLE_EQ(h.TOTAL, t.total);
    }
    // Applies the edit through changeItemsNoteHeader with a snapshot of the header, so locks and
    // recomputation take part. The cases use editHeader instead when they need to plant a state
    // that this path would refuse or correct.
    warehouse::ActionResult changeNoteHeader(Long note, const std::function<void(CabMov&)>& edit)
    {
        return onHeaderOf(note, edit, [this](File<CabMov>& target, const LinkSnapshot& snapshot) {
            return sales::changeItemsNoteHeader(files.stock, target, snapshot);
        });
    }
};

// One taxed line with the IGV included, changed and deleted: the header follows each step in the same
// action, and no stock moves.
TEST_F(CreditNoteItemsTest, EachLineActionKeepsTheNotesTotalsAndMovesNoStock)
{
    const Long note = newNote({});
    const KrdexRes before = balance();
    const warehouse::ActionResult added = add(note, 1, 1, 118);
    ASSERT_TRUE(added.done()) << added.refusal;
    // The price includes 18% IGV: 118 / 1.18 gives a base of 100 and 18 of tax. The change to 59
    // below gives 50 and 9 in the same way.
    expectTotals(note, { 100, 100, 100, 18, 118 });
    ASSERT_TRUE(change(added.lineRecord, 1, 1, 59).done());
    expectTotals(note, { 50, 50, 50, 9, 59 });
    ASSERT_TRUE(remove(added.lineRecord).done());
    expectTotals(note, { 0, 0, 0, 0, 0 });
    // Both the balance on hand and the accumulated issues are compared, so a movement that was
    // written and then reversed in only one of them would still show.
    EXPECT_DOUBLE_EQ(balance().SALACT, before.SALACT);
    EXPECT_DOUBLE_EQ(balance().TOTSAL, before.TOTSAL);
    EXPECT_EQ(stockInvariantProblems(testCodes()), std::vector<std::string> {});
}

// The line with the unknown unit counts towards the nine: one such line plus the eight of the loop
// fill the note, and the next add is refused without storing anything.
TEST_F(CreditNoteItemsTest, ANoteHoldsNineLinesAndKeepsAUnitWithoutFactor)
{
    const Long note = newNote({});
    const warehouse::ActionResult unknown = add(note, 2, sale::UnknownUnit, 5);
    ASSERT_TRUE(unknown.done()) << unknown.refusal;
    // With no factor known the equivalence is stored as 0, yet the amount comes from quantity and
    // price alone: 2 x 5 = 10.
    EXPECT_DOUBLE_EQ(unknown.line.EQUIVALENCIA, 0);
    EXPECT_DOUBLE_EQ(unknown.line.TOTAL, 10);
    for (int i = 1; i < 9; ++i)
        ASSERT_TRUE(add(note, 1, 1, 10 + i).done()) << i;
    const warehouse::ActionResult tenth = add(note, 1, 1, 99);
    EXPECT_EQ(tenth.refusal, "  NUMERO DE ITEMS PERMITIDO :  9 || ");
    EXPECT_EQ(warehouse::linesOf(files.stock.det, note).size(), 9u);
}

// An annulled note is locked like a printed one: its lines neither grow, change nor go.
TEST_F(CreditNoteItemsTest, AnAnnulledNotesLinesAreRefused)
{
    const Long note = newNote({ 30 });
    // Changing and removing address a line by its record, so it is looked up while the note is
    // still open.
    const std::int64_t line = warehouse::linesOf(files.stock.det, note).at(0).record;
    ASSERT_TRUE(annul(note).done());
    // Read after the annulment, so that the last check compares against what the annulment left
    // rather than against the total of 30 before it.
    const CabMov annulled = headerOf(note);
    EXPECT_EQ(add(note, 1, 1, 5).refusal, "EL DOCUMENTO ESTA ANULADO ||");
    EXPECT_EQ(change(line, 1, 1, 7).refusal, "EL DOCUMENTO ESTA ANULADO ||");
    EXPECT_EQ(remove(line).refusal, "EL DOCUMENTO ESTA ANULADO ||");
    EXPECT_EQ(warehouse::linesOf(files.stock.det, note).size(), 1u);
    EXPECT_DOUBLE_EQ(headerOf(note).TOTAL, annulled.TOTAL);
}

// A note by text reached from the window of notes by items: neither a new line nor a header change
// touches its typed amounts.
TEST_F(CreditNoteItemsTest, ANoteByTextTakesNoLineAndNoRecomputationHere)
{
    const Long note = typedNote();
    EXPECT_EQ(add(note, 1, 1, 10).refusal, ByTextRefusal);
    const warehouse::ActionResult changed = changeNoteHeader(note, [](CabMov& h) { h.VENCOD = 4; });
    EXPECT_EQ(changed.refusal, ByTextRefusal);
    const CabMov kept = headerOf(note);
    EXPECT_DOUBLE_EQ(kept.TOTAL, 138);
    EXPECT_DOUBLE_EQ(kept.BIOE, 20);
    // The refusal drops the whole edit: the salesman that was asked for is not stored either.
    EXPECT_EQ(kept.VENCOD, 0);
    EXPECT_TRUE(warehouse::linesOf(files.stock.det, note).empty());
}

// The two exempt lines add up to 20 + 30 = 50. The planted 999 must give way to that sum even
// though the edit itself touches only the salesman.
TEST_F(CreditNoteItemsTest, AConfirmedChangePutsDriftedTotalsRightFromTheLines)
{
    const Long note = newNote({ 20, 30 });
    editHeader(note, [](CabMov& h) { h.TOTAL = 999; });
    ASSERT_TRUE(changeNoteHeader(note, [](CabMov& h) { h.VENCOD = 4; }).done());
    EXPECT_DOUBLE_EQ(headerOf(note).TOTAL, 50);
    EXPECT_EQ(headerOf(note).VENCOD, 4);
    // Emptied of its lines, a note by items is no note by text: it still changes here.
    for (const warehouse::StoredLine& line : warehouse::linesOf(files.stock.det, note))
        ASSERT_TRUE(remove(line.record).done());
    EXPECT_TRUE(changeNoteHeader(note, [](CabMov& h) { h.VENCOD = 5; }).done());
}

// The invoice 1-123 belongs to the client, whose condition is 2 and salesman 9; client 6 has condition
// 3 and no salesman.
TEST_F(CreditNoteItemsTest, TheReferencedDocumentFillsOnlyWhatTheNoteLacks)
{
    for (const auto& [client, condition] : { std::pair<Long, Long> { Client, 2 }, { OtherClient, 3 } })
        storeRecord<Contacto>([client, condition](Contacto& r) {
            r.CONCOD = client;
            r.CONTIPO = "CLIENTE";
            r.CONRAZ = "CLIENTE " + std::to_string(client);
            r.CODVTA = condition;
        });
    // Only the first client gets a salesman link, which is why the case with the other client
    // expects salesman 0.
    storeRecord<VenClien>([](VenClien& r) {
        r.CONCOD = Client;
        r.VENCOD = 9;
    });
    CabMov invoice = factura(newBoleta(), Day1, 1, Invoice);
    invoice.CONCOD = Client;
    editHeader(invoice.NROMOV, [&invoice](CabMov& h) { h = invoice; });
    // The fields before found are what the note already holds, with 0 for not entered; those after
    // it are what it must hold afterwards. In the third case client 6 stays, so the condition is
    // that client's 3 and not the 2 of the invoice's owner.
    struct Case {
        const char* name;
        Long refnum, client, condition, salesman;
        bool found;
        Long wantClient, wantCondition, wantSalesman;
    } const cases[] = {
        { "a new note", Invoice, 0, 0, 0, true, Client, 2, 9 },
        { "a condition typed first", Invoice, 0, 4, 0, true, Client, 4, 9 },
        { "another client entered", Invoice, OtherClient, 0, 0, true, OtherClient, 3, 0 },
        { "no such document", 999, 0, 0, 0, false, 0, 0, 0 },
    };
    File<CabMov> refs;
    File<Contacto> con;
    File<VenClien> links;
    ASSERT_TRUE(refs.open() && con.open() && links.open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CabMov note = creditNote(99, Day1 + 3, c.client, c.refnum);
        note.CODVTA = c.condition;
        note.VENCOD = c.salesman;
        // Set apart from the note's own date, Day1 + 3, so that the check below fails if the step
        // leaves the field alone.
        note.FCHDOC = Day1;
        EXPECT_EQ(sales::takeReferenceDefaults(refs, con, links, note), c.found);
        EXPECT_EQ(note.CONCOD, c.wantClient);
        EXPECT_EQ(note.CODVTA, c.wantCondition);
        EXPECT_EQ(note.VENCOD, c.wantSalesman);
        EXPECT_EQ(note.FCHDOC, Day1 + 3); // the step runs whether the document is found or not
        // The invoice is a header of the same record type with its own movement number; the note
        // must keep 99.
        EXPECT_EQ(note.NROMOV, 99);
    }
}

} // namespace
} // namespace vlm::test
