/*
 * Tests sales headers whose amounts are typed by hand instead of being summed from lines. The
 * plain tests check the arithmetic and the cutting of note text on loose values; the fixture's
 * tests store headers, pass them to the sales functions and read them back from the file. Tests of
 * refused changes, deletions and annulments also check that the stored header survived. Where
 * another station is imitated, a header is changed through a second File while the first still
 * holds the earlier copy, so the order of load, change and call matters there.
 */
#include "dictionary/globals.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/venclien.h"
#include "sale_fixture.h"
#include "sales/documents/boleta_header.h"
#include "sales/documents/credit_note_kind.h"
#include "sales/documents/first_print.h"
#include "sales/documents/note_amounts.h"
#include "sales/documents/note_reference.h"
#include "sales/documents/sale_print_values.h"
#include "sales/documents/typed_header_actions.h"
#include "sales/documents/typed_sale.h"
#include "sales/tests/support/sale_print_data.h"

#include <algorithm>
#include <sstream>

namespace vlm::test {
namespace {

// Every field of a header, to tell whether anything but the fields a step may touch changed.
std::string imageOf(const CabMov& header)
{
    // The branch is chosen at compile time by what the member offers: str(), a value field, or
    // neither. The bar written after each member keeps neighbours apart, so that 1 and 23 cannot
    // read the same as 12 and 3. Floating numbers go through the stream's default six significant
    // digits, so a difference beyond those does not show.
    std::ostringstream out;
    CabMov::visit(header, [&out](int, const auto& member) {
        if constexpr (requires { member.str(); })
            out << member.str() << '|';
        else if constexpr (requires { member.value; })
            out << member.value << '|';
        else
            out << member << '|';
    });
    return out.str();
}

// BI and SUBTOT are both taxed plus exempt, and TOTAL adds the typed IGV: 100 + 50 = 150, then 150
// + 18 = 168. The third case would fail if any step rounded to cents, since 0.006 and 0.0064 would
// both become 0.01.
TEST(TypedSaleAmounts, AnOtherSaleKeepsItsTypedIgvAndRoundsNothing)
{
    struct Case {
        Real biog, bioe, igv;
        Real bi, total;
    };
    const Case cases[] = {
        { 100, 50, 18, 150, 168 },
        { 100, 0, 5, 100, 105 }, // an IGV that does not match the percent is kept as typed
        { 0.005, 0.001, 0.0004, 0.006, 0.0064 },
    };
    for (const Case& c : cases) {
        CabMov sale;
        sale.BIOG = c.biog;
        sale.BIOE = c.bioe;
        sale.IGV = c.igv;
        // The percent stays at 18 for every case, so the typed 5 on a base of 100 disagrees with
        // it; a recomputed IGV would give 18 and a total of 118 instead of 105.
        sale.PIGV = 18;
        sales::otherSaleAmounts(sale);
        EXPECT_DOUBLE_EQ(sale.BI, c.bi) << c.biog;
        EXPECT_DOUBLE_EQ(sale.SUBTOT, c.bi) << c.biog;
        EXPECT_DOUBLE_EQ(sale.IGV, c.igv) << c.biog;
        EXPECT_DOUBLE_EQ(sale.TOTAL, c.total) << c.biog;
    }
}

TEST(TypedSaleAmounts, ANoteTextIsCutToTheLinesItsPaperHolds)
{
    // A carriage return and trailing blanks go with the line break, and the last line kept has no
    // break after it.
    EXPECT_EQ(sales::firstLines("UNO\r\nDOS  \nTRES", 2), "UNO\nDOS");
    EXPECT_EQ(sales::firstLines("SOLO UNA", 8), "SOLO UNA");
    EXPECT_EQ(sales::firstLines("", 8), "");
    std::string ten;
    for (int n = 1; n <= 10; ++n)
        ten += "LINEA " + std::to_string(n) + "\n";
    // Without a second argument the limit is eight lines. Seven breaks for eight lines shows again
    // that the last one ends without a break, although each of the ten lines put in had one.
    const std::string eight = sales::firstLines(ten);
    EXPECT_EQ(std::count(eight.begin(), eight.end(), '\n'), 7);
    EXPECT_TRUE(eight.ends_with("LINEA 8"));
}

// Sales headers over the stocked boleta warehouse; client 5 buys under condition 2 from salesman 4, client 6
// has no condition and no salesman. Factura 1-120 of client 5 stands on the file.
class TypedSaleTest : public SaleFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the records below are stored through what it sets
        // up.
        SaleFixture::SetUp();
        storeRecord<Contacto>([](Contacto& r) {
            r.CONCOD = 5;
            r.CONRAZ = "CLIENTE CINCO";
            r.CONTIPO = "CLIENTE";
            r.CODVTA = 2;
        });
        storeRecord<Contacto>([](Contacto& r) {
            r.CONCOD = 6;
            r.CONRAZ = "CLIENTE SEIS";
            r.CONTIPO = "CLIENTE";
        });
        storeRecord<VenClien>([](VenClien& r) {
            r.CONCOD = 5;
            r.VENCOD = 4;
        });
        facturaNromov = typed("FA", 1, 120, [](CabMov& h) { h.CONCOD = 5; });
    }

public:
    // A default argument takes no part in deducing a template parameter, so Edit needs its own
    // default type; the empty lambda, capturing nothing, converts to that function pointer.
    // Without it, typed("FA", 2, 40) would not compile.
    template <class Edit = void (*)(CabMov&)>
    Long typed(
        const char* doccod, Long serie, Long numero, Edit edit = [](CabMov&) {})
    {
        const Long nromov = newBoleta();
        // The boleta becomes a typed header by losing its TIPMOV and taking the given document
        // number. The caller's edit runs last, so it can override anything set here.
        editHeader(nromov, [&](CabMov& h) {
            h.TIPMOV = "";
            h.DOCCOD = doccod;
            h.SERIE = serie;
            h.NUMERO = numero;
            edit(h);
        });
        return nromov;
    }
    // A note by text of 100 taxed and 20 exempt at 19 % correcting factura 1-120.
    Long textNote(Long client = 5)
    {
        // The number stays 0, as the note has not been printed yet. noteAmounts taxes the 100
        // alone: IGV 19 and a total of 100 + 20 + 19 = 139.
        return typed("NC", 1, 0, [client](CabMov& h) {
            h.CONCOD = client;
            h.REFCOD = "FA";
            h.REFSER = 1;
            h.REFNUM = 120;
            h.BI = 100;
            h.BIOE = 20;
            h.PIGV = 19;
            sales::noteAmounts(h);
        });
    }
    void mark(Long nromov, const char* field)
    {
        // Any name other than "IMPRESO" marks FLGANU, a misspelt one included.
        editHeader(nromov, [field](CabMov& h) { (std::string(field) == "IMPRESO" ? h.IMPRESO : h.FLGANU) = "SI"; });
    }
    std::optional<std::string> refusalOf(const CabMov& h)
    {
        // The search runs on a File of its own, so moving through the stored headers cannot
        // disturb the one being checked.
        File<CabMov> others;
        EXPECT_TRUE(others.open());
        return sales::typedNumberRefusal(others, h, codes::Venta);
    }

    // NROMOV of the stored factura 1-120, set by SetUp.
    Long facturaNromov = 0;
};

// Two separate grounds refuse a number: another sale carries it, or it is at or past the counter
// of its type and series. With the counter at 300, 122 is free, while 300 and 5000 are numbers
// still to be given out. Without a numbering for the type and series, only repetition counts, and
// number 0 passes.
TEST_F(TypedSaleTest, ATypedLegalNumberIsRefusedWhenAnotherSaleCarriesItOrTheNumberingHasStillToGiveIt)
{
    addNumbering("FA", 1, 300);
    const Long purchase = typed("FA", 1, 121, [](CabMov& h) { h.TRACOD = codes::Compra; });
    struct Case {
        const char* name;
        const char* doccod;
        Long serie, numero;
        bool refused;
    };
    const Case cases[] = {
        { "a repeated factura", "FA", 1, 120, true },
        { "repeated in lower case", "fa", 1, 120, true },
        { "a supplier's number is not ours", "FA", 1, 121, false },
        { "a free number below the counter", "FA", 1, 122, false },
        { "the counter's own next number", "FA", 1, 300, true },
        { "past the counter", "FA", 1, 5000, true },
        { "a series without numbering", "FA", 2, 120, false },
        { "a type without numbering", "TK", 1, 120, false },
        { "no number yet", "FA", 1, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CabMov h;
        // A key different from the stored factura's makes this header another sale; under the same
        // key, 1-120 would count as its own number.
        h.NROMOV = 9999;
        h.TRACOD = codes::Venta;
        h.DOCCOD = c.doccod;
        h.SERIE = c.serie;
        h.NUMERO = c.numero;
        const auto refusal = refusalOf(h);
        EXPECT_EQ(refusal.has_value(), c.refused) << refusal.value_or("");
    }
    // The header itself, written again under the number it carries, repeats nothing.
    EXPECT_FALSE(refusalOf(headerOf(facturaNromov)));
    // Makes sure the purchase was stored, since the case of number 121 would otherwise pass merely
    // because nobody carries it.
    EXPECT_NE(purchase, 0);
}

// The client is settled first, and the empty codes then come from that client's records, not from
// the factura's. Client 6 therefore ends with condition 0 and salesman 0, although the factura
// belongs to client 5, who has 2 and 4.
TEST_F(TypedSaleTest, TheReferencedFacturaFillsOnlyWhatTheNoteLeftEmptyAndKeepsWhatWasTyped)
{
    struct Case {
        const char* name;
        Long client, condition, salesman;
        Long refnum;
        Long wantClient, wantCondition, wantSalesman;
        bool found;
    };
    const Case cases[] = {
        { "no client takes the factura's, then its condition and salesman", 0, 0, 0, 120, 5, 2, 4, true },
        { "a client of its own stays and fills empty codes", 6, 0, 0, 120, 6, 0, 0, true },
        { "given codes stay", 0, 7, 8, 120, 5, 7, 8, true },
        { "a number matching nothing changes nothing", 0, 0, 0, 999, 0, 0, 0, false },
    };
    File<CabMov> referenced;
    File<Contacto> con;
    File<VenClien> links;
    ASSERT_TRUE(referenced.open() && con.open() && links.open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CabMov note;
        sales::primeTextNote(note, sales::TypedSaleSettings::configured(), toStdDate(2024, 5, 2), 17);
        // Moved away from FECHA on purpose: the check below then proves that the call brings
        // FCHDOC back to FECHA, which it is expected to do even when no factura is found.
        note.FCHDOC = toStdDate(2024, 1, 1);
        note.CONCOD = c.client;
        note.CODVTA = c.condition;
        note.VENCOD = c.salesman;
        note.REFSER = 1;
        note.REFNUM = c.refnum;
        note.BI = 10.10;
        note.BIOE = 3;
        note.Observacion = "DEVOLUCION PARCIAL";
        const CabMov typed = note;
        EXPECT_EQ(sales::takeReferenceDefaults(referenced, con, links, note), c.found);
        EXPECT_EQ(sales::contactOf(note), c.wantClient);
        EXPECT_EQ(note.CODVTA, c.wantCondition);
        EXPECT_EQ(note.VENCOD, c.wantSalesman);
        EXPECT_EQ(note.FCHDOC, note.FECHA);
        // The four fields the call may touch are put back to their earlier values, so any
        // remaining difference between the images is a field it should have left alone.
        CabMov rest = note;
        rest.CONCOD = typed.CONCOD;
        rest.CODVTA = typed.CODVTA;
        rest.VENCOD = typed.VENCOD;
        rest.FCHDOC = typed.FCHDOC;
        EXPECT_EQ(imageOf(rest), imageOf(typed));
    }
}

TEST_F(TypedSaleTest, AChangeIsWrittenAsTypedAndRefusedOnceAnotherStationPrintedTheNote)
{
    const Long note = textNote();
    // Loads the note, takes the snapshot, edits the copy and writes it. The other station's mark
    // has to fall after the snapshot and before the write; any earlier, and the note would simply
    // be loaded as printed.
    const auto change = [&](Real bi, bool printMeanwhile) {
        File<CabMov> target;
        EXPECT_TRUE(target.open());
        target.rec.NROMOV = note;
        EXPECT_TRUE(target.get("CabMov01"));
        const LinkSnapshot snapshot = RISNAP(target);
        target.rec.BI = bi;
        sales::noteAmounts(target.rec);
        if (printMeanwhile)
            mark(note, "IMPRESO");
        return sales::changeTypedHeader(files.stock, target, snapshot, sales::textNoteRefusal);
    };
    ASSERT_TRUE(change(200, false).done());
    EXPECT_DOUBLE_EQ(headerOf(note).TOTAL, 258); // 200 + 20 + 38: nothing recomputed from (no) lines
    const warehouse::ActionResult refused = change(300, true);
    EXPECT_EQ(refused.refusal, sales::TextNotePrinted);
    // The refused 300 was not written; the 200 of the first change stands.
    EXPECT_DOUBLE_EQ(headerOf(note).BI, 200);
}

TEST_F(TypedSaleTest, ADeletionIsRefusedOnceAnotherStationPrintedTheNote)
{
    const Long note = textNote();
    File<CabMov> target;
    ASSERT_TRUE(target.open());
    target.rec.NROMOV = note;
    ASSERT_TRUE(target.get("CabMov01"));
    // The target still holds the copy read before this mark, so a check of that copy alone would
    // let the deletion through.
    mark(note, "IMPRESO");
    EXPECT_EQ(sales::deleteTypedHeader(files.stock, target, sales::textNoteRefusal).refusal, sales::TextNotePrinted);
    EXPECT_EQ(headerOf(note).NROMOV, note);

    // The second half shows a deletion that succeeds: a factura belongs to no note window, so the
    // refusal function lets it pass.
    const Long other = typed("FA", 2, 40);
    target.rec.NROMOV = other;
    ASSERT_TRUE(target.get("CabMov01"));
    EXPECT_TRUE(sales::deleteTypedHeader(files.stock, target, sales::noteOfItsOwnWindow).done());
    files.stock.cab.rec.NROMOV = other;
    // Looking the key up through another File proves that the header is gone from the file, not
    // just from the target's record.
    EXPECT_FALSE(files.stock.cab.get("CabMov01"));
}

// Both credit notes have the same type and series; the stored line is what sends one to the window
// by items and the other to the window by text. That is why the refusal function also receives the
// file of lines.
TEST_F(TypedSaleTest, EachNoteIsKeptToItsOwnWindowAndATrueOtherSaleToNone)
{
    const Long byText = textNote();
    const Long byItems = typed("NC", 1, 0);
    ASSERT_TRUE(add(byItems, 1, 1, 5).done());
    const Long debit = typed("ND", 1, 0);
    struct Case {
        Long nromov;
        const char* window;
    };
    const Case cases[] = { { byText, sales::NotesByTextWindow }, { byItems, sales::NotesByItemsWindow },
        { debit, sales::DebitNoteWindow }, { facturaNromov, nullptr } };
    for (const Case& c : cases) {
        const auto refusal = sales::noteOfItsOwnWindow(headerOf(c.nromov), files.stock.det);
        // A null window stands for a header that must not be refused.
        if (!c.window) {
            EXPECT_FALSE(refusal) << *refusal;
            continue;
        }
        ASSERT_TRUE(refusal) << c.window;
        EXPECT_NE(refusal->find(c.window), std::string::npos) << *refusal;
    }
}

TEST_F(TypedSaleTest, AnOtherSaleIsAnnulledByItsMarkAloneAndANoteNotAtAll)
{
    const Long sale = typed("FA", 2, 40);
    const Long debit = typed("ND", 1, 0);
    const StdDate day = toStdDate(2024, 5, 3);
    ASSERT_TRUE(sales::annulTypedHeader(files.stock, sale, day, sales::noteOfItsOwnWindow).done());
    EXPECT_EQ(headerOf(sale).FLGANU.str(), "SI");
    EXPECT_EQ(headerOf(sale).FCHANU, day);
    // A sale already annulled is not annulled a second time.
    EXPECT_FALSE(sales::annulTypedHeader(files.stock, sale, day, sales::noteOfItsOwnWindow).done());

    const CabMov before = headerOf(debit);
    const warehouse::ActionResult refused = sales::annulTypedHeader(files.stock, debit, day, sales::noteOfItsOwnWindow);
    EXPECT_NE(refused.refusal.find(sales::DebitNoteWindow), std::string::npos);
    // Comparing whole images shows that neither the mark, the date nor any other field of the
    // debit note was written.
    EXPECT_EQ(imageOf(headerOf(debit)), imageOf(before));
}

// The note's first print keeps its typed amounts, marks it without lines and gives it the next number of
// its own type and series; a second print and a print of an annulled note are refused with nothing taken.
TEST_F(TypedSaleTest, ANoteByTextIsPrintedOnceUnderTheNumberOfItsOwnSeriesWithItsTypedAmounts)
{
    // Two series of one type with distant counters, 45 and 7, so that a number taken from the
    // wrong series would show at once.
    addNumbering("NC", 1, 45);
    addNumbering("NC", 2, 7);
    const Long first = textNote();
    const Long second = typed("NC", 2, 0, [](CabMov& h) {
        h.BI = 10;
        h.PIGV = 19;
        sales::noteAmounts(h);
    });
    warehouse::PrintStart start = sales::FirstPrint(files.stock, first, sales::TextNotePrint);
    ASSERT_TRUE(start.result.done()) << start.result.status.message << start.result.refusal;
    EXPECT_EQ(start.header.IMPRESO.str(), "SI");
    EXPECT_EQ(start.header.NUMERO, 45);
    // The total is still 100 + 20 + 19. The note has no lines, so a print that summed them would
    // have wiped the typed amounts.
    EXPECT_DOUBLE_EQ(headerOf(first).TOTAL, 139);
    EXPECT_DOUBLE_EQ(headerOf(first).BI, 100);
    EXPECT_EQ(counterOf("NC", 1), 46);

    ASSERT_TRUE(sales::FirstPrint(files.stock, second, sales::TextNotePrint).result.done());
    EXPECT_EQ(headerOf(second).NUMERO, 7);
    // The print in series 2 left the counter of series 1 where it was.
    EXPECT_EQ(counterOf("NC", 1), 46);
    EXPECT_EQ(counterOf("NC", 2), 8);

    EXPECT_EQ(sales::FirstPrint(files.stock, first, sales::TextNotePrint).result.refusal,
        sales::TextNotePrint.printedMessage);
    const Long annulled = textNote();
    mark(annulled, "FLGANU");
    EXPECT_FALSE(sales::FirstPrint(files.stock, annulled, sales::TextNotePrint).result.done());
    EXPECT_EQ(headerOf(annulled).IMPRESO.str(), "NO");
    // Neither the repeated print nor the print of the annulled note used up a number.
    EXPECT_EQ(counterOf("NC", 1), 46);
}

} // namespace
} // namespace vlm::test
