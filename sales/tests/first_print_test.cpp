#include "dictionary/engine/write_faults.h"
#include "dictionary/globals.h"
#include "dictionary/legal_number.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/document.h"
#include "sale_fixture.h"
#include "sales/documents/credit_note_account.h"
#include "sales/documents/first_print.h"
#include "sales/documents/issued_lookup.h"
#include "sales/documents/note_reference.h"
#include "sales/tests/support/credit_note_data.h"
#include "sales/tests/support/sale_print_data.h"
#include "shell/app/tools/document_tools.h"
#include "warehouse/documents/typed_header.h"

#include <functional>

namespace vlm::test {
namespace {

// Factura totals from lines alone: the stored taxed base is the subtotal less the exempt base, even
// where the lines' own taxed bases add up to a cent less.
TEST(FacturaTotals, TheTaxedBaseIsTheSubtotalLessTheExemptBase)
{
    struct Line {
        Real total;
        const char* exonerado;
    };
    struct Case {
        const char* name;
        Real discount;
        std::vector<Line> lines;
        Real bi, descuento, subtot, bioe, biog, igv, total;
    };
    const Case cases[] = {
        { "two taxed lines", 0, { { 118, "NO" }, { 59, "NO" } }, 150, 0, 150, 0, 150, 27, 177 },
        { "exempt and taxed at 10 %", 10, { { 100, "SI" }, { 118, "NO" } }, 200, 20, 180, 90, 90, 16.20, 196.20 },
        // Line by line the taxed base would be 0.76 + 0.76 = 1.52; the paper must add up to 1.53.
        { "a cent apart line by line", 10, { { 1, "NO" }, { 1, "NO" } }, 1.70, 0.17, 1.53, 0, 1.53, 0.28, 1.81 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CabMov h = factura(1, toStdDate(2024, 3, 25));
        h.P_DSCTO = c.discount;
        std::vector<DetMov> lines;
        for (const Line& l : c.lines)
            lines.push_back(line(h, 7, 1, l.total, 1, l.exonerado));
        sales::facturaTotals(h, lines);
        EXPECT_DOUBLE_EQ(h.BI, c.bi);
        EXPECT_DOUBLE_EQ(h.DESCUENTO, c.descuento);
        EXPECT_DOUBLE_EQ(h.SUBTOT, c.subtot);
        EXPECT_DOUBLE_EQ(h.BIOE, c.bioe);
        EXPECT_DOUBLE_EQ(h.BIOG, c.biog);
        EXPECT_DOUBLE_EQ(h.IGV, c.igv);
        EXPECT_DOUBLE_EQ(h.TOTAL, c.total);
    }
}

// Boletas and facturas over the stocked boleta warehouse; the boletas of series 1 stand at number 500,
// the facturas of series 1 at 700 and of series 2 at 20. The configured factura series is 1.
class FirstPrintTest : public SaleFixture {
protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        addNumbering("BV", 1, 500);
        addNumbering("FA", 1, 700);
        addNumbering("FA", 2, 20);
        for (Long article : sale::Articles)
            storeRecord<Articulo>([article](Articulo& r) {
                r.ARTCOD = article;
                r.ARTNOM = "ARTICULO " + std::to_string(article) + "   ";
            });
        savedSerie_ = Gd_CFG_SerFA;
        Gd_CFG_SerFA = 1;
    }
    void TearDown() override
    {
        Gd_CFG_SerFA = savedSerie_;
        failingWriteCountdown() = 0;
        SaleFixture::TearDown();
    }

public:
    Long newFactura(Long serie, std::initializer_list<Real> prices)
    {
        const Long nromov = newBoleta();
        const CabMov h = factura(nromov, Day1, serie);
        editHeader(nromov, [&h](CabMov& stored) { stored = h; });
        Long article = sale::Articles[0];
        for (Real price : prices)
            addFacturaLine(files.stock, h, article++, 1, price);
        return nromov;
    }
    // A boleta of two lines (2 x 5.90 and 1 x 11.80) whose stored total no longer agrees with them.
    Long staleBoleta()
    {
        const Long nromov = newBoleta();
        EXPECT_TRUE(add(nromov, 2, 1, 5.90).done());
        EXPECT_TRUE(add(nromov, 1, 1, 11.80, sale::Articles[1]).done());
        editHeader(nromov, [](CabMov& h) { h.TOTAL = 999; });
        return nromov;
    }
    warehouse::PrintStart print(
        Long nromov, const sales::SalePrintKind& kind = sales::BoletaPrint, const sales::PrintEffects& effects = {})
    {
        return sales::FirstPrint(files.stock, nromov, kind, effects);
    }
    // The header changed as the movement record editor writes what is typed into it.
    IntegrityResult typedInRecordEditor(Long nromov, const std::function<void(CabMov&)>& edit)
    {
        File<CabMov>& cab = files.stock.cab;
        headerOf(nromov);
        const LinkSnapshot snapshot = RISNAP(cab);
        edit(cab.rec);
        return warehouse::writeHeaderAsTyped(cab, [&] { return RIUPDATE(cab, snapshot); });
    }
    void typeInRecordEditor(Long nromov, const std::function<void(CabMov&)>& edit)
    {
        const IntegrityResult written = typedInRecordEditor(nromov, edit);
        ASSERT_TRUE(written.done()) << written.subject << written.status.message;
    }
    void reopenWithTheTools(Long nromov)
    {
        const Long mine[] = { nromov };
        ASSERT_EQ(tools::reopenDocuments(files.stock.cab, mine).written, 1);
    }

private:
    Long savedSerie_ = 0;
};

TEST_F(FirstPrintTest, TheFirstPrintStoresTrueTotalsAndTheNumberItTakesForItsOwnTypeAndSeries)
{
    const Long boleta = staleBoleta();
    const warehouse::PrintStart start = print(boleta);
    ASSERT_TRUE(start.printable()) << start.result.status.message << start.result.refusal;
    const CabMov stored = headerOf(boleta);
    EXPECT_EQ(stored.IMPRESO, "SI");
    EXPECT_EQ(stored.NUMERO, 500);
    EXPECT_DOUBLE_EQ(stored.TOTAL, 23.60);
    EXPECT_DOUBLE_EQ(stored.SUBTOT, 20);
    EXPECT_EQ(start.header.NUMERO, 500);
    EXPECT_EQ(counterOf("BV", 1), 501);

    // A factura of series 2 takes the number of its own series, not of the configured one.
    const Long second = newFactura(2, { 118, 59 });
    ASSERT_TRUE(print(second, sales::FacturaPrint).printable());
    EXPECT_EQ(headerOf(second).NUMERO, 20);
    EXPECT_EQ(headerOf(second).SERIE, 2);
    EXPECT_DOUBLE_EQ(headerOf(second).TOTAL, 177);
    EXPECT_EQ(counterOf("FA", 2), 21);
    EXPECT_EQ(counterOf("FA", 1), 700);
}

TEST_F(FirstPrintTest, AReprintAfterTheDocumentsWereOpenedAgainKeepsItsNumberAndTakesNone)
{
    const Long boleta = staleBoleta();
    ASSERT_TRUE(print(boleta).printable());
    const Long mine[] = { boleta };
    EXPECT_EQ(tools::reopenDocuments(files.stock.cab, mine).written, 1);
    ASSERT_EQ(headerOf(boleta).IMPRESO, "NO");

    // Another boleta printed meanwhile takes the next number; the reprint keeps its own.
    const Long other = staleBoleta();
    ASSERT_TRUE(print(other).printable());
    ASSERT_TRUE(print(boleta).printable());
    EXPECT_EQ(headerOf(boleta).NUMERO, 500);
    EXPECT_EQ(headerOf(boleta).IMPRESO, "SI");
    EXPECT_EQ(headerOf(other).NUMERO, 501);
    EXPECT_EQ(counterOf("BV", 1), 502);
}

// Whether a print takes a number depends on nothing the record editor, the document tools or an older
// version of the system may have left in the header: only a number taken at a print, or one printed
// before and reopened by either, is kept. Guides go through the same step.
TEST_F(FirstPrintTest, ADocumentTakesItsNumberOnceWhateverItsHeaderFieldsSay)
{
    addNumbering("GR", 1, 40);
    enum Reopened { Not, ByTheTools, InTheRecordEditor }; // the editor writes IMPRESO "NO" as typed
    struct Case {
        const char* name;
        const char* doccod;
        bool printedBefore; // IMPRESO "SI" under an old number of its own, as an older version left it
        bool printedHere; // printed once here
        Reopened reopened;
        const char* ctacte; // what the record editor's " CTA CTE :" holds at the print
        Long typed; // a number typed over after the reopening (with it, in the record editor), 0 for none
        bool takes; // a new number is taken; otherwise the one printed before is printed again
        bool closed = false; // "Cerrar Documentos" closed its day before the reopening
        Long raised = 0; // how far the counter was raised by hand before that
    };
    const Case cases[] = {
        { "a draft whose CTA CTE says SI", "BV", false, false, Not, "SI", 0, true },
        { "a draft", "BV", false, false, Not, "", 0, true },
        { "printed before the number was kept apart", "BV", true, false, ByTheTools, "", 0, false },
        { "printed before, CTA CTE NO", "BV", true, false, ByTheTools, "NO", 0, false },
        { "printed before, reopened in the record editor", "BV", true, false, InTheRecordEditor, "", 0, false },
        { "printed before, reopened in the record editor, CTA CTE NO", "BV", true, false, InTheRecordEditor, "NO", 0,
            false },
        { "printed before, reopened in the record editor with its number typed over", "BV", true, false,
            InTheRecordEditor, "", 998, false },
        { "printed here, CTA CTE NO", "BV", false, true, ByTheTools, "NO", 0, false },
        { "printed here, its number typed over", "BV", false, true, ByTheTools, "SI", 999, false },
        { "printed here, reopened in the record editor, its number typed over", "BV", false, true, InTheRecordEditor,
            "SI", 999, false },
        { "a guide draft whose CTA CTE says SI", "GR", false, false, Not, "SI", 0, true },
        { "a guide printed before the number was kept apart", "GR", true, false, ByTheTools, "", 0, false },
        { "a guide printed before, reopened in the record editor", "GR", true, false, InTheRecordEditor, "", 0, false },
        { "a draft closed by Cerrar Documentos, the counter raised by hand, reopened by Habilitar Documentos", "BV",
            false, false, ByTheTools, "", 0, true, true, 150 },
        { "a draft closed by Cerrar Documentos, the counter raised by hand, reopened in the record editor", "BV", false,
            false, InTheRecordEditor, "", 0, true, true, 150 },
        { "a draft closed by Cerrar Documentos, reopened by Habilitar Documentos", "BV", false, false, ByTheTools, "",
            0, true, true },
        { "a guide draft closed by Cerrar Documentos, the counter raised by hand, reopened in the record editor", "GR",
            false, false, InTheRecordEditor, "", 0, true, true, 150 },
        { "printed before, closed by Cerrar Documentos, reopened by Habilitar Documentos", "BV", true, false,
            ByTheTools, "", 0, false, true },
        { "printed before, closed by Cerrar Documentos, reopened in the record editor", "BV", true, false,
            InTheRecordEditor, "", 0, false, true },
        { "printed here, closed by Cerrar Documentos, the counter raised by hand, reopened in the record editor", "BV",
            false, true, InTheRecordEditor, "", 0, false, true, 150 },
    };
    Long oldPaper = 10; // below both counters, and given to one case each
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool guide = std::string_view(c.doccod) == "GR";
        auto printIt = [&](Long n) { return guide ? warehouse::startPrint(files.stock, n, true) : print(n); };
        const Long nromov = staleBoleta();
        editHeader(nromov, [&](CabMov& h) {
            h.DOCCOD = c.doccod;
            h.NUMERO = counterOf(c.doccod, 1);
        });
        Long printedNumber = ++oldPaper;
        if (c.printedBefore)
            editHeader(nromov, [&](CabMov& h) {
                h.IMPRESO = "SI";
                h.NUMERO = printedNumber;
                h.CTACTE = "";
            });
        if (c.printedHere) {
            ASSERT_TRUE(printIt(nromov).printable());
            printedNumber = headerOf(nromov).NUMERO;
        }
        if (c.raised)
            setCounter(c.doccod, 1, counterOf(c.doccod, 1) + c.raised);
        if (c.closed) {
            const StdDate day = headerOf(nromov).FECHA;
            ASSERT_TRUE(tools::closeDocuments(files.stock.cab, day, day).complete());
            ASSERT_EQ(headerOf(nromov).IMPRESO, "SI");
        }
        if (c.reopened == ByTheTools)
            reopenWithTheTools(nromov);
        const auto typed = [&](CabMov& h) {
            if (c.reopened == InTheRecordEditor)
                h.IMPRESO = "NO";
            h.CTACTE = c.ctacte;
            if (c.typed)
                h.NUMERO = c.typed;
        };
        if (c.reopened == InTheRecordEditor && c.typed) {
            // A number typed over paper is refused naming the one it carries; the paper opens without it.
            const IntegrityResult refused = typedInRecordEditor(nromov, typed);
            EXPECT_EQ(refused.outcome, IntegrityOutcome::Refused);
            EXPECT_NE(refused.subject.find("-" + std::to_string(printedNumber) + ":"), std::string::npos)
                << refused.subject;
            typeInRecordEditor(nromov, [&](CabMov& h) {
                h.IMPRESO = "NO";
                h.CTACTE = c.ctacte;
            });
        } else if (c.reopened == InTheRecordEditor)
            typeInRecordEditor(nromov, typed);
        else
            editHeader(nromov, typed);
        const Long counter = counterOf(c.doccod, 1);
        ASSERT_TRUE(printIt(nromov).printable());
        EXPECT_EQ(headerOf(nromov).NUMERO, c.takes ? counter : printedNumber);
        EXPECT_EQ(counterOf(c.doccod, 1), c.takes ? counter + 1 : counter);
    }
}

// The number a draft shows is the one its form peeked, which another station or the pad may have used
// since: its first print takes the next number of its series whatever number it shows, and its reprint
// prints that one again. The counter stands at 500.
TEST_F(FirstPrintTest, ADraftTakesTheNextNumberWhateverNumberItShows)
{
    enum Other { Nobody, OldPaper, TookItHere, ADraft };
    struct Case {
        const char* name;
        Long shown; // what the draft shows at its print; 0 for the number it peeked
        Other other; // another boleta showing the same number
        Long raised; // how far the counter was raised by hand in "Documentos" after the draft was saved
    };
    const Case cases[] = {
        { "a number the series gave out that no other paper carries", 120, Nobody, 0 },
        { "a number another draft shows too", 121, ADraft, 0 },
        { "a number old paper carries", 122, OldPaper, 0 },
        { "a number another document took here, its header since typed over", 123, TookItHere, 0 },
        { "the number it peeked", 0, Nobody, 0 },
        { "the number it peeked, the numbers up to 300 past it written by hand on the pad", 0, Nobody, 300 },
        { "a number the series has not given yet", 900, Nobody, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Long shown = c.shown ? c.shown : counterOf("BV", 1);
        if (c.other != Nobody) {
            const Long other = staleBoleta();
            editHeader(other, [&](CabMov& h) {
                h.NUMERO = shown;
                h.IMPRESO = c.other == ADraft ? "NO" : "SI";
            });
            if (c.other == TookItHere) {
                reopenWithTheTools(other);
                editHeader(other, [](CabMov& h) { h.NUMERO = 999; });
            }
        }
        const Long nromov = staleBoleta();
        editHeader(nromov, [&](CabMov& h) { h.NUMERO = shown; });
        if (c.raised)
            setCounter("BV", 1, counterOf("BV", 1) + c.raised);
        const Long counter = counterOf("BV", 1);
        ASSERT_TRUE(print(nromov).printable());
        EXPECT_EQ(headerOf(nromov).NUMERO, counter);
        EXPECT_EQ(counterOf("BV", 1), counter + 1);
        // Its reprint keeps the number it printed.
        reopenWithTheTools(nromov);
        ASSERT_TRUE(print(nromov).printable());
        EXPECT_EQ(headerOf(nromov).NUMERO, counter);
        EXPECT_EQ(counterOf("BV", 1), counter + 1);
    }
}

// Paper an older version printed carries a number without a record of taking it; a draft saved before
// that print still shows the same number. Whichever tool takes the paper's printed mark off, and in
// whichever order the two print, the paper prints its own number again and the draft takes the next:
// two numbers, each on one paper, and none skipped.
TEST_F(FirstPrintTest, ReopenedOldPaperKeepsItsNumberAndAStaleDraftShowingItTakesTheNext)
{
    enum Path { TheTools, TheRecordEditor };
    enum Order { NoDraft, DraftBeforeTheReopening, DraftFirst, PaperFirst };
    const std::pair<Path, const char*> paths[]
        = { { TheTools, "reopened by Habilitar Documentos" }, { TheRecordEditor, "typed back in the record editor" } };
    const std::pair<Order, const char*> orders[] = { { NoDraft, "no draft shows its number" },
        { DraftBeforeTheReopening, "the draft printed before the paper was reopened" },
        { DraftFirst, "the draft printed first" }, { PaperFirst, "the paper printed first" } };
    for (const auto& [path, pathName] : paths)
        for (const auto& [order, orderName] : orders) {
            SCOPED_TRACE(std::string(pathName) + ", " + orderName);
            const Long number = counterOf("BV", 1);
            const Long draft = order == NoDraft ? 0 : staleBoleta();
            if (draft)
                editHeader(draft, [&](CabMov& h) { h.NUMERO = number; });
            // The older version printed the paper under that number and moved the counter past it.
            const Long paper = staleBoleta();
            editHeader(paper, [&](CabMov& h) {
                h.NUMERO = number;
                h.IMPRESO = "SI";
            });
            setCounter("BV", 1, number + 1);

            if (order == DraftBeforeTheReopening) {
                ASSERT_TRUE(print(draft).printable());
            }
            if (path == TheTools)
                reopenWithTheTools(paper);
            else
                typeInRecordEditor(paper, [](CabMov& h) { h.IMPRESO = "NO"; });
            ASSERT_EQ(headerOf(paper).IMPRESO, "NO");
            if (order == DraftFirst) {
                ASSERT_TRUE(print(draft).printable());
            }
            ASSERT_TRUE(print(paper).printable());
            if (order == PaperFirst) {
                ASSERT_TRUE(print(draft).printable());
            }

            EXPECT_EQ(headerOf(paper).NUMERO, number);
            if (draft) {
                EXPECT_EQ(headerOf(draft).NUMERO, number + 1);
            }
            EXPECT_EQ(counterOf("BV", 1), draft ? number + 2 : number + 1);
            EXPECT_EQ(legalNumberProblems("BV", 1, 500), std::vector<std::string> {});
        }
}

// A draft closed by "Cerrar Documentos" and opened again by "Habilitar Documentos" never took the number
// it shows: another boleta printed meanwhile takes that number, and the draft takes the next at its print.
TEST_F(FirstPrintTest, ADraftClosedAndOpenedAgainTakesANumberOfItsOwn)
{
    const Long draft = staleBoleta();
    editHeader(draft, [this](CabMov& h) { h.NUMERO = counterOf("BV", 1); });
    ASSERT_TRUE(tools::closeDocuments(files.stock.cab, 0, toStdDate(2999, 12, 31)).complete());
    ASSERT_EQ(headerOf(draft).IMPRESO, "SI");
    const Long mine[] = { draft };
    ASSERT_EQ(tools::reopenDocuments(files.stock.cab, mine).written, 1);

    const Long fresh = staleBoleta();
    editHeader(fresh, [this](CabMov& h) { h.NUMERO = counterOf("BV", 1); });
    ASSERT_TRUE(print(fresh).printable());
    ASSERT_TRUE(print(draft).printable());
    EXPECT_EQ(headerOf(fresh).NUMERO, 500);
    EXPECT_EQ(headerOf(draft).NUMERO, 501);
    EXPECT_EQ(counterOf("BV", 1), 502);
    EXPECT_TRUE(legalNumberProblems("BV", 1, 500).empty());
}

// A document whose print takes no number (a stock document) closed as a draft and printed later is
// printed paper like any other: the record of its closing goes with its print.
TEST_F(FirstPrintTest, ADocumentPrintedWithoutANumberAfterItsClosingIsPrintedPaper)
{
    const Long document = staleBoleta();
    editHeader(document, [](CabMov& h) { h.DOCCOD = "NI"; });
    const StdDate day = headerOf(document).FECHA;
    ASSERT_TRUE(tools::closeDocuments(files.stock.cab, day, day).complete());
    EXPECT_FALSE(tookItsNumber(headerOf(document)));
    reopenWithTheTools(document);
    ASSERT_TRUE(warehouse::startPrint(files.stock, document, false).printable());
    EXPECT_TRUE(tookItsNumber(headerOf(document)));
}

// Two drafts show the number they peeked; whatever the first one's CTA CTE says, each print takes its own.
TEST_F(FirstPrintTest, TwoDraftsShowingOneNumberPrintTwoNumbers)
{
    const Long first = staleBoleta();
    const Long second = staleBoleta();
    editHeader(first, [](CabMov& h) {
        h.NUMERO = 500;
        h.CTACTE = "SI";
    });
    editHeader(second, [](CabMov& h) { h.NUMERO = 500; });
    ASSERT_TRUE(print(first).printable());
    ASSERT_TRUE(print(second).printable());
    EXPECT_EQ(headerOf(first).NUMERO, 500);
    EXPECT_EQ(headerOf(second).NUMERO, 501);
    EXPECT_EQ(counterOf("BV", 1), 502);
    EXPECT_TRUE(legalNumberProblems("BV", 1, 500).empty());
}

// Two facturas show the peeked 700 and the second one's receivable is generated before either prints;
// they print in the other order. The receivable follows the number its factura took, so that a note on
// each number finds the receivable of the paper that carries it.
TEST_F(FirstPrintTest, AReceivableFollowsTheNumberItsFacturaTakesAtItsFirstPrint)
{
    const Long first = newFactura(1, { 118 });
    const Long second = newFactura(1, { 59 });
    for (Long n : { first, second })
        editHeader(n, [](CabMov& h) { h.NUMERO = 700; });
    const Long client = static_cast<Long>(headerOf(second).CONCOD);
    addReceivable(second, client, 700, 59);
    ASSERT_TRUE(print(first, sales::FacturaPrint).printable());
    ASSERT_TRUE(print(second, sales::FacturaPrint).printable());
    EXPECT_EQ(headerOf(first).NUMERO, 700);
    EXPECT_EQ(headerOf(second).NUMERO, 701);
    EXPECT_EQ(receivableOf(second).NUMERO, 701);

    ledger::LedgerFiles ledger;
    ASSERT_TRUE(ledger.open());
    EXPECT_EQ(sales::applyCreditNote(ledger, creditNote(900, Day1, client, 701)).account, second);
    EXPECT_EQ(
        sales::applyCreditNote(ledger, creditNote(901, Day1, client, 700)).skipped, sales::CreditSkip::NoReceivable);
}

// Drafts keep showing the number they peeked after another document took it: whoever looks the number
// up (the consultation, a note's reference) finds the paper that carries it, and a draft only where no
// document took the number yet.
TEST_F(FirstPrintTest, LookingANumberUpFindsTheDocumentThatTookItBeforeADraftShowingIt)
{
    const Long draft = staleBoleta();
    const Long printed = staleBoleta();
    const Long laterDraft = staleBoleta();
    for (Long n : { draft, printed })
        editHeader(n, [](CabMov& h) { h.NUMERO = 500; });
    editHeader(laterDraft, [](CabMov& h) { h.NUMERO = 501; });
    ASSERT_TRUE(print(printed).printable());
    ASSERT_EQ(headerOf(printed).NUMERO, 500);
    const Long tracod = headerOf(printed).TRACOD;
    EXPECT_EQ(sales::findIssued(files.stock.walk, tracod, "BV", 1, 500), printed);
    EXPECT_EQ(sales::findIssued(files.stock.walk, tracod, "BV", 1, 501), laterDraft);
    EXPECT_EQ(sales::findIssued(files.stock.walk, tracod, "BV", 1, 502), std::nullopt);

    File<Contacto> con;
    File<VenClien> links;
    ASSERT_TRUE(con.open() && links.open());
    CabMov note = creditNote(900, Day1, 0, 500, "BV");
    ASSERT_TRUE(sales::takeReferenceDefaults(files.stock.walk, con, links, note));
    EXPECT_EQ(files.stock.walk.rec.NROMOV, printed);
}

TEST_F(FirstPrintTest, RefusedPrintsWriteNothing)
{
    struct Case {
        const char* name;
        std::function<Long(FirstPrintTest&)> prepare;
        sales::SalePrintKind kind;
        const char* title;
        std::string refusal;
    };
    const Case cases[] = {
        { "a boleta printed before",
            [](FirstPrintTest& t) {
                const Long n = t.staleBoleta();
                EXPECT_TRUE(t.print(n).printable());
                t.editHeader(n, [](CabMov& h) { h.TOTAL = 999; });
                return n;
            },
            sales::BoletaPrint, "¡ E R R O R !", "DOCUMENTO IMPRESO" },
        { "a factura printed before",
            [](FirstPrintTest& t) {
                const Long n = t.newFactura(1, { 10 });
                EXPECT_TRUE(t.print(n, sales::FacturaPrint).printable());
                t.editHeader(n, [](CabMov& h) { h.TOTAL = 999; });
                return n;
            },
            sales::FacturaPrint, "¡ E R R O R !", " DOCUMENTO IMPRESO || " },
        { "a factura line without a price",
            [](FirstPrintTest& t) {
                const Long n = t.newFactura(1, { 10, 0 });
                t.editHeader(n, [](CabMov& h) { h.TOTAL = 999; });
                return n;
            },
            sales::FacturaPrint, "¡ A D V E R T E N C I A !", "   FALTA PRECIO EN : ARTICULO 8" },
        { "a series without numbering",
            [](FirstPrintTest& t) {
                const Long n = t.staleBoleta();
                t.editHeader(n, [](CabMov& h) { h.SERIE = 7; });
                return n;
            },
            sales::BoletaPrint, "¡ E R R O R !", "NO HAY NUMERACION PARA BV SERIE 7 ||" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Long nromov = c.prepare(*this);
        const CabMov before = headerOf(nromov);
        const Long counters[] = { counterOf("BV", 1), counterOf("FA", 1), counterOf("FA", 2) };
        const warehouse::PrintStart start = print(nromov, c.kind);
        EXPECT_FALSE(start.printable());
        EXPECT_EQ(start.refusalTitle, c.title);
        EXPECT_EQ(start.result.refusal, c.refusal);
        const CabMov after = headerOf(nromov);
        EXPECT_DOUBLE_EQ(after.TOTAL, 999);
        EXPECT_EQ(after.IMPRESO, before.IMPRESO);
        EXPECT_EQ(after.NUMERO, before.NUMERO);
        EXPECT_EQ(counterOf("BV", 1), counters[0]);
        EXPECT_EQ(counterOf("FA", 1), counters[1]);
        EXPECT_EQ(counterOf("FA", 2), counters[2]);
    }
}

TEST_F(FirstPrintTest, ADocumentWithoutLinesStoresItsTotalsButIsNeitherMarkedNorNumbered)
{
    for (const sales::SalePrintKind& kind : { sales::BoletaPrint, sales::FacturaPrint }) {
        const Long nromov = kind.facturaTotals ? newFactura(1, {}) : newBoleta();
        editHeader(nromov, [](CabMov& h) { h.TOTAL = 999; });
        const warehouse::PrintStart start = print(nromov, kind);
        EXPECT_TRUE(start.result.done());
        EXPECT_FALSE(start.printable());
        EXPECT_DOUBLE_EQ(headerOf(nromov).TOTAL, 0);
        EXPECT_EQ(headerOf(nromov).IMPRESO, "NO");
    }
    EXPECT_EQ(counterOf("BV", 1), 500);
    EXPECT_EQ(counterOf("FA", 1), 700);
}

// The number is taken inside the print's transaction: whatever fails after the take undoes it, and the
// next print takes the same number.
TEST_F(FirstPrintTest, AFailureAfterTheTakeLeavesTheCounterAndTheDocumentAsTheyWere)
{
    struct Case {
        const char* name;
        int failingWrite; // 1 the counter's write, 2 the taken number's row, 3 the header's, 4 the effects' own
    };
    for (const Case& c : { Case { "the counter's write", 1 }, Case { "the taken number's row", 2 },
             Case { "the header's write", 3 }, Case { "a write of the effects", 4 } }) {
        SCOPED_TRACE(c.name);
        const Long nromov = staleBoleta();
        int effectsRan = 0;
        const sales::PrintEffects effects = [&](const CabMov& printed, Long previous) {
            ++effectsRan;
            EXPECT_EQ(printed.NUMERO, 500);
            EXPECT_EQ(previous, 500); // the number it peeked
            // Whatever names the document by its old number follows it in the same transaction.
            files.stock.walk.clear();
            files.stock.walk.rec.NROMOV = printed.NROMOV;
            warehouse::ActionResult result;
            result.status = files.stock.walk.get("CabMov01");
            if (result.status) {
                files.stock.walk.rec.REFNUM = printed.NUMERO;
                result.status = files.stock.walk.put();
            }
            return result;
        };
        failingWriteCountdown() = c.failingWrite;
        const warehouse::PrintStart start = print(nromov, sales::BoletaPrint, effects);
        const bool reached = failingWriteCountdown() == 0;
        failingWriteCountdown() = 0;
        ASSERT_TRUE(reached);
        EXPECT_FALSE(start.result.done());
        EXPECT_EQ(counterOf("BV", 1), 500);
        EXPECT_EQ(headerOf(nromov).IMPRESO, "NO");
        EXPECT_DOUBLE_EQ(headerOf(nromov).TOTAL, 999);
        EXPECT_EQ(headerOf(nromov).REFNUM, 0);

        ASSERT_TRUE(print(nromov, sales::BoletaPrint, effects).printable());
        EXPECT_EQ(headerOf(nromov).NUMERO, 500);
        EXPECT_EQ(headerOf(nromov).REFNUM, 500);
        EXPECT_EQ(counterOf("BV", 1), 501);
        // The next case starts from the same counter.
        setCounter("BV", 1, 500);
        EXPECT_GE(effectsRan, 1);
    }
}

} // namespace
} // namespace vlm::test
