// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include "dictionary/globals.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "sales/documents/note_amounts.h"
#include "sales/documents/credit_note_kind.h"
#include "sales/documents/note_amounts.h"
#include "sales/documents/typed_sale.h"
#include "sales/documents/windows/other_sale_form.h"
#include "sales/documents/windows/other_sales_browse.h"
#include "sales/documents/windows/text_note_browse.h"
#include "sales/documents/windows/text_note_form.h"
#include "sales/procedures.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_calls.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <memory>
// clang-format on

namespace vlm::test {

using sales::BROWSENC_TEXTO;
using sales::BROWSEOTRAS_VENTAS;
using sales::UPDATECABNC_TEXTO;
using sales::UPDATECABOTRAS_VENTAS;
using TypedForm = sales::TypedSaleForm;

// Masters every case shares: warehouse 1; client 5 (condition 2, salesman 4) and client 6 (neither);
// factura 1-120 of client 5; the numbering of "NC" series 1 at 45 and of "FA" series 1 at 300.
class TypedSaleWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // QTest runs init before every test function and every data row, and cleanup after it, so each
    // case starts from freshly stored records.
    void init();
    void cleanup();

    void bothListsShowTheirHeadersFromTheDateAsked();
    // A slot ending in _data fills the table for the test of the same name, which then runs once
    // per row.
    void anularWithAnEmptyListOrAnsweredNoChangesNothing_data();
    void anularWithAnEmptyListOrAnsweredNoChangesNothing();
    void otherSalesKeepEachNoteToItsOwnWindow_data();
    void otherSalesKeepEachNoteToItsOwnWindow();
    void aTrueOtherSaleIsAnnulledByItsMarkAlone();

    void aPrintedNoteIsRefusedByTheFormBeforeAnyRightAndByThePrint_data();
    void aPrintedNoteIsRefusedByTheFormBeforeAnyRightAndByThePrint();
    void aNewNoteTakesItsClientFromTheFacturaAndItsAmountsAtOk();
    void contactZeroOpensThePickList();
    void aNotePrintedByAnotherStationWhileOpenIsNotOverwritten();
    void cancellingANewNoteLeavesNoHeader();
    void aNoteByItemsIsRefusedByTheTextFormAndPrint();
    void aPrintedNoteIsAppliedAndItsAnnulmentGivesItBack();

    void aNewOtherSaleIsWorkedOutAtOkUnderAFreeNumber();

private:
    // A day of 0 means today. Returns the NROMOV given to the new header.
    Long addTyped(const char* doccod, Long serie, Long numero, StdDate day = 0, Long tracod = codes::Venta);
    CabMov headerOf(Long nromov);
    void mark(Long nromov, const char* field);
    // The prints the list calls run as they would, their pages counted in `shown`, nothing else opening.
    void printForReal(std::vector<int>& shown);
    // Text of the latest message shown, or an empty string when there has been none, so that a
    // check can fail without reading past the end.
    std::string told() const { return questions_->told.empty() ? "" : questions_->told.back().text; }

    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
    // NROMOV of factura 1-120, stored anew by init for each case.
    Long factura_ = 0;
    // Kept by the fixture because the list calls run when a button is pressed, after printForReal
    // has returned.
    ProcedureRegistry registry_;
};

void TypedSaleWindowsTest::init()
{
    openBench();
    // A mask with all bits set grants every right, so the cases are not stopped by missing rights;
    // the one about a printed note clears the masks again.
    for (const char* name :
        { "BrowseNC_Texto", "BrowseOtras_Ventas", "UpdateCabecera_Salidas", "UpdateCabOtras_Ventas" })
        rights_->masks[name] = 0xFFFFFFFF;
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();
    // These globals feed the defaults that the forms propose: 19 is the IGV percent, series 1
    // appears on new facturas and series 2 on the GR reference of a new other sale.
    Gd_CFG_Almacen = 1;
    Gd_CFG_IGV = 19;
    Gd_CFG_SerFA = 1;
    Gd_CFG_SerGR = 2;
    addRecord<Almacen>([](Almacen& r) {
        r.ALMCOD = 1;
        r.ALMNOM = "PRINCIPAL";
    });
    for (const auto& [code, serie, next] : { std::tuple { "NC", 1, 45 }, std::tuple { "FA", 1, 300 } })
        addRecord<Document>([&](Document& r) {
            r.DOCCOD = code;
            r.SERIE = serie;
            r.NUMERO = next;
        });
    addRecord<TipoVtas>([](TipoVtas& r) {
        r.CODVTA = 2;
        r.DESVTA = "CREDITO";
    });
    addRecord<Vendedor>([](Vendedor& r) {
        r.VENCOD = 4;
        r.VENNOM = "VENDEDOR CUATRO";
    });
    for (Long client : { 5, 6 })
        addRecord<Contacto>([client](Contacto& r) {
            r.CONCOD = client;
            r.CONRAZ = "CLIENTE " + std::to_string(client);
            r.CONTIPO = "CLIENTE";
            r.CODVTA = client == 5 ? 2 : 0;
        });
    addRecord<VenClien>([](VenClien& r) {
        r.CONCOD = 5;
        r.VENCOD = 4;
    });
    // Twenty days back keeps the factura out of lists that start from today, yet inside the thirty
    // days that one test asks for.
    factura_ = addTyped("FA", 1, 120, today() - 20);
    File<CabMov> cab;
    QVERIFY(cab.open());
    cab.rec.NROMOV = factura_;
    QVERIFY(cab.get("CabMov01"));
    // addTyped gives its headers client 6 and no stock movement. The factura needs client 5, whose
    // condition and salesman a note can take over, and a TIPMOV, which keeps it out of the list of
    // other sales.
    cab.rec.CONCOD = 5;
    cab.rec.TIPMOV = "SALIDA";
    QVERIFY(cab.put());
}

void TypedSaleWindowsTest::cleanup()
{
    // Taken down in the reverse order of init, so that the bench goes last.
    codes_.reset();
    questions_.reset();
    closeBench();
}

Long TypedSaleWindowsTest::addTyped(const char* doccod, Long serie, Long numero, StdDate day, Long tracod)
{
    File<CabMov> cab;
    cab.open();
    // The next NROMOV is found by reading the whole file and adding one to the highest; an empty
    // file gives 1.
    Long last = 0;
    cab.set("CabMov01");
    while (cab.next())
        last = std::max(last, cab.rec.NROMOV);
    // Drops the last record read in the scan, so that nothing of it passes into the new header.
    cab.clear();
    sales::primeOtherSale(cab.rec, sales::TypedSaleSettings::configured(), day ? day : today());
    // The fields come after primeOtherSale so that they replace its defaults. With a base of 10 at
    // 19 %, noteAmounts gives an IGV of 1.90 and a total of 11.90, the starting amounts of every
    // header added here.
    cab.rec.NROMOV = last + 1;
    cab.rec.TRACOD = tracod;
    cab.rec.DOCCOD = doccod;
    cab.rec.SERIE = serie;
    cab.rec.NUMERO = numero;
    cab.rec.CONCOD = 6;
    cab.rec.BI = 10;
    cab.rec.PIGV = 19;
    sales::noteAmounts(cab.rec);
    cab.add();
    return last + 1;
}

CabMov TypedSaleWindowsTest::headerOf(Long nromov)
{
    // Reads the file again on each call, so the result is what is stored and not what an open form
    // holds.
    for (const CabMov& h : all<CabMov>())
        if (h.NROMOV == nromov)
            return h;
    // A key that is not found gives a blank header instead of a failure; its NROMOV does not match
    // the one asked for.
    return {};
}

// Marks a header printed or annulled as another station would have.
void TypedSaleWindowsTest::mark(Long nromov, const char* field)
{
    // A File of its own leaves the copy held by an open form or list as it was, just as a change
    // from elsewhere would.
    File<CabMov> cab;
    QVERIFY(cab.open());
    cab.rec.NROMOV = nromov;
    QVERIFY(cab.get("CabMov01"));
    (std::string(field) == "IMPRESO" ? cab.rec.IMPRESO : cab.rec.FLGANU) = "SI";
    QVERIFY(cab.put());
}

void TypedSaleWindowsTest::printForReal(std::vector<int>& shown)
{
    // The registration comes before runCalls so that the list's print call finds its procedure.
    // The tests using this end with ReportProcedure::useKit({}), because the page counts go into a
    // vector local to the test.
    sales::registerProcedures(registry_);
    countShownPages(shown);
    runCalls(registry_);
}

// The NROMOV as the first column of both lists shows it, padded to seven digits: 45 becomes
// 0000045.
const auto number = [](Long nromov) { return QString("%1").arg(nromov, 7, 10, QChar('0')); };

// The credit notes, of either kind, in theirs; every header of the sales transaction that moves no stock in
// the other sales', whatever its type; newest first from the date asked.
void TypedSaleWindowsTest::bothListsShowTheirHeadersFromTheDateAsked()
{
    const Long note = addTyped("NC", 1, 45);
    const Long oldNote = addTyped("NC", 1, 44, today() - 7);
    const Long debit = addTyped("ND", 1, 3);
    const Long other = addTyped("FA", 1, 121);
    // A purchase of the same day, added without keeping its key: it has to be missing from the
    // exact list expected below.
    addTyped("FA", 1, 122, today(), codes::Compra);
    auto* notes = startBrowse<BROWSENC_TEXTO>();
    QVERIFY(notes);
    QCOMPARE(notes->windowTitle(), QString("NOTAS DE CREDITO - TEXTO"));
    // The list opens from today, so the note of seven days ago is not there yet.
    QCOMPARE(column(*notes, 0), QStringList({ number(note) }));
    type(notes->control<QLineEdit>(BROWSENC_TEXTO::FromDate), QDate::currentDate().addDays(-30).toString("dd/MM/yyyy"));
    QCOMPARE(column(*notes, 0), QStringList({ number(note), number(oldNote) }));
    QVERIFY(row(*notes, 0).contains("CLIENTE 6"));

    auto* others = startBrowse<BROWSEOTRAS_VENTAS>();
    QVERIFY(others);
    QCOMPARE(others->windowTitle(), QString("INGRESO DE OTRAS VENTAS"));
    // The list of other sales has no print button, unlike the list of notes.
    QVERIFY(!namedControl(BROWSEOTRAS_VENTAS::layout(BROWSEOTRAS_VENTAS::list()), BROWSEOTRAS_VENTAS::Print));
    QStringList shown = column(*others, 0);
    // Three headers of the same day have no order worth fixing in a test, so both sides are sorted
    // before they are compared.
    shown.sort();
    QStringList expected { number(note), number(debit), number(other) };
    expected.sort();
    QCOMPARE(shown, expected);
    type(others->control<QLineEdit>(BROWSEOTRAS_VENTAS::FromDate),
        QDate::currentDate().addDays(-30).toString("dd/MM/yyyy"));
    // An old credit note appears here as well, since this list does not choose by document type.
    QVERIFY(column(*others, 0).contains(number(oldNote)));
    // At twenty days old, the factura falls within the dates asked for, so its TIPMOV is what
    // leaves it out.
    QVERIFY(!column(*others, 0).contains(number(factura_))); // it moved stock
}

void TypedSaleWindowsTest::anularWithAnEmptyListOrAnsweredNoChangesNothing_data()
{
    QTest::addColumn<bool>("notes");
    QTest::addColumn<bool>("empty");
    QTest::newRow("notes, empty list") << true << true;
    QTest::newRow("notes, answered no") << true << false;
    QTest::newRow("other sales, empty list") << false << true;
    QTest::newRow("other sales, answered no") << false << false;
}

void TypedSaleWindowsTest::anularWithAnEmptyListOrAnsweredNoChangesNothing()
{
    QFETCH(bool, notes);
    QFETCH(bool, empty);
    // The empty rows add no header. The factura from init does not fill the list either, being no
    // credit note, moving stock and dated before today.
    const Long nromov = empty ? 0 : addTyped(notes ? "NC" : "FA", 1, notes ? 0 : 121);
    // The two browses are different classes, so one branch is cast to their common base to give
    // the conditional a single type.
    sales::TypedSaleBrowse* list = notes ? static_cast<sales::TypedSaleBrowse*>(startBrowse<BROWSENC_TEXTO>())
                                         : startBrowse<BROWSEOTRAS_VENTAS>();
    QVERIFY(list);
    QCOMPARE(list->browseList(0).table()->model()->rowCount(), empty ? 0 : 1);
    const std::vector<CabMov> before = all<CabMov>();
    list->press(sales::TypedSaleBrowse::Annul);
    // With a row selected, the question is asked once; no answer was queued, and the header stays
    // unmarked. With an empty list, the button neither asks nor tells anything.
    QCOMPARE(questions_->asked.size(), std::size_t(empty ? 0 : 1));
    QVERIFY(questions_->told.empty());
    QCOMPARE(all<CabMov>().size(), before.size());
    if (nromov)
        QCOMPARE(headerOf(nromov).FLGANU.str(), std::string("NO"));
}

void TypedSaleWindowsTest::otherSalesKeepEachNoteToItsOwnWindow_data()
{
    QTest::addColumn<QString>("doccod");
    QTest::addColumn<QString>("window");
    QTest::newRow("credit note") << "NC" << sales::NotesByTextWindow;
    QTest::newRow("debit note") << "ND" << sales::DebitNoteWindow;
}

// Cambiar and Eliminar open no form and Anular asks nothing: the note, printed or not, stays as it was.
void TypedSaleWindowsTest::otherSalesKeepEachNoteToItsOwnWindow()
{
    QFETCH(QString, doccod);
    QFETCH(QString, window);
    const Long nromov = addTyped(doccod.toLatin1().constData(), 1, 7);
    // Printed on purpose: the message must still name the note's own window instead of speaking of
    // the print.
    mark(nromov, "IMPRESO");
    const CabMov before = headerOf(nromov);
    for (Request request : { Request::Change, Request::Delete }) {
        auto* form = open<UPDATECABOTRAS_VENTAS>(request, before);
        // A refused form has no window and its answer is not completed; both are checked because
        // the form object itself is still returned.
        QVERIFY(!form->hostWindow() && !form->answer().completed());
        QVERIFY2(told().find(window.toStdString()) != std::string::npos, told().c_str());
    }
    auto* list = startBrowse<BROWSEOTRAS_VENTAS>();
    QVERIFY(list);
    list->press(BROWSEOTRAS_VENTAS::Annul);
    QVERIFY(questions_->asked.empty());
    // One message for each of the two form requests and one for Anular.
    QCOMPARE(questions_->told.size(), std::size_t(3));
    QVERIFY(told().find(window.toStdString()) != std::string::npos);
    const CabMov after = headerOf(nromov);
    QCOMPARE(after.FLGANU.str(), std::string("NO"));
    QCOMPARE(after.TOTAL, before.TOTAL);
}

void TypedSaleWindowsTest::aTrueOtherSaleIsAnnulledByItsMarkAlone()
{
    // A sale recorded before its number was checked (past the counter) keeps that number.
    const Long nromov = addTyped("FA", 1, 500);
    auto* form = open<UPDATECABOTRAS_VENTAS>(Request::Change, headerOf(nromov));
    QVERIFY(form->hostWindow());
    form->press(form->cancelButton());
    auto* list = startBrowse<BROWSEOTRAS_VENTAS>();
    QVERIFY(list);
    // The answer is queued before the press, because the question is asked and answered while the
    // press is running.
    questions_->answers.push_back(true);
    list->press(BROWSEOTRAS_VENTAS::Annul);
    QCOMPARE(questions_->asked.size(), std::size_t(1));
    QCOMPARE(questions_->asked[0].text, std::string("SEGURO DE ANULAR EL COMPROBANTE ?"));
    QCOMPARE(headerOf(nromov).FLGANU.str(), std::string("SI"));
    QCOMPARE(headerOf(nromov).FCHANU, today());
    // Annulled, it may still be put right, but not under a number the numbering has still to give.
    form = open<UPDATECABOTRAS_VENTAS>(Request::Change, headerOf(nromov));
    QVERIFY(form->hostWindow());
    // 501 is past the counter just as 500 is, but it is not the number this header already
    // carries, so OK refuses it and the form stays open.
    type(form->control<QLineEdit>(TypedForm::DocumentNumber), "501");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(headerOf(nromov).NUMERO, 500);
    // Back under its own number, the same form is accepted. This shows that the refusal left it
    // usable.
    type(form->control<QLineEdit>(TypedForm::DocumentNumber), "500");
    type(form->control<QLineEdit>(TypedForm::Igv), "5");
    form->press(form->okButton());
    QVERIFY(form->answer().completed());
    // The base of 10 plus the typed IGV of 5. Recomputing at 19 % would have given 11.90.
    QCOMPARE(headerOf(nromov).TOTAL, 15.0);
}

void TypedSaleWindowsTest::aPrintedNoteIsRefusedByTheFormBeforeAnyRightAndByThePrint_data()
{
    QTest::addColumn<int>("request");
    // The request travels through the table as an int, which QTest handles without registering a
    // type, and is cast back in the test.
    QTest::newRow("change") << int(Request::Change);
    QTest::newRow("delete") << int(Request::Delete);
}

void TypedSaleWindowsTest::aPrintedNoteIsRefusedByTheFormBeforeAnyRightAndByThePrint()
{
    QFETCH(int, request);
    const Long nromov = addTyped("NC", 1, 0);
    mark(nromov, "IMPRESO");
    // With no rights at all, a form that asked for them first would be stopped for that reason.
    // Zero reads below shows that the printed mark is checked before.
    rights_->masks.clear();
    auto* form = open<UPDATECABNC_TEXTO>(Request(request), headerOf(nromov));
    QVERIFY(!form->hostWindow() && !form->answer().completed());
    QCOMPARE(questions_->told.back().caption, std::string("¡ E R R O R !"));
    QCOMPARE(told(), std::string("     DOCUMENTO IMPRESO ||"));
    QCOMPARE(rights_->reads, 0);
    QCOMPARE(headerOf(nromov).NROMOV, nromov);

    // The list does need its right, so it is given back before the browse is opened.
    rights_->masks["BrowseNC_Texto"] = 0xFFFFFFFF;
    std::vector<int> shown;
    printForReal(shown);
    auto* list = startBrowse<BROWSENC_TEXTO>();
    QVERIFY(list);
    QVERIFY(list->press(BROWSENC_TEXTO::Print));
    // The list does not hold the print back: the call is made, and the procedure itself refuses
    // without showing a page.
    QCOMPARE(calls_, std::vector<std::string>({ "PRINT_NC_TEXTO" }));
    QVERIFY(shown.empty());
    // The print's message ends with a blank that the form's does not have, so the two texts are
    // compared separately.
    QCOMPARE(told(), std::string("     DOCUMENTO IMPRESO || "));
    ReportProcedure::useKit({});
}

// A note without client names factura 1-120: the factura's client comes, then that client's condition and
// salesman; the typed bases and text stay, and OK works out the IGV and totals.
void TypedSaleWindowsTest::aNewNoteTakesItsClientFromTheFacturaAndItsAmountsAtOk()
{
    recordCalls();
    mark(factura_, "IMPRESO"); // a note refers to paper
    auto* form = open<UPDATECABNC_TEXTO>(Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Agregando Comprobante"));
    const auto text = [form](int name) { return form->control<QLineEdit>(name)->text().trimmed(); };
    QCOMPARE(text(TypedForm::DocumentCode), QString("NC"));
    QCOMPARE(text(TypedForm::Series), QString("001"));
    // The form already proposes the counter's next number for a credit note.
    QCOMPARE(text(TypedForm::DocumentNumber), QString("0000045"));
    QCOMPARE(text(TypedForm::RefCode), QString("FA"));
    type(form->control<QLineEdit>(TypedForm::TaxedBase), "100");
    type(form->control<QLineEdit>(TypedForm::ExemptBase), "20");
    form->control<QPlainTextEdit>(TypedForm::Text)->setPlainText("DEVOLUCION\nPARCIAL");
    // The reference is typed last, so that the defaults it brings meet bases and a text already in
    // place.
    type(form->control<QLineEdit>(TypedForm::RefNumber), "120");
    QCOMPARE(text(TypedForm::Contact), QString("0005"));
    QCOMPARE(text(TypedForm::Condition), QString("02"));
    QCOMPARE(text(TypedForm::Salesman), QString("004"));
    // The thousands separator is removed so that the check concerns the amount and not its
    // display.
    QCOMPARE(text(TypedForm::TaxedBase).remove(','), QString("100.00"));
    form->press(form->okButton());
    QVERIFY(form->answer().completed());
    const CabMov* written = form->answer().recordAs<CabMov>();
    QVERIFY(written);
    // Read back from the file, so that the amounts checked are those written and not those on the
    // form.
    const CabMov stored = headerOf(written->NROMOV);
    QCOMPARE(stored.BI, 100.0);
    QCOMPARE(stored.BIOG, 100.0);
    // In a note, BI holds the taxed base alone and SUBTOT adds the exempt part: 100 + 20 = 120.
    // The IGV is 19 % of the 100, and the total is 120 + 19 = 139. An other sale differs, with
    // both parts in its BI.
    QCOMPARE(stored.SUBTOT, 120.0);
    QCOMPARE(stored.IGV, 19.0);
    QCOMPARE(stored.TOTAL, 139.0);
    QCOMPARE(stored.CONCOD, 5.0);
    // A blank TIPMOV is what marks a header that moves no stock.
    QCOMPARE(stored.TIPMOV.str(), std::string(""));
    QCOMPARE(stored.NUMERO, 45);
    QCOMPARE(stored.Observacion.str(), std::string("DEVOLUCION\nPARCIAL"));
    // The factura was found and filled the client, so no pick list was called.
    QVERIFY(calls_.empty());
}

void TypedSaleWindowsTest::contactZeroOpensThePickList()
{
    recordCalls();
    auto* form = open<UPDATECABNC_TEXTO>(Request::Insert, CabMov {});
    QVERIFY(form->hostWindow());
    // A contact of 0 matches no client. Calls are only recorded here, so the pick list is noted by
    // name and no window opens.
    type(form->control<QLineEdit>(TypedForm::Contact), "0");
    QCOMPARE(calls_, std::vector<std::string>({ "SELECTCONTACTO" }));
    form->press(form->cancelButton());
}

// The form holds the note while the user types; a print by another station meanwhile wins, and OK says why.
void TypedSaleWindowsTest::aNotePrintedByAnotherStationWhileOpenIsNotOverwritten()
{
    const Long nromov = addTyped("NC", 1, 0);
    auto* form = open<UPDATECABNC_TEXTO>(Request::Change, headerOf(nromov));
    QVERIFY(form->hostWindow());
    type(form->control<QLineEdit>(TypedForm::TaxedBase), "500");
    // The mark has to fall between opening the form and pressing OK; set any earlier, the form
    // would refuse to open at all.
    mark(nromov, "IMPRESO");
    form->press(form->okButton());
    QVERIFY(!form->answer().completed());
    // The reason may come as a warning or as a message, so either one is accepted.
    QVERIFY(warnings_->shown.size() + questions_->told.size() > 0);
    // The stored base is still the 10 from addTyped, not the 500 typed into the form.
    QCOMPARE(headerOf(nromov).BI, 10.0);
    QCOMPARE(headerOf(nromov).IMPRESO.str(), std::string("SI"));
    form->press(form->cancelButton());
}

void TypedSaleWindowsTest::cancellingANewNoteLeavesNoHeader()
{
    const std::size_t before = all<CabMov>().size();
    auto* form = open<UPDATECABNC_TEXTO>(Request::Insert, CabMov {});
    QVERIFY(form->hostWindow());
    // An insert stores its header as soon as the form opens, which gives the form a NROMOV to work
    // under. Cancelling therefore has to delete it, or an empty note would stay on the file.
    QCOMPARE(all<CabMov>().size(), before + 1);
    form->press(form->cancelButton());
    QCOMPARE(all<CabMov>().size(), before);
}

// A note with lines reached from the text list: neither its form nor its print touches it or its lines.
void TypedSaleWindowsTest::aNoteByItemsIsRefusedByTheTextFormAndPrint()
{
    const Long nromov = addTyped("NC", 1, 0);
    // This one line is what makes it a note by items; the header is the same as that of a note by
    // text.
    addRecord<DetMov>([nromov](DetMov& d) {
        d.NROMOV = nromov;
        d.ARTCOD = 7;
        d.CANTID = 1;
        d.PRECIO = 59;
        d.TOTAL = 59;
    });
    const CabMov before = headerOf(nromov);
    for (Request request : { Request::Change, Request::Delete }) {
        auto* form = open<UPDATECABNC_TEXTO>(request, before);
        QVERIFY(!form->hostWindow() && !form->answer().completed());
        QVERIFY2(told().find(sales::NotesByItemsWindow) != std::string::npos, told().c_str());
    }
    std::vector<int> shown;
    printForReal(shown);
    auto* list = startBrowse<BROWSENC_TEXTO>();
    QVERIFY(list);
    QVERIFY(list->press(BROWSENC_TEXTO::Print));
    QVERIFY(shown.empty());
    QVERIFY2(told().find(sales::NotesByItemsWindow) != std::string::npos, told().c_str());
    QCOMPARE(headerOf(nromov).IMPRESO.str(), std::string("NO"));
    QCOMPARE(headerOf(nromov).TOTAL, before.TOTAL);
    // The line survived both refused requests, the deletion included, and the refused print.
    QCOMPARE(all<DetMov>().size(), std::size_t(1));
    ReportProcedure::useKit({});
}

// Imprimir takes the note's total off the factura's receivable under the number it takes; Anular, once the
// user says yes, marks it and gives exactly that back.
void TypedSaleWindowsTest::aPrintedNoteIsAppliedAndItsAnnulmentGivesItBack()
{
    // The receivable has a NROMOV of its own, 900, so the note has to reach it by type, series and
    // number: its reference to FA 1-120. The client is 6, as in the note that addTyped makes.
    addRecord<CCtaCte>([](CCtaCte& r) {
        r.TIPO = "VENTAS";
        r.NROMOV = 900;
        r.CONCOD = 6;
        r.DOCCOD = "FA";
        r.SERIE = 1;
        r.NUMERO = 120;
        r.MONCOD = "MN";
        r.DEUDA = 1000;
        r.SALDO = 1000;
    });
    const Long nromov = addTyped("NC", 1, 0);
    {
        // The block ends this File before the list is opened, so the list reads a header that
        // already has its reference.
        File<CabMov> cab;
        QVERIFY(cab.open());
        cab.rec.NROMOV = nromov;
        QVERIFY(cab.get("CabMov01"));
        cab.rec.REFCOD = "FA";
        cab.rec.REFSER = 1;
        cab.rec.REFNUM = 120;
        QVERIFY(cab.put());
    }
    std::vector<int> shown;
    printForReal(shown);
    auto* list = startBrowse<BROWSENC_TEXTO>();
    QVERIFY(list);
    QVERIFY(list->press(BROWSENC_TEXTO::Print));
    QCOMPARE(shown, std::vector<int>({ 1 }));
    // Reads the account afresh at each use, since both the print and the annulment change it.
    const auto account = [] { return all<CCtaCte>().front(); };
    // The total is 11.90, so the balance falls from 1000 to 988.10.
    QCOMPARE(account().SALDO, 1000 - headerOf(nromov).TOTAL);
    // The application leaves one detail record, which the annulment has to remove again.
    QCOMPARE(all<DCtaCte>().size(), std::size_t(1));
    QCOMPARE(headerOf(nromov).NUMERO, 45);
    QVERIFY(row(*list, 0).contains("SI"));

    questions_->answers.push_back(true);
    QVERIFY(list->press(BROWSENC_TEXTO::Annul));
    QCOMPARE(headerOf(nromov).FLGANU.str(), std::string("SI"));
    QCOMPARE(account().SALDO, 1000.0);
    // Balance, payments and detail are checked together: a balance restored by a second, opposite
    // movement would leave a detail record behind.
    QCOMPARE(account().PAGOS, 0.0);
    QVERIFY(all<DCtaCte>().empty());
    ReportProcedure::useKit({});
}

// A repeated typed number, or one the numbering has still to give, is refused and nothing is written; a free
// one is taken, with the base and total from the typed amounts.
void TypedSaleWindowsTest::aNewOtherSaleIsWorkedOutAtOkUnderAFreeNumber()
{
    auto* form = open<UPDATECABOTRAS_VENTAS>(Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->control<QAbstractButton>(form->okButton())->text(), QString(" OK"));
    const auto text = [form](int name) { return form->control<QLineEdit>(name)->text().trimmed(); };
    QCOMPARE(text(TypedForm::DocumentCode), QString("FA"));
    QCOMPARE(text(TypedForm::Series), QString("001"));
    // No number is proposed here, unlike in the note's form: the user types the one on the
    // document.
    QCOMPARE(text(TypedForm::DocumentNumber), QString("0000000"));
    QCOMPARE(text(TypedForm::RefCode), QString("GR"));
    QCOMPARE(text(TypedForm::RefSeries), QString("002"));
    type(form->control<QLineEdit>(TypedForm::Contact), "6");
    type(form->control<QLineEdit>(TypedForm::TaxedBase), "100");
    type(form->control<QLineEdit>(TypedForm::ExemptBase), "50");
    type(form->control<QLineEdit>(TypedForm::Igv), "18");
    // The insert has already stored a header. Its copy is kept so that each refusal can be shown
    // to leave it unchanged.
    const CabMov placeholder = headerOf(form->cab.rec.NROMOV);
    // 120 is carried by the factura, and 300 is the counter's next number, so the two grounds for
    // refusal are tried one after the other on the same open form.
    for (const char* taken : { "120", "300" }) {
        type(form->control<QLineEdit>(TypedForm::DocumentNumber), taken);
        form->press(form->okButton());
        QVERIFY(!form->hasReturned());
        QCOMPARE(questions_->told.back().caption, std::string("¡ E R R O R !"));
        QCOMPARE(headerOf(placeholder.NROMOV).TOTAL, placeholder.TOTAL);
        QCOMPARE(headerOf(placeholder.NROMOV).NUMERO, placeholder.NUMERO);
    }
    // 121 is below the counter and carried by no sale, so the same form now goes through.
    type(form->control<QLineEdit>(TypedForm::DocumentNumber), "121");
    form->press(form->okButton());
    QVERIFY(form->answer().completed());
    const CabMov stored = headerOf(placeholder.NROMOV);
    QCOMPARE(stored.NUMERO, 121);
    // BI and SUBTOT both hold taxed plus exempt, 100 + 50 = 150, and the typed 18 brings the total
    // to 168. The configured 19 % would have made the IGV 19.
    QCOMPARE(stored.BI, 150.0);
    QCOMPARE(stored.SUBTOT, 150.0);
    QCOMPARE(stored.TOTAL, 168.0);
    QCOMPARE(stored.IGV, 18.0);
}

} // namespace vlm::test

// The macro supplies the program's entry point. The class with Q_OBJECT is declared in this source
// file and not in a header, so moc's result has to be included after it for the slots to be found.
VELMOR_QT_TEST_MAIN(tst_typed_sale_windows, vlm::test::TypedSaleWindowsTest)
#include "typed_sale_windows_test.moc"
