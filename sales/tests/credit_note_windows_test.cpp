// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractButton>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "dictionary/globals.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "sales/documents/credit_note_account.h"
#include "sales/documents/sale_line_actions.h"
#include "sales/documents/windows/credit_note_browse.h"
#include "sales/documents/windows/credit_note_header_form.h"
#include "sales/documents/windows/sale_line_form.h"
#include "sales/procedures.h"
#include "sales/tests/support/boleta_test_data.h"
#include "sales/tests/support/credit_note_data.h"
#include "sales/tests/support/sale_print_data.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/report_calls.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
// clang-format on

namespace vlm::test {

using sales::BROWSENC_ITEMS;
using sales::UPDATECABNC_ITEMS;
using Line = sales::UPDATEDETALLE_VENTAS;
using NoteHead = UPDATECABNC_ITEMS;

// Masters every case shares: warehouse 1; the credit-note type "NC" of series 1 at number 61 and the
// invoices of series 3 (the configured one); client 1 with condition 5 and salesman 9, its invoice
// FA 3-311 (movement 1) and that invoice's receivable of 500.00; article 7 and its unit 1.
class CreditNoteWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after every test function and every data row, so each
    // row starts from the same masters.
    void init();
    void cleanup();

    void theListShowsNotesFromTheDateAsked();
    void theLinesCountAndTotalFollowTheHighlightedNote();
    void imprimirPrintsAppliesAndTellsWhatWasNotApplied();
    void aPrintedNoteOpensNoFormAndNoPrint_data();
    void aPrintedNoteOpensNoFormAndNoPrint();
    void aNoteByTextKeepsItsAmountsInThisWindow_data();
    void aNoteByTextKeepsItsAmountsInThisWindow();
    void annulGivesBackTheApplicationOnlyAfterYes();

    void aNewNoteStartsInSeriesOneAndTakesTheInvoicesClient();
    void aReferenceToADraftIsRefusedUntilItIsPrinted();
    void anotherStationPrintingTheNoteMeanwhileKeepsTheChangeOut();
    void aNoteWithLinesIsNotDeleted();

    void theNinthLineIsTheLast();

private:
    // A day of 0 stands for today. The default reference, 311, is the invoice that init stores
    // with a receivable; another number gives a note with nothing to be applied to.
    Long newNote(StdDate day = 0, Long client = 1, Long refnum = 311);
    // Returns the record of the new line, or 0 when the action was refused, so a case can wrap the
    // call in QVERIFY.
    std::int64_t addLine(Long nromov, Real price, Long unit = 1);
    // Sets IMPRESO when that name is given and FLGANU for any other text.
    void mark(Long nromov, const char* field);
    DetMov freshLine(Long nromov);
    DetMov firstLine(Long nromov);
    // Returns std::any because the line form takes a DetMov while the header form and the print
    // take a CabMov.
    std::any handedFor(const QString& form, int request, Long nromov);

    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
    // Shared by the helpers and the cases. A case that leaves values in the record buffer of
    // stock.cab must clear it or read over it before the next use.
    std::unique_ptr<sales::SaleFiles> files_;
};

constexpr Long NoteArticle = 7;
constexpr Long NoteInvoice = 1;
// The account number under which the invoice's receivable of 500.00 is stored; cases read its
// SALDO to see whether a note was applied.
constexpr Long NoteAccount = 800;

void CreditNoteWindowsTest::init()
{
    openBench();
    // Sets every bit of the masks under these names, so that rights stop nothing unless a case
    // clears them. The names differ from those under which the procedures are registered.
    for (const char* name : { "BrowseNC_Items", "UpdateCabecera_Salidas", "UpdateDetalle_Salidas" })
        rights_->masks[name] = 0xFFFFFFFF;
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();
    Gd_CFG_Almacen = 1;
    // With the article below not exempt, a price of 118 holds 18 of tax.
    Gd_CFG_IGV = 18;
    Gd_CFG_SerFA = 3;
    addRecord<Almacen>([](Almacen& r) {
        r.ALMCOD = 1;
        r.ALMNOM = "ALMACEN 1";
    });
    // The invoice numbering stands at 312, one past the stored invoice 311; the draft case relies
    // on that number being shown but not yet given by a print.
    for (const char* type : { "NC", "FA" })
        addRecord<Document>([type](Document& r) {
            r.DOCCOD = type;
            r.SERIE = std::string(type) == "NC" ? 1 : 3;
            r.NUMERO = std::string(type) == "NC" ? 61 : 312;
        });
    addRecord<TipoVtas>([](TipoVtas& r) {
        r.CODVTA = 5;
        r.DESVTA = "CONTADO";
    });
    addRecord<Vendedor>([](Vendedor& r) {
        r.VENCOD = 9;
        r.VENNOM = "VENDEDOR NUEVE";
    });
    addRecord<Contacto>([](Contacto& r) {
        r.CONCOD = 1;
        r.CONRAZ = "CLIENTE 1";
        r.CONTIPO = "CLIENTE";
        r.CODVTA = 5;
    });
    // This link is where salesman 9 comes from when a reference fills the note. A client stored
    // without one leaves the salesman at 0.
    addRecord<VenClien>([](VenClien& r) {
        r.CONCOD = 1;
        r.VENCOD = 9;
    });
    // The second unit has a name but no factor, so the line form can be given a unit whose
    // equivalence cannot be worked out.
    for (Long code : { Long { 1 }, sale::UnknownUnit })
        addRecord<Unidades>([code](Unidades& r) {
            r.UNDCOD = code;
            r.UNDABR = code == 1 ? "UND" : "U" + std::to_string(code);
        });
    addRecord<Articulo>([](Articulo& r) {
        r.ARTCOD = NoteArticle;
        r.ARTNOM = "ARTICULO SIETE";
        r.LINCOD = "L1";
        r.UNDCOD = 1;
        r.EXONERADO = "NO";
    });
    files_ = std::make_unique<sales::SaleFiles>();
    // The codes are set before the files are opened and used, as the line actions work with them.
    files_->stock.codes = testCodes();
    QVERIFY(files_->open());
    addSaleUnits(files_->equ);
    CabMov invoice = header(NoteInvoice, today() - 20, "SALIDA", codes::Venta, 1, "FA", 311);
    invoice.SERIE = 3;
    invoice.CONCOD = 1;
    invoice.IMPRESO = "SI"; // a note refers to paper
    addHeader(files_->stock, invoice);
    // Client, series and number must agree with the invoice above, because the receivable is
    // looked up by the document the note refers to and by its client.
    addReceivable(NoteAccount, 1, 311, 500, "MN", "FA", 3);
}

void CreditNoteWindowsTest::cleanup()
{
    // Undoes init in reverse: the files are closed and released before the bench they were opened
    // on goes away.
    files_->close();
    files_.reset();
    codes_.reset();
    questions_.reset();
    closeBench();
}

Long CreditNoteWindowsTest::newNote(StdDate day, Long client, Long refnum)
{
    const Long nromov = lastMovement(files_->stock) + 1;
    // Every draft made here carries number 61, whatever the counter says, so two drafts can share
    // it. The print gives the final number.
    CabMov h = creditNote(nromov, day ? day : today(), client, refnum, "FA", 3, 61);
    h.ALMCOD = 1;
    addHeader(files_->stock, h);
    return nromov;
}

std::int64_t CreditNoteWindowsTest::addLine(Long nromov, Real price, Long unit)
{
    // The header is read again from the store, so the line is built on the note as it stands now.
    // Quantity is 1, which makes the price the line's total.
    const warehouse::ActionResult r
        = sales::addSaleLine(*files_, saleLine(storedHeader(nromov), NoteArticle, 1, unit, price));
    return r.done() ? r.lineRecord : 0;
}

// Marks a note printed or annulled as another window would have.
void CreditNoteWindowsTest::mark(Long nromov, const char* field)
{
    // The full header is read before the flag is set, so that put changes nothing else. Unlike a
    // real print this takes no number and applies nothing: the counter stays at 61 and the
    // receivable at 500.00.
    File<CabMov>& cab = files_->stock.cab;
    cab.clear();
    cab.rec.NROMOV = nromov;
    QVERIFY(cab.get("CabMov01"));
    (std::string(field) == "IMPRESO" ? cab.rec.IMPRESO : cab.rec.FLGANU) = "SI";
    QVERIFY(cab.put());
}

// Holds nothing but the movement number, which is all the line form needs to know which note a new
// line belongs to.
DetMov CreditNoteWindowsTest::freshLine(Long nromov)
{
    DetMov d;
    d.NROMOV = nromov;
    return d;
}

DetMov CreditNoteWindowsTest::firstLine(Long nromov)
{
    for (const DetMov& d : all<DetMov>())
        if (d.NROMOV == nromov)
            return d;
    // A note without lines gives an empty record, so a NROMOV of 0 tells the callers that none was
    // found.
    return {};
}

// What each form or print is handed from the list for a request on the note.
std::any CreditNoteWindowsTest::handedFor(const QString& form, int request, Long nromov)
{
    if (form != "UPDATEDETALLE_VENTAS")
        return storedHeader(nromov);
    // For a change or a delete the first stored line is handed over, so the note needs at least
    // one line for those requests to mean anything.
    return request == int(Request::Insert) ? freshLine(nromov) : firstLine(nromov);
}

// ---------------------------------------------------------------------------------------------------
// The list

// Notes of type "NC" without a direction, from the date asked on, newest first; other documents and a
// note from long ago never show.
void CreditNoteWindowsTest::theListShowsNotesFromTheDateAsked()
{
    const Long ancient = newNote(today() - 4000);
    const Long lastWeek = newNote(today() - 7);
    const Long todays = newNote();
    {
        File<CabMov> out;
        QVERIFY(out.open());
        // Each of these two documents misses the list by one condition: the first is an NC but has
        // a direction, the second has no direction but is a BV. A filter that dropped either test
        // would let one of them in.
        out.rec = header(lastMovement(files_->stock) + 1, today(), "SALIDA", codes::Venta, 1, "NC");
        QVERIFY(out.add());
        out.rec = header(lastMovement(files_->stock) + 1, today(), "", codes::Venta, 1, "BV");
        QVERIFY(out.add());
    }
    ProcedureRegistry registry;
    sales::registerProcedures(registry);
    auto owned = registry.make("BROWSENC_ITEMS");
    auto* list = dynamic_cast<BROWSENC_ITEMS*>(owned.get());
    QVERIFY(list && startProcedure(std::move(owned), frame_.get()));
    QCOMPARE(list->windowTitle(), QString("NOTAS DE CREDITO - ITEMS"));
    QCOMPARE(Gd_Tipo_Contacto.str(), std::string("CLIENTE"));
    // The list shows movement numbers padded with zeros to seven digits, so 2 is looked for as
    // 0000002.
    const auto number = [](Long nromov) { return QString("%1").arg(nromov, 7, 10, QChar('0')); };
    // Before a date is typed, the note of a week ago is already held back by the starting date.
    QCOMPARE(column(*list, 0), QStringList({ number(todays) }));
    // Thirty days back takes in the note of last week and still leaves out the one 4000 days old.
    type(list->control<QLineEdit>(BROWSENC_ITEMS::FromDate), QDate::currentDate().addDays(-30).toString("dd/MM/yyyy"));
    QCOMPARE(column(*list, 0), QStringList({ number(todays), number(lastWeek) }));
    QVERIFY(!column(*list, 0).contains(number(ancient)));
    const QStringList shown = row(*list, 0);
    for (const char* text : { "NC", "001", "0000061", "FA", "003", "0000311", "CLIENTE 1" })
        QVERIFY2(shown.contains(text), text);
}

void CreditNoteWindowsTest::theLinesCountAndTotalFollowTheHighlightedNote()
{
    const Long full = newNote();
    for (Real price : { 10.0, 20.0, 30.5 })
        QVERIFY(addLine(full, price));
    // Dated a day earlier, this note without lines takes the second row, as the newest comes
    // first.
    newNote(today() - 1);
    auto* list = startBrowse<BROWSENC_ITEMS>();
    QVERIFY(list);
    type(list->control<QLineEdit>(BROWSENC_ITEMS::FromDate), QDate::currentDate().addDays(-3).toString("dd/MM/yyyy"));
    const auto shown = [list](int control) { return list->control<QLineEdit>(control)->text().trimmed(); };
    // The first row is highlighted from the start, so the figures belong to the note with lines:
    // 10 + 20 + 30.50 = 60.50.
    QCOMPARE(shown(BROWSENC_ITEMS::LinesCount), QString("3"));
    QCOMPARE(shown(BROWSENC_ITEMS::LinesTotal), QString("60.50"));
    list->browseList(0).chooseRow(1);
    QCOMPARE(shown(BROWSENC_ITEMS::LinesCount), QString("0"));
    QCOMPARE(shown(BROWSENC_ITEMS::LinesTotal), QString("0.00"));
}

// The button prints through the registered print: the note takes its number and its total comes off
// the invoice's receivable; a note whose invoice has no receivable prints, and the user is told.
void CreditNoteWindowsTest::imprimirPrintsAppliesAndTellsWhatWasNotApplied()
{
    // No receivable exists for invoice 999. The earlier date puts this note below the other, so
    // the first press of the button prints the one that can be applied.
    const Long orphan = newNote(today() - 1, 1, 999);
    QVERIFY(addLine(orphan, 5));
    const Long note = newNote();
    QVERIFY(addLine(note, 118));
    ProcedureRegistry registry;
    sales::registerProcedures(registry);
    std::vector<int> shown;
    countShownPages(shown);
    // Lets the browse reach the print through the registry and keeps the names called, which shows
    // that the button goes by the registered name.
    runCalls(registry);
    auto* list = startBrowse<BROWSENC_ITEMS>();
    QVERIFY(list);
    QVERIFY(list->press(BROWSENC_ITEMS::Print));
    QCOMPARE(calls_, std::vector<std::string>({ "PRINT_NC_ITEMS" }));
    QCOMPARE(shown, std::vector<int>({ 1 }));
    QCOMPARE(storedHeader(note).IMPRESO.str(), std::string("SI"));
    QCOMPARE(storedHeader(note).NUMERO, 61);
    // The receivable falls by the note's total: 500 - 118 = 382. The second print must leave it
    // there.
    QCOMPARE(receivableOf(NoteAccount).SALDO, 382.0);
    QVERIFY(questions_->told.empty());
    QVERIFY(row(*list, 0).contains("SI"));

    type(list->control<QLineEdit>(BROWSENC_ITEMS::FromDate), QDate::currentDate().addDays(-3).toString("dd/MM/yyyy"));
    list->browseList(0).chooseRow(1);
    QVERIFY(list->press(BROWSENC_ITEMS::Print));
    // Both drafts carried 61. The first print took it and moved the counter on, so this one gets
    // 62.
    QCOMPARE(storedHeader(orphan).NUMERO, 62);
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told[0].caption, std::string("CTA CTE"));
    QCOMPARE(questions_->told[0].text,
        std::string(" NO EXISTE LA CTA CTE DE FA 3-999 PARA EL CLIENTE 1: LA NOTA NO SE APLICO ||"));
    QCOMPARE(receivableOf(NoteAccount).SALDO, 382.0);
    // The kit is set on the class and not on one print, so it is put back before the local vector
    // of page counts goes out of scope.
    ReportProcedure::useKit({});
}

void CreditNoteWindowsTest::aPrintedNoteOpensNoFormAndNoPrint_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("message");
    const QString head = "     DOCUMENTO IMPRESO ||";
    // The texts are not uniform: the header form and the print tell the lock with leading spaces
    // and bars, the print with one more space at the end, and the line form with the bare words.
    // Each row compares its own exactly.
    QTest::newRow("header change") << "UPDATECABNC_ITEMS" << int(Request::Change) << head;
    QTest::newRow("header delete") << "UPDATECABNC_ITEMS" << int(Request::Delete) << head;
    QTest::newRow("new line") << "UPDATEDETALLE_VENTAS" << int(Request::Insert) << "DOCUMENTO IMPRESO";
    QTest::newRow("line change") << "UPDATEDETALLE_VENTAS" << int(Request::Change) << "DOCUMENTO IMPRESO";
    QTest::newRow("line delete") << "UPDATEDETALLE_VENTAS" << int(Request::Delete) << "DOCUMENTO IMPRESO";
    QTest::newRow("print") << "PRINT_NC_ITEMS" << int(Request::None) << "     DOCUMENTO IMPRESO || ";
}

// The lock is told before the rights are asked, and nothing is written.
void CreditNoteWindowsTest::aPrintedNoteOpensNoFormAndNoPrint()
{
    QFETCH(QString, form);
    QFETCH(int, request);
    QFETCH(QString, message);
    const Long nromov = newNote();
    QVERIFY(addLine(nromov, 10));
    mark(nromov, "IMPRESO");
    // With no rights left, a form that asked for them first would give another notice than the
    // lock's. The print row keeps its rights.
    if (form != "PRINT_NC_ITEMS")
        rights_->masks.clear();
    const CabMov before = storedHeader(nromov);
    const std::vector<DetMov> lines = all<DetMov>();
    ProcedureRegistry registry;
    sales::registerProcedures(registry);
    std::vector<int> shown;
    countShownPages(shown);
    Procedure* called = callNamed(form.toStdString(), Request(request), handedFor(form, request, nromov), registry);
    QVERIFY(!called->answer().completed());
    QVERIFY(shown.empty());
    // Caption and text are compared as one string joined by a line break, and the form must have
    // told nothing else.
    QCOMPARE(QString::fromStdString(questions_->onlyNotice()), "¡ E R R O R !\n" + message);
    QCOMPARE(storedHeader(nromov).NUMERO, before.NUMERO);
    QCOMPARE(storedHeader(nromov).TOTAL, before.TOTAL);
    QCOMPARE(all<DetMov>().size(), lines.size());
    // Marking the note took no number and touched no account, so any move away from 61 or 500.00
    // would come from the refused call.
    QCOMPARE(counterOf("NC", 1), Long { 61 });
    QCOMPARE(receivableOf(NoteAccount).SALDO, 500.0);
    ReportProcedure::useKit({});
}

void CreditNoteWindowsTest::aNoteByTextKeepsItsAmountsInThisWindow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("request");
    // Only requests that would recompute the amounts have a row. A line change or delete has none,
    // since a note by text has no line to hand over.
    QTest::newRow("header change") << "UPDATECABNC_ITEMS" << int(Request::Change);
    QTest::newRow("new line") << "UPDATEDETALLE_VENTAS" << int(Request::Insert);
    QTest::newRow("print") << "PRINT_NC_ITEMS" << int(Request::None);
}

// A note typed by text (100 taxed, 20 exempt, no lines) reached from this list: each step that would
// recompute it from lines is refused naming its own window, and its amounts stay.
void CreditNoteWindowsTest::aNoteByTextKeepsItsAmountsInThisWindow()
{
    QFETCH(QString, form);
    QFETCH(int, request);
    const Long nromov = newNote();
    {
        File<CabMov>& cab = files_->stock.cab;
        cab.rec.NROMOV = nromov;
        QVERIFY(cab.get("CabMov01"));
        // The amounts agree with each other: 100 taxed plus 20 exempt is 120, and 18 of IGV on the
        // taxed part alone makes 138. With no lines to sum, a recomputation would lose them.
        cab.rec.BI = cab.rec.BIOG = 100;
        cab.rec.BIOE = 20;
        cab.rec.SUBTOT = 120;
        cab.rec.IGV = 18;
        cab.rec.TOTAL = 138;
        QVERIFY(cab.put());
    }
    const CabMov typed = storedHeader(nromov);
    std::vector<int> shown;
    countShownPages(shown);
    ProcedureRegistry registry;
    sales::registerProcedures(registry);
    Procedure* called = callNamed(form.toStdString(), Request(request), handedFor(form, request, nromov), registry);
    QVERIFY(!called->answer().completed());
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told[0].text, std::string(" ESTA NOTA SE TRABAJA EN NOTAS DE CREDITO - TEXTO ||"));
    QCOMPARE(storedHeader(nromov).TOTAL, typed.TOTAL);
    QCOMPARE(storedHeader(nromov).BIOE, typed.BIOE);
    QCOMPARE(storedHeader(nromov).IMPRESO.str(), std::string("NO"));
    // An empty record here means that the refused call left no line behind.
    QCOMPARE(firstLine(nromov).NROMOV, Long { 0 });
    QCOMPARE(counterOf("NC", 1), Long { 61 });
    ReportProcedure::useKit({});
}

// A printed note annulled: nothing until Yes; then marked and its line taken back off the receivable;
// a second Anular asks nothing. An unprinted note's annulment says that there was nothing to give back.
void CreditNoteWindowsTest::annulGivesBackTheApplicationOnlyAfterYes()
{
    const Long note = newNote();
    QVERIFY(addLine(note, 118));
    {
        // The accounts opened for this print are closed at the end of the block, before the list
        // starts, and the list then shows the note already printed.
        ledger::LedgerFiles accounts;
        QVERIFY(accounts.open());
        sales::CreditEffect applied;
        QVERIFY(sales::FirstPrint(
            files_->stock, note, sales::CreditNoteItemsPrint, sales::creditNoteEffects(accounts, applied))
                    .printable());
    }
    QCOMPARE(receivableOf(NoteAccount).SALDO, 382.0);
    auto* list = startBrowse<BROWSENC_ITEMS>();
    QVERIFY(list);
    QVERIFY(list->press(BROWSENC_ITEMS::Annul)); // answered No
    // One question was asked and, with no answer queued, taken as No; the checks that follow show
    // the note and the receivable untouched.
    QCOMPARE(questions_->asked.size(), std::size_t { 1 });
    QCOMPARE(questions_->asked[0].text, std::string("SEGURO DE ANULAR EL COMPROBANTE ?"));
    QCOMPARE(storedHeader(note).FLGANU.str(), std::string("NO"));
    QCOMPARE(receivableOf(NoteAccount).SALDO, 382.0);

    questions_->answers.push_back(true);
    QVERIFY(list->press(BROWSENC_ITEMS::Annul));
    QCOMPARE(storedHeader(note).FLGANU.str(), std::string("SI"));
    QCOMPARE(storedHeader(note).FCHANU, today());
    // The 118 come back: 382 + 118 = 500. The payment line itself is gone as well, rather than
    // balanced by a second one.
    QCOMPARE(receivableOf(NoteAccount).SALDO, 500.0);
    QVERIFY(paymentLinesOf(NoteAccount).empty());
    QVERIFY(questions_->told.empty());

    QVERIFY(list->press(BROWSENC_ITEMS::Annul)); // already annulled: nothing asked
    // Still the two questions of the presses before; the third added none.
    QCOMPARE(questions_->asked.size(), std::size_t { 2 });
    QVERIFY(questions_->told.empty());

    // Tomorrow's date puts this note on the first row. Typing the date again makes the list read
    // the files anew, and the row is checked before it is chosen, so the annulment cannot fall on
    // another note.
    const Long unprinted = newNote(today() + 1);
    type(list->control<QLineEdit>(BROWSENC_ITEMS::FromDate), QDate::currentDate().toString("dd/MM/yyyy"));
    QCOMPARE(row(*list, 0).front(), QString("%1").arg(unprinted, 7, 10, QChar('0')));
    list->browseList(0).chooseRow(0);
    questions_->answers.push_back(true);
    QVERIFY(list->press(BROWSENC_ITEMS::Annul));
    QCOMPARE(storedHeader(unprinted).FLGANU.str(), std::string("SI"));
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    // The note is annulled all the same; the notice only tells that no application was found to
    // take back.
    QCOMPARE(questions_->told[0].caption, std::string("CTA CTE"));
    QCOMPARE(receivableOf(NoteAccount).SALDO, 500.0);
}

// ---------------------------------------------------------------------------------------------------
// The header form

void CreditNoteWindowsTest::aNewNoteStartsInSeriesOneAndTakesTheInvoicesClient()
{
    // The form is handed an empty header, so each value checked next was filled in by the form
    // itself: type, series and warehouse from the setup, and 61 as the counter's present number.
    auto* form = open<NoteHead>(Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Agregando Comprobante"));
    QCOMPARE(form->cab.rec.DOCCOD.str(), std::string("NC"));
    QCOMPARE(form->cab.rec.SERIE, Long { 1 });
    QCOMPARE(form->cab.rec.NUMERO, Long { 61 });
    QCOMPARE(form->cab.rec.REFCOD.str(), std::string("FA"));
    QCOMPARE(form->cab.rec.REFSER, Long { 3 });
    QCOMPARE(form->cab.rec.FECHA, today());
    QCOMPARE(form->cab.rec.ALMCOD, Long { 1 });
    // Typing the reference runs the same filling as leaving the field by hand: client 1 comes from
    // the invoice, condition 5 from the contact and salesman 9 from the link.
    type(form, NoteHead::ReferenceNumber, "311");
    QCOMPARE(form->cab.rec.CONCOD, 1.0);
    QCOMPARE(form->cab.rec.CODVTA, Long { 5 });
    QCOMPARE(form->cab.rec.VENCOD, Long { 9 });
    QCOMPARE(form->control<QLineEdit>(NoteHead::Contact)->text().trimmed(), QString("0001"));
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    const CabMov stored = storedHeader(form->cab.rec.NROMOV);
    // The empty direction matters beyond this form, because the list picks notes of type NC that
    // have none.
    QCOMPARE(stored.TIPMOV.str(), std::string(""));
    QCOMPARE(stored.REFNUM, Long { 311 });
    QCOMPARE(stored.CONCOD, 1.0);
    QCOMPARE(storedHeader(NoteInvoice).DOCCOD.str(), std::string("FA")); // the invoice read, never written

    // A client typed first stays, whoever the invoice belongs to; cancelling leaves no header.
    const std::size_t headers = all<CabMov>().size();
    // Client 2 has neither a condition nor a salesman link, so a 9 in the salesman field could
    // only have come from the invoice's client.
    addRecord<Contacto>([](Contacto& r) {
        r.CONCOD = 2;
        r.CONRAZ = "CLIENTE 2";
        r.CONTIPO = "CLIENTE";
    });
    auto* typed = open<NoteHead>(Request::Insert, CabMov {});
    // The order is the point of this case: the client must already be there when the reference is
    // typed.
    type(typed, NoteHead::Contact, "2");
    type(typed, NoteHead::ReferenceNumber, "311");
    QCOMPARE(typed->cab.rec.CONCOD, 2.0);
    QCOMPARE(typed->cab.rec.VENCOD, Long { 0 });
    typed->press(typed->cancelButton());
    QCOMPARE(all<CabMov>().size(), headers);
}

// A factura still a draft shows the number its form peeked, which its print may not give it: the note's
// reference to it is refused naming it, nothing is taken from it and OK writes nothing; printed, it is taken.
void CreditNoteWindowsTest::aReferenceToADraftIsRefusedUntilItIsPrinted()
{
    // A second invoice for the same client, left without the printed mark. Its number 312 is the
    // one the invoice counter stands at.
    const Long draft = lastMovement(files_->stock) + 1;
    CabMov invoice = header(draft, today() - 2, "SALIDA", codes::Venta, 1, "FA", 312);
    invoice.SERIE = 3;
    invoice.CONCOD = 1;
    addHeader(files_->stock, invoice);
    // Counted after the draft is stored, so that the comparison at the end speaks of the note
    // alone.
    const std::size_t headers = all<CabMov>().size();
    auto* form = open<NoteHead>(Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    type(form, NoteHead::ReferenceNumber, "312");
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told[0].text,
        std::string("FA 003-312 AUN NO SE IMPRIME: AL IMPRIMIRSE PUEDE TOMAR OTRO NUMERO. IMPRIMALO ANTES DE "
                    "HACERLE UNA NOTA ||"));
    QCOMPARE(form->cab.rec.CONCOD, 0.0);
    form->press(form->okButton());
    // OK keeps the form open while the reference is refused, so the user can correct it or cancel.
    QVERIFY(!form->hasReturned());
    form->press(form->cancelButton());
    QCOMPARE(all<CabMov>().size(), headers);

    // Nothing but the printed mark changes, and the number stays 312, so the mark alone decides
    // whether the reference is taken.
    mark(draft, "IMPRESO");
    questions_->told.clear();
    auto* again = open<NoteHead>(Request::Insert, CabMov {});
    type(again, NoteHead::ReferenceNumber, "312");
    QVERIFY(questions_->told.empty());
    QCOMPARE(again->cab.rec.CONCOD, 1.0);
    again->press(again->cancelButton());
}

// The form holds the note while another station prints it: OK writes nothing over the printed note.
void CreditNoteWindowsTest::anotherStationPrintingTheNoteMeanwhileKeepsTheChangeOut()
{
    const Long note = newNote();
    QVERIFY(addLine(note, 50));
    // The form receives the header as it was before the print, which makes its copy stale once the
    // block below has run.
    auto* form = open<NoteHead>(Request::Change, storedHeader(note));
    QVERIFY(form && form->hostWindow());
    {
        // A second set of files on the same store plays the other station; both sets are closed
        // before the form goes on.
        sales::SaleFiles other;
        ledger::LedgerFiles accounts;
        QVERIFY(other.open() && accounts.open());
        sales::CreditEffect applied;
        QVERIFY(sales::FirstPrint(
            other.stock, note, sales::CreditNoteItemsPrint, sales::creditNoteEffects(accounts, applied))
                    .printable());
    }
    type(form, NoteHead::Salesman, "9");
    form->press(form->okButton());
    QVERIFY(!form->answer().completed());
    // The salesman typed after the print is not stored, while the mark and the application of the
    // print remain: 500 - 50 = 450.
    QCOMPARE(storedHeader(note).VENCOD, Long { 0 });
    QCOMPARE(storedHeader(note).IMPRESO.str(), std::string("SI"));
    QCOMPARE(receivableOf(NoteAccount).SALDO, 450.0);
    // The case accepts a form that ends by itself on the refusal as well as one that stays open,
    // and closes the latter.
    if (!form->hasReturned())
        form->press(form->cancelButton());
}

void CreditNoteWindowsTest::aNoteWithLinesIsNotDeleted()
{
    const Long note = newNote();
    QVERIFY(addLine(note, 50));
    auto* form = open<NoteHead>(Request::Delete, storedHeader(note));
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Eliminando Comprobante"));
    // The answer has to be queued before OK is pressed, since the warning is raised and answered
    // during that press.
    warnings_->answers.push_back(WarningButton::Cancel);
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QVERIFY(!warnings_->shown.empty());
    QCOMPARE(warnings_->shown.back().id, 18);
    QCOMPARE(storedHeader(note).NROMOV, note);
    // Header and line must both still be there: the delete neither goes through nor takes the
    // lines along with the note.
    QCOMPARE(firstLine(note).NROMOV, note);
    form->press(form->cancelButton());
}

// ---------------------------------------------------------------------------------------------------
// The line form

// With eight lines stored the form takes a ninth; preparing a tenth is refused and the form ends.
void CreditNoteWindowsTest::theNinthLineIsTheLast()
{
    const Long note = newNote();
    for (int i = 0; i < 8; ++i)
        QVERIFY(addLine(note, 10 + i));
    auto* form = open<Line>(Request::Insert, freshLine(note));
    QVERIFY(form && form->hostWindow());
    type(form->control<QLineEdit>(Line::Article), QString::number(NoteArticle));
    type(form->control<QLineEdit>(Line::Quantity), "2");
    type(form->control<QLineEdit>(Line::Cost), "5");
    // The ninth line uses the unit without a factor, so one insert covers both the limit and the
    // acceptance of such a unit.
    type(form->control<QLineEdit>(Line::Unit), QString::number(sale::UnknownUnit));
    form->press(form->okButton());
    // One press of OK stores the line and goes on to prepare the next. The only notice comes from
    // that preparation, so the form has ended although its line was accepted.
    QVERIFY(form->hasReturned());
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told[0].text, std::string("  NUMERO DE ITEMS PERMITIDO :  9 || "));
    // Counted in the store rather than on the form: the eight lines added directly plus the one
    // typed make nine.
    std::size_t lines = 0;
    for (const DetMov& d : all<DetMov>())
        lines += d.NROMOV == note;
    QCOMPARE(lines, std::size_t { 9 });
    bool unitWithoutFactor = false;
    for (const DetMov& d : all<DetMov>())
        unitWithoutFactor |= d.NROMOV == note && d.UNDCOD == sale::UnknownUnit && d.EQUIVALENCIA == 0;
    // The typed unit is stored with an equivalence of 0 instead of being refused or replaced by
    // the article's own unit.
    QVERIFY(unitWithoutFactor);
}

} // namespace vlm::test

// Supplies the program's entry point for this test class. As the class with Q_OBJECT is declared
// in a .cpp, its moc output must be included here too, or the class would not link.
VELMOR_QT_TEST_MAIN(tst_credit_note_windows, vlm::test::CreditNoteWindowsTest)
#include "credit_note_windows_test.moc"
