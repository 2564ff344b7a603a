// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QTest>

#include "dictionary/globals.h"
#include "dictionary/records/document.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "sales/documents/debit_note.h"
#include "sales/documents/windows/debit_note_browse.h"
#include "sales/documents/windows/debit_note_form.h"
#include "sales/procedures.h"
#include "sales/tests/support/debit_note_data.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/report_calls.h"
#include "shell/support/tests/window_test_bench.h"

#include <functional>
#include <memory>
// clang-format on

namespace vlm::test {

using sales::BROWSEND;
using sales::UPDATECABND;
using Form = UPDATECABND;

// Answers the annulment's question with yes, after another station did its part.
class YesAfter final : public QuestionPresenter {
public:
    explicit YesAfter(std::function<void()> meanwhile)
        : meanwhile_(std::move(meanwhile))
    {
        // Takes the place of whichever presenter was installed, so from here on the questions come
        // to this object.
        installQuestionPresenter(this);
    }
    // Leaves no presenter installed; the earlier one is not put back.
    ~YesAfter() override { installQuestionPresenter(nullptr); }
    bool ask(const ProcessQuestion&) override
    {
        // The other station acts while the question is open: after the list has read the note,
        // before the annulment goes on.
        meanwhile_();
        return true;
    }
    void tell(const ProcessNotice& notice) override { told.push_back(notice); }

    std::vector<ProcessNotice> told;

private:
    std::function<void()> meanwhile_;
};

// Warehouse 1, the type "ND" of series 1 at number 40 and "FA", client 1 with condition 5 and salesman
// 9, and the factura 1-123 of client 1.
class DebitNoteWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around every test function and takes the rows of a test
    // from the function with the same name plus "_data".
    void init();
    void cleanup();

    void onlySalesDebitNotesFromTheDateAskedAreListed();
    void aPrintedNoteOpensNoFormBeforeAnyRight_data();
    void aPrintedNoteOpensNoFormBeforeAnyRight();
    void aNewNoteIsStoredWithItsAmountsWorkedOutAtOk();
    void okWithoutAClientOpensThePickListAndACancelledPickStaysOnIt();
    void theFacturaReferredToFillsClientConditionAndSalesman();
    void aChangeThatAltersNothingWritesNothing();
    void aNoteWithAReceivableIsNotDeleted();
    void imprimirMakesTheNoteAReceivableOnce();
    void anularTakesTheUnpaidReceivableAwayAfterYes();
    void anularWritesNothingWhenAnotherStationChangedTheNote();

private:
    // A day of 0 stands for today. Other transaction or document codes make notes the list must
    // leave out.
    Long newNote(StdDate day = 0, Long tracod = codes::Venta, const char* doccod = "ND");
    static std::string mark(Long nromov);

    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
    std::unique_ptr<ProcedureRegistry> registry_;
    // Movement 1 is the factura, so the first note gets 2.
    Long last_ = 1;
};

void DebitNoteWindowsTest::init()
{
    openBench();
    // Every bit of the two masks is set, so no test is stopped by a missing right unless it clears
    // the masks itself.
    for (const char* name : { "BrowseND", "UpdateCabecera_Salidas" })
        rights_->masks[name] = 0xFFFFFFFF;
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();
    registry_ = std::make_unique<ProcedureRegistry>();
    sales::registerProcedures(*registry_);
    // These are globals and outlive a test, so they are set again each time. A new note is
    // expected to carry warehouse 1 and a tax rate of 18.
    Gd_CFG_Almacen = 1;
    Gd_CFG_IGV = 18;
    Gd_CFG_SerFA = 1;
    last_ = 1;
    addRecord<Almacen>([](Almacen& r) {
        r.ALMCOD = 1;
        r.ALMNOM = "ALMACEN 1";
    });
    // ND goes in first: the tests that check its counter read it as the first Document record.
    for (const char* type : { "ND", "FA" })
        addRecord<Document>([type](Document& r) {
            r.DOCCOD = type;
            r.SERIE = 1;
            r.NUMERO = 40;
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
    addRecord<VenClien>([](VenClien& r) {
        r.CONCOD = 1;
        r.VENCOD = 9;
    });
    // Dated thirty days back, the factura falls on the earliest day the list test asks for, which
    // shows that it is left out for its type and not for its date.
    addRecord<CabMov>([](CabMov& r) {
        r = factura(1, today() - 30, 1, 123);
        r.CONCOD = 1;
    });
}

void DebitNoteWindowsTest::cleanup()
{
    // Taken down in the reverse order of init(), the bench last because the other helpers were
    // built on top of it.
    registry_.reset();
    codes_.reset();
    questions_.reset();
    closeBench();
}

Long DebitNoteWindowsTest::newNote(StdDate day, Long tracod, const char* doccod)
{
    const Long nromov = ++last_;
    // Written straight to the file, without the form, as an unprinted note of client 1 with total
    // 138. Each one carries the provisional number 40, so the tests tell notes apart by movement.
    addRecord<CabMov>([&](CabMov& r) {
        r = debitNote(nromov, day ? day : today(), 100, 20, 1, 40);
        r.TRACOD = tracod;
        r.DOCCOD = doccod;
    });
    return nromov;
}

std::string DebitNoteWindowsTest::mark(Long nromov)
{
    // Reads the file and not the list, whose row can still show the state before an annulment.
    return storedHeader(nromov).FLGANU.str();
}

void DebitNoteWindowsTest::onlySalesDebitNotesFromTheDateAskedAreListed()
{
    // These become movements 2 to 6. Only 2 and 3 are sales debit notes of recent days; the others
    // fail on the transaction, the type or the age.
    const Long lastWeek = newNote(today() - 7);
    const Long todays = newNote();
    newNote(today(), codes::Compra); // a purchase's debit note
    newNote(today(), codes::Venta, "NC");
    newNote(today() - 4000);
    auto owned = registry_->make("BROWSEND");
    // The typed pointer is taken before ownership moves into startProcedure(), as the test still
    // needs the list afterwards.
    auto* list = dynamic_cast<BROWSEND*>(owned.get());
    QVERIFY(list && startProcedure(std::move(owned), frame_.get()));
    QCOMPARE(list->windowTitle(), QString("NOTAS DE DEBITO - TEXTO"));
    const auto number = [](Long nromov) { return QString("%1").arg(nromov, 7, 10, QChar('0')); };
    // Before any date is typed only today's note is listed, here "0000003".
    QCOMPARE(column(*list, 0), QStringList({ number(todays) }));
    type(list->control<QLineEdit>(BROWSEND::FromDate), QDate::currentDate().addDays(-30).toString("dd/MM/yyyy"));
    // With the earlier date last week's note joins below today's: the newest comes first.
    QCOMPARE(column(*list, 0), QStringList({ number(todays), number(lastWeek) }));
    const QStringList shown = row(*list, 0);
    // The subtotal 120.00 is 100 taxed plus 20 exempt; the tax of 18.00 is on the taxed part
    // alone.
    for (const char* text : { "ND", "FA", "0000123", "CLIENTE 1", "120.00", "18.00", "138.00", "NO" })
        QVERIFY2(shown.contains(text), text);
}

void DebitNoteWindowsTest::aPrintedNoteOpensNoFormBeforeAnyRight_data()
{
    // The request travels as an int, which Qt Test can store without the enum being registered as
    // a metatype.
    QTest::addColumn<int>("request");
    QTest::newRow("change") << int(Request::Change);
    QTest::newRow("delete") << int(Request::Delete);
}

void DebitNoteWindowsTest::aPrintedNoteOpensNoFormBeforeAnyRight()
{
    QFETCH(int, request);
    const Long nromov = newNote();
    // Only this copy is marked printed, the stored note is not, so the refusal has to come from
    // the record handed to the form.
    CabMov printed = storedHeader(nromov);
    printed.IMPRESO = "SI";
    // With no rights at all, a form that looked at rights first would refuse for another reason
    // than the printed mark.
    rights_->masks.clear();
    checkRefusedBeforeAnyRight(
        *registry_, "UPDATECABND", Request(request), printed, *questions_, "     DOCUMENTO IMPRESO ||");
    QCOMPARE(storedHeader(nromov).NROMOV, nromov);
}

void DebitNoteWindowsTest::aNewNoteIsStoredWithItsAmountsWorkedOutAtOk()
{
    auto* form = open<Form>(Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Agregando Comprobante"));
    // The form gives the movement number when it opens; it is kept here to find the note in the
    // file after OK.
    const Long nromov = form->cab.rec.NROMOV;
    type(form, Form::Contact, "1");
    type(form, Form::TaxedBase, "100");
    type(form, Form::ExemptBase, "20");
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    const CabMov h = storedHeader(nromov);
    QCOMPARE(h.DOCCOD.str(), std::string("ND"));
    QCOMPARE(h.SERIE, Long { 1 });
    QCOMPARE(h.NUMERO, Long { 40 });
    QCOMPARE(h.REFCOD.str(), std::string("FA"));
    QCOMPARE(h.REFSER, Long { 1 });
    // No factura was typed, so the reference has its default type and series but number 0.
    QCOMPARE(h.REFNUM, Long { 0 });
    QCOMPARE(h.MONCOD.str(), std::string("MN"));
    QCOMPARE(h.ALMCOD, Long { 1 });
    QCOMPARE(h.PIGV, 18.0);
    QCOMPARE(h.TRACOD, Long { codes::Venta });
    QCOMPARE(h.FCHDOC, h.FECHA);
    QCOMPARE(h.BI, 100.0);
    QCOMPARE(h.BIOG, 100.0);
    // 100 + 20 = 120 before tax, 18 % of the taxed 100 is 18, and together they make 138.
    QCOMPARE(h.SUBTOT, 120.0);
    QCOMPARE(h.IGV, 18.0);
    QCOMPARE(h.TOTAL, 138.0);
    QCOMPARE(h.IMPRESO.str(), std::string("NO"));
    // The note shows 40 but the counter still stands at 40: the number is taken at the first
    // print, so until then several notes can carry the same one.
    QCOMPARE(all<Document>().front().NUMERO, Long { 40 }); // only peeked
}

void DebitNoteWindowsTest::okWithoutAClientOpensThePickListAndACancelledPickStaysOnIt()
{
    auto* form = open<Form>(Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    const Long nromov = form->cab.rec.NROMOV;
    // From here calls are noted in calls_ instead of being run, so the pick list brings back no
    // client.
    recordCalls(); // every pick list cancelled
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QVERIFY(std::find(calls_.begin(), calls_.end(), "SELECTCONTACTO") != calls_.end());
    QCOMPARE(QApplication::focusWidget(), form->control(Form::Contact));
    // The refused OK must not have stored any amounts either.
    QCOMPARE(storedHeader(nromov).TOTAL, 0.0);
    form->press(form->cancelButton());
    QCOMPARE(storedHeader(nromov).NROMOV, Long { 0 }); // the cancelled insert leaves nothing
}

void DebitNoteWindowsTest::theFacturaReferredToFillsClientConditionAndSalesman()
{
    auto* form = open<Form>(Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    type(form, Form::RefNumber, "999"); // names nothing: nothing changes, nothing said
    // CONCOD is a Real and the other codes are Long; QCOMPARE wants both sides of one type, hence
    // 0.0 and 1.0 here but Long below.
    QCOMPARE(form->cab.rec.CONCOD, 0.0);
    type(form, Form::RefNumber, "123");
    QCOMPARE(form->cab.rec.CONCOD, 1.0);
    QCOMPARE(form->cab.rec.CODVTA, Long { 5 });
    QCOMPARE(form->cab.rec.VENCOD, Long { 9 });
    // Neither the unknown number 999 nor the known 123 may raise a notice or a warning.
    QVERIFY(questions_->told.empty() && warnings_->shown.empty());
    form->press(form->cancelButton());
}

// Another handle reads the note before the form's OK: had the form written, that handle's own write
// would find the note changed.
void DebitNoteWindowsTest::aChangeThatAltersNothingWritesNothing()
{
    const Long nromov = newNote();
    { // the codes the factura referred to would give it are there already
        File<CabMov> note;
        QVERIFY(note.open());
        note.rec.NROMOV = nromov;
        QVERIFY(note.get("CabMov01"));
        // If condition 5 and salesman 9 were not stored beforehand, filling them in from the
        // factura would be a real change and the form would be right to write.
        note.rec.CODVTA = 5;
        note.rec.VENCOD = 9;
        QVERIFY(note.put());
    }
    auto* form = open<Form>(Request::Change, storedHeader(nromov));
    QVERIFY(form && form->hostWindow());
    File<CabMov> other;
    QVERIFY(other.open());
    other.rec.NROMOV = nromov;
    // This read has to come before the form's OK, because the later put() compares against what
    // was read here.
    QVERIFY(other.get("CabMov01"));
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    // 3 differs from the stored 9, so the put() below has something to write.
    other.rec.VENCOD = 3;
    QVERIFY(other.put());
}

void DebitNoteWindowsTest::aNoteWithAReceivableIsNotDeleted()
{
    const Long nromov = newNote();
    // The account is built from the stored header, so it carries the note's own movement number,
    // by which the deletion finds it.
    addRecord<CCtaCte>([&](CCtaCte& r) { r = sales::debitNoteReceivable(storedHeader(nromov)); });
    auto* form = open<Form>(Request::Delete, storedHeader(nromov));
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Eliminando Comprobante"));
    form->press(form->okButton());
    // The form does open for the deletion; the refusal comes at OK, with both warnings, and leaves
    // note and account in place.
    QVERIFY(warned(13, "CCtaCte"));
    QVERIFY(warned(18, ""));
    QCOMPARE(storedHeader(nromov).NROMOV, nromov);
    QVERIFY(accountOf(nromov));
}

void DebitNoteWindowsTest::imprimirMakesTheNoteAReceivableOnce()
{
    const Long nromov = newNote();
    std::vector<int> shown;
    countShownPages(shown);
    // Here calls do run, through the registry, so the Print button goes all the way to the report
    // and the files.
    runCalls(*registry_);
    auto* list = startBrowse<BROWSEND>();
    QVERIFY(list);
    QVERIFY(list->press(BROWSEND::Print));
    QCOMPARE(calls_, std::vector<std::string>({ "PRINT_ND" }));
    // One entry per document shown, holding its page count: a single document of one page.
    QCOMPARE(shown, std::vector<int>({ 1 }));
    QCOMPARE(storedHeader(nromov).IMPRESO.str(), std::string("SI"));
    // The row shows the new mark without the list being started again.
    QVERIFY(row(*list, 0).contains("SI"));
    const std::optional<CCtaCte> owed = accountOf(nromov);
    QVERIFY(owed);
    QCOMPARE(owed->DEUDA, 138.0);

    QVERIFY(list->press(BROWSEND::Print));
    // Still one entry: the refused print showed nothing, and the counter moved only once, from 40
    // to 41.
    QCOMPARE(shown, std::vector<int>({ 1 }));
    QCOMPARE(questions_->told.back().text, std::string("     DOCUMENTO IMPRESO || "));
    QCOMPARE(all<Document>().front().NUMERO, Long { 41 });
    // The kit is set on the class, not on an object, so it is put back for the tests that follow.
    ReportProcedure::useKit({});
}

void DebitNoteWindowsTest::anularTakesTheUnpaidReceivableAwayAfterYes()
{
    // One day apart so the order is known: the unpaid note of today is the first row, the paid one
    // of yesterday the second.
    const Long paid = newNote(today() - 1);
    const Long unpaid = newNote();
    for (Long nromov : { paid, unpaid })
        addRecord<CCtaCte>([&](CCtaCte& r) { r = sales::debitNoteReceivable(storedHeader(nromov)); });
    QVERIFY(pay(paid, 10).done());
    auto* list = startBrowse<BROWSEND>();
    QVERIFY(list);
    // The list starts at today, so the date has to go back for yesterday's paid note to appear.
    type(list->control<QLineEdit>(BROWSEND::FromDate), QDate::currentDate().addDays(-3).toString("dd/MM/yyyy"));
    // No answer is queued, which the recorder takes as No: the question is asked but nothing is
    // written.
    QVERIFY(list->press(BROWSEND::Annul)); // No
    QCOMPARE(questions_->asked.size(), std::size_t { 1 });
    QCOMPARE(questions_->asked[0].text, std::string("SEGURO DE ANULAR EL COMPROBANTE ?"));
    QCOMPARE(mark(unpaid), std::string("NO"));

    questions_->answers.push_back(true);
    QVERIFY(list->press(BROWSEND::Annul));
    QCOMPARE(mark(unpaid), std::string("SI"));
    QCOMPARE(storedHeader(unpaid).FCHANU, today());
    QVERIFY(!accountOf(unpaid));
    QVERIFY(questions_->told.empty());
    // The list is not read again: the row turns red at its next refresh.
    QVERIFY(!list->browseList(0).table()->model()->index(0, 2).data(Qt::ForegroundRole).isValid());

    QVERIFY(list->press(BROWSEND::Annul)); // annulled now: nothing asked
    // Still the two questions from before, one answered No and one Yes.
    QCOMPARE(questions_->asked.size(), std::size_t { 2 });

    // Moves from the annulled note in the first row to the paid one in the second.
    QTest::keyClick(list->browseList(0).table(), Qt::Key_Down);
    questions_->answers.push_back(true);
    QVERIFY(list->press(BROWSEND::Annul));
    // Even after a Yes the paid note keeps its mark and its receivable, and the user is told why.
    QCOMPARE(mark(paid), std::string("NO"));
    QVERIFY(accountOf(paid));
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told[0].text, std::string(sales::PaidAnnulMessage));
}

void DebitNoteWindowsTest::anularWritesNothingWhenAnotherStationChangedTheNote()
{
    const Long nromov = newNote();
    addRecord<CCtaCte>([&](CCtaCte& r) { r = sales::debitNoteReceivable(storedHeader(nromov)); });
    auto* list = startBrowse<BROWSEND>();
    QVERIFY(list);
    // The recorder goes first, so that YesAfter is the presenter in force when the list asks.
    questions_.reset();
    // A failing QVERIFY in here returns from the lambda only; the test itself runs on with the
    // failure recorded.
    YesAfter otherStation([nromov] {
        File<CabMov> other;
        QVERIFY(other.open());
        other.rec.NROMOV = nromov;
        QVERIFY(other.get("CabMov01"));
        other.rec.VENCOD = 3;
        QVERIFY(other.put());
    });
    // The list read the note before the salesman changed, so its copy is out of date by the time
    // the annulment writes.
    QVERIFY(list->press(BROWSEND::Annul));
    QCOMPARE(mark(nromov), std::string("NO"));
    // The other station's salesman 3 stands: the annulment neither overwrote it nor removed the
    // receivable, and the user got one notice.
    QCOMPARE(storedHeader(nromov).VENCOD, Long { 3 });
    QVERIFY(accountOf(nromov));
    QCOMPARE(otherStation.told.size(), std::size_t { 1 });
}

} // namespace vlm::test

// Stands outside the namespace and names the class in full. The moc output is included after it
// because a Q_OBJECT class defined in a source file needs its generated code in that same file.
VELMOR_QT_TEST_MAIN(tst_debit_note_windows, vlm::test::DebitNoteWindowsTest)
#include "debit_note_windows_test.moc"
