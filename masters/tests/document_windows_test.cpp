// The document-type list, its pick list and its form, driven as a user and a calling form drive them.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/document_numbering.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/document.h"
#include "masters/procedures.h"
#include "masters/windows/browse_document.h"
#include "masters/windows/update_document.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::test {

using masters::BROWSEDOCUMENT;
using masters::UPDATEDOCUMENT;

// Each test seeds document types and headers straight into the files, drives a list or form
// through its controls, then reads the files back to see what was really written. Qt Test calls
// initTestCase once, and init and cleanup around every test slot, so no test may count on rows,
// rights or warnings left by another.
class DocumentWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theListShowsEveryTypeAndSeriesByNameWithItsNextNumber();
    void aPickListAnswersWithTheSeriesTheUserHighlighted();
    void withoutAccessThePickListDoesNotOpenAndAnswersCancelled();
    void theUpdateButtonsNeedTheirRights();
    void aSecondSeriesIsAddedAndARepeatedOneIsRefusedAsDocumento();
    void theNextNumberCannotGoBelowANumberAlreadyIssued();
    void theNextNumberSetHereIsTheOneTheNumberingGives();
    void ctrlQuoteFillsFromTheLastCompletedRowAndOkNeedsItsRight();
    void aTypeCannotBeDeletedWhileAnyHeaderCarriesItsCode();
    void aNewCodeLeavesTheOtherSeriesWithItsPapersAndItsNumbering();
    void aNewCodeIsRefusedWhileAPaperOfTheSeriesIsPrinted();

private:
    static QString shown(Procedure* form, int number) { return form->control<QLineEdit>(number)->text(); }
    static void addDocument(const char* code, const char* name, Long serie, Long next);
    static void addHeader(Long movement, const char* code, Long serie, Long number, bool printed = true);
    static std::vector<std::string> headers();
    static Document stored(const char* code, Long serie);
};

// Runs once, ahead of the first test: the registry is a shared instance, and the pick-list tests
// call the list by its name, so the procedures have to be registered by then.
void DocumentWindowsTest::initTestCase()
{
    masters::registerProcedures(ProcedureRegistry::instance());
}

void DocumentWindowsTest::init()
{
    openBench();
    // The masks are sums of bits. For the list, 1 lets it open, 2 allows insert, 4 change and 8
    // delete; for the form, 2 also governs OK on an insert. Tests that check a refusal overwrite
    // one of these masks after init.
    rights_->masks["BrowseDocument"] = 1 | 2 | 4 | 8;
    rights_->masks["UpdateDocument"] = 1 | 2 | 4 | 8;
}

void DocumentWindowsTest::cleanup()
{
    closeBench();
}

// Writes one type and series row directly, without the form and its checks. The code doubles as
// the abbreviation, and next is the number the coming paper will take, not the last one issued.
void DocumentWindowsTest::addDocument(const char* code, const char* name, Long serie, Long next)
{
    addRecord<Document>([&](Document& doc) {
        doc.DOCCOD = code;
        doc.DOCNOM = name;
        doc.DOCABR = code;
        doc.SERIE = serie;
        doc.NUMERO = next;
    });
}

// Writes one issued paper. The printed flag is stored as the text SI or NO and decides whether a
// change of the type's code may carry the header along; tests that leave it out get a printed
// paper.
void DocumentWindowsTest::addHeader(Long movement, const char* code, Long serie, Long number, bool printed)
{
    addRecord<CabMov>([&](CabMov& header) {
        header.NROMOV = movement;
        header.DOCCOD = code;
        header.SERIE = serie;
        header.NUMERO = number;
        header.IMPRESO = printed ? "SI" : "NO";
    });
}

// Each header as type/series-number, by movement number.
std::vector<std::string> DocumentWindowsTest::headers()
{
    std::vector<std::string> out;
    for (const CabMov& h : all<CabMov>("CabMov01"))
        out.push_back(h.DOCCOD.str() + "/" + std::to_string(h.SERIE) + "-" + std::to_string(h.NUMERO));
    return out;
}

// Reads a row back by its full key, so both code and series are loaded before the get. A failed
// open or a missing row gives a blank Document, which is why a test can take SERIE equal to 0 as
// proof that nothing was stored.
Document DocumentWindowsTest::stored(const char* code, Long serie)
{
    File<Document> doc;
    if (!doc.open())
        return {};
    doc.rec.DOCCOD = code;
    doc.rec.SERIE = serie;
    return doc.get("KeyDocumento") ? doc.rec : Document {};
}

// ---------------------------------------------------------------------------------------------------

void DocumentWindowsTest::theListShowsEveryTypeAndSeriesByNameWithItsNextNumber()
{
    // Added in the reverse of the expected order, so the rows cannot pass by merely coming back as
    // they were entered.
    addDocument("GR", "GUIA DE REMISION", 1, 15);
    addDocument("FA", "FACTURA", 1, 5000);
    addDocument("BV", "BOLETA DE VENTA", 2, 7);
    auto* browse = startBrowse<BROWSEDOCUMENT>();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QString("DOCUMENTOS"));
    // The cells hold formatted text: series 2 is padded to three digits as 002 and next number 7
    // to seven digits as 0000007.
    QCOMPARE(row(*browse, 0), (QStringList { "BV", "BOLETA DE VENTA", "BV", "002", "0000007" }));
    QCOMPARE(row(*browse, 1).at(0), QString("FA"));
    QCOMPARE(row(*browse, 2).at(0), QString("GR"));
    // Outside a pick list there is nothing to choose.
    QVERIFY(browse->control<QPushButton>(BROWSEDOCUMENT::Select)->isHidden());
    browse->press(BROWSEDOCUMENT::Close);
    QVERIFY(browse->hasReturned());
}

void DocumentWindowsTest::aPickListAnswersWithTheSeriesTheUserHighlighted()
{
    addDocument("BV", "BOLETA DE VENTA", 1, 120);
    addDocument("BV", "BOLETA DE VENTA", 2, 7);
    addDocument("FA", "FACTURA", 1, 5000);
    QStringList highlighted;
    int rows = 0;
    // The driver has to be in place before callProcedure, which gives its answer only after the
    // driver has pressed Select in the open list.
    driveModalCalls([&](Procedure& procedure) {
        auto& browse = static_cast<BROWSEDOCUMENT&>(procedure);
        QTableView* table = browse.browseList(0).table();
        rows = table->model()->rowCount();
        QTest::keyClick(table, Qt::Key_Down);
        // The highlighted row is read from the table after the key press instead of being assumed,
        // so the test holds whichever row the list starts on.
        highlighted = row(browse, table->currentIndex().row());
        QTest::mouseClick(browse.control<QPushButton>(BROWSEDOCUMENT::Select), Qt::LeftButton);
    });
    const CallAnswer answer = callProcedure("BROWSEDOCUMENT", { Request::Select, {} }, frame_.get());
    QCOMPARE(rows, 3); // every type and series, also when picking
    QVERIFY(answer.completed());
    const Document* picked = answer.recordAs<Document>();
    QVERIFY(picked);
    QCOMPARE(QString::fromStdString(picked->DOCCOD.str()), highlighted.at(0));
    // The record in the answer is compared with the cells the user saw. toInt reads in base ten
    // and drops the padding, so 002 becomes 2 and 0000120 becomes 120.
    QCOMPARE(picked->SERIE, highlighted.at(3).toInt());
    QCOMPARE(picked->NUMERO, highlighted.at(4).toInt());
}

void DocumentWindowsTest::withoutAccessThePickListDoesNotOpenAndAnswersCancelled()
{
    addDocument("BV", "BOLETA DE VENTA", 1, 120);
    // Drops bit 1 alone and keeps insert, change and delete, so the refusal can come only from the
    // missing access right.
    rights_->masks["BrowseDocument"] = 2 | 4 | 8;
    bool opened = false;
    driveModalCalls([&](Procedure&) { opened = true; });
    const CallAnswer answer = callProcedure("BROWSEDOCUMENT", { Request::Select, {} }, frame_.get());
    QVERIFY(!opened);
    QCOMPARE(answer.response, Response::Cancelled);
    QCOMPARE(rights_->refusals, 1);
}

void DocumentWindowsTest::theUpdateButtonsNeedTheirRights()
{
    addDocument("BV", "BOLETA DE VENTA", 1, 120);
    std::vector<Request> calls;
    // The intercept stands in for every called procedure and returns an empty answer, so no form
    // opens; for UPDATEDOCUMENT it also notes the request, which shows whether the button got
    // through.
    interceptCalls([&](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        if (name == "UPDATEDOCUMENT")
            calls.push_back(request.request);
        return CallAnswer {};
    });
    const std::pair<int, std::uint32_t> buttons[]
        = { { BROWSEDOCUMENT::Insert, 2 }, { BROWSEDOCUMENT::Change, 4 }, { BROWSEDOCUMENT::Delete, 8 } };
    for (const auto& [button, bit] : buttons) {
        // Each button is tried without and then with its own bit while the other rights stay. For
        // Change, 15 without 4 leaves 11, so a button tied to the wrong bit would still make its
        // call and fail the count.
        for (const bool granted : { false, true }) {
            calls.clear();
            rights_->masks["BrowseDocument"] = granted ? 15u : 15u & ~bit;
            // A new list is started for every mask, after the mask is set, and closed again before
            // the next round.
            auto* browse = startBrowse<BROWSEDOCUMENT>();
            QVERIFY(browse);
            QTest::mouseClick(browse->control<QPushButton>(button), Qt::LeftButton);
            QCOMPARE(calls.size(), std::size_t { granted ? 1u : 0u });
            browse->press(BROWSEDOCUMENT::Close);
        }
    }
}

void DocumentWindowsTest::aSecondSeriesIsAddedAndARepeatedOneIsRefusedAsDocumento()
{
    addDocument("BV", "BOLETA DE VENTA", 1, 120);
    UPDATEDOCUMENT* second = open<UPDATEDOCUMENT>(Request::Insert);
    QCOMPARE(second->hostWindow()->windowTitle(), QString("Agregando registro a Documentos"));
    type(second, UPDATEDOCUMENT::Code, "BV");
    type(second, UPDATEDOCUMENT::Name, "BOLETA DE VENTA");
    type(second, UPDATEDOCUMENT::Series, "2");
    type(second, UPDATEDOCUMENT::Number, "1");
    second->press(second->okButton());
    QCOMPARE(second->answer().response, Response::Completed);
    // The key is code plus series, so BV 2 can stand beside BV 1 under the same name.
    QCOMPARE(stored("BV", 2).NUMERO, 1);

    UPDATEDOCUMENT* repeated = open<UPDATEDOCUMENT>(Request::Insert);
    type(repeated, UPDATEDOCUMENT::Code, "BV");
    type(repeated, UPDATEDOCUMENT::Name, "OTRA BOLETA");
    type(repeated, UPDATEDOCUMENT::Series, "1");
    type(repeated, UPDATEDOCUMENT::Number, "900");
    repeated->press(repeated->okButton());
    QVERIFY(!repeated->hasReturned());
    // Warning 24 is the duplicate-key refusal, and its text ends with the label of the key that
    // clashed. BV 1 clashes although name and number differ, since neither belongs to that key.
    QCOMPARE(warnings_->ids(), std::vector<int> { 24 });
    QVERIFY(warnings_->shown[0].text.ends_with("key:Documento"));
    QCOMPARE(QApplication::focusWidget(), repeated->control(UPDATEDOCUMENT::Code));
    // The stored name is still the first one, so the refused insert did not overwrite the row it
    // clashed with.
    QCOMPARE(stored("BV", 1).DOCNOM.str(), std::string("BOLETA DE VENTA"));
    repeated->press(repeated->cancelButton());
}

void DocumentWindowsTest::theNextNumberCannotGoBelowANumberAlreadyIssued()
{
    // The highest number issued in series 1 is 120, which makes 121 the lowest next number allowed
    // there. Series 2 has issued 400, so its lowest is 401.
    addDocument("BV", "BOLETA DE VENTA", 1, 121);
    addHeader(1, "BV", 1, 119);
    addHeader(2, "BV", 1, 120);
    addHeader(3, "BV", 2, 400); // another series does not count
    UPDATEDOCUMENT* form = open<UPDATEDOCUMENT>(Request::Change, stored("BV", 1));
    QCOMPARE(form->hostWindow()->windowTitle(), QString("Cambiando registro a Documentos"));

    type(form, UPDATEDOCUMENT::Number, "120"); // leaving the entry already says so
    QCOMPARE(warnings_->shown.size(), std::size_t { 1 });
    // The text has to hold 120, here both the typed number and the last one issued, and 121, the
    // lowest that would be accepted.
    QVERIFY(warnings_->shown[0].text.find("120") != std::string::npos);
    QVERIFY(warnings_->shown[0].text.find("121") != std::string::npos);
    QCOMPARE(QApplication::focusWidget(), form->control(UPDATEDOCUMENT::Number));

    form->press(form->okButton()); // and OK does not write it
    QVERIFY(!form->hasReturned());
    // OK repeats the check and adds a second warning, so the rule does not rest on the user having
    // left the entry.
    QCOMPARE(warnings_->shown.size(), std::size_t { 2 });
    QCOMPARE(stored("BV", 1).NUMERO, 121);

    // Moving the row to a series whose numbers are higher is checked against that series.
    type(form, UPDATEDOCUMENT::Number, "300");
    // 300 is well above the 120 issued in series 1 but below the 400 issued in series 2, so the
    // limit must be taken from the series now in the form, not from the one the row was opened
    // with.
    type(form, UPDATEDOCUMENT::Series, "2");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QVERIFY(warnings_->shown.back().text.find("401") != std::string::npos);

    // Back in series 1, 121 is exactly one past the last issued number: the limit itself is
    // accepted.
    type(form, UPDATEDOCUMENT::Series, "1");
    type(form, UPDATEDOCUMENT::Number, "121");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(stored("BV", 1).NUMERO, 121);
}

void DocumentWindowsTest::theNextNumberSetHereIsTheOneTheNumberingGives()
{
    addDocument("BV", "BOLETA DE VENTA", 1, 121);
    addHeader(1, "BV", 1, 120);
    UPDATEDOCUMENT* form = open<UPDATEDOCUMENT>(Request::Change, stored("BV", 1));
    type(form, UPDATEDOCUMENT::Number, "500");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QVERIFY(warnings_->shown.empty());
    // The numbering answers 500 and not 121, one past the last header, so a next number set higher
    // than the papers require is respected and leaves a gap.
    QCOMPARE(CORRELATIVO_DOCUMENTO("BV", 1, PeekNumber).number, 500);
}

void DocumentWindowsTest::ctrlQuoteFillsFromTheLastCompletedRowAndOkNeedsItsRight()
{
    UPDATEDOCUMENT* first = open<UPDATEDOCUMENT>(Request::Insert);
    QCOMPARE(QApplication::focusWidget(), first->control(UPDATEDOCUMENT::Code));
    type(first, UPDATEDOCUMENT::Code, "FA");
    type(first, UPDATEDOCUMENT::Name, "FACTURA");
    type(first, UPDATEDOCUMENT::Series, "3");
    type(first, UPDATEDOCUMENT::Number, "1");
    type(first, UPDATEDOCUMENT::Sunat, "01");
    // This insert has to be completed, because the Ctrl and apostrophe key later copies from the
    // row it saved.
    first->press(first->okButton());
    QCOMPARE(first->answer().response, Response::Completed);

    rights_->masks["UpdateDocument"] = 1 | 4 | 8; // no "OK"
    UPDATEDOCUMENT* second = open<UPDATEDOCUMENT>(Request::Insert);
    // The key fills just the entry that has the focus, so each one is focused before it is
    // pressed. Code is left out on purpose, to show that it stays blank.
    for (const int entry : { UPDATEDOCUMENT::Name, UPDATEDOCUMENT::Sunat }) {
        second->control(entry)->setFocus();
        QTest::keyClick(second->control(entry), Qt::Key_Apostrophe, Qt::ControlModifier);
    }
    QCOMPARE(shown(second, UPDATEDOCUMENT::Name), QString("FACTURA"));
    QCOMPARE(shown(second, UPDATEDOCUMENT::Sunat), QString("01"));
    QCOMPARE(shown(second, UPDATEDOCUMENT::Code), QString()); // only where the key was pressed

    type(second, UPDATEDOCUMENT::Code, "FA");
    type(second, UPDATEDOCUMENT::Series, "4");
    type(second, UPDATEDOCUMENT::Number, "1");
    QVERIFY(!second->control(second->okButton())->isEnabled());
    // The missing right shows twice: the button is disabled, and press reports false without
    // ending the form.
    QVERIFY(!second->press(second->okButton()));
    QVERIFY(!second->hasReturned());
    // Series 0 comes from the blank record that stored gives for a missing key, so FA 4 was never
    // written.
    QCOMPARE(stored("FA", 4).SERIE, 0);
    second->press(second->cancelButton());
    QCOMPARE(second->answer().response, Response::Cancelled);
}

void DocumentWindowsTest::aTypeCannotBeDeletedWhileAnyHeaderCarriesItsCode()
{
    addDocument("GR", "GUIA DE REMISION", 1, 10);
    addDocument("GR", "GUIA DE REMISION", 2, 1);
    addHeader(1, "GR", 1, 9); // series 1 only
    // One answer for each warning, in the order they appear: Ok to 32, Ok to 13 and No to 18. The
    // No ends the attempt, and the form answers Cancelled without having opened a window.
    warnings_->answers = { WarningButton::Ok, WarningButton::Ok, WarningButton::No };
    UPDATEDOCUMENT* form = open<UPDATEDOCUMENT>(Request::Delete, stored("GR", 2));
    QVERIFY(!form->hostWindow());
    QCOMPARE(form->answer().response, Response::Cancelled);
    // Series 2 has no header of its own, yet its deletion is refused because a series 1 header
    // carries GR: the link is checked by code alone, and warning 13 names the file that holds it.
    QCOMPARE(warnings_->ids(), (std::vector<int> { 32, 13, 18 }));
    QVERIFY(warnings_->shown[1].text.find("CabMov") != std::string::npos);
    QCOMPARE(stored("GR", 2).SERIE, 2);
}

// BV series 1 becomes BO: its unprinted boleta goes with it, while the printed boletas of series 2 keep
// their type, so series 2 can still not be set back to a number already on paper.
void DocumentWindowsTest::aNewCodeLeavesTheOtherSeriesWithItsPapersAndItsNumbering()
{
    addDocument("BV", "BOLETA DE VENTA", 1, 13);
    addDocument("BV", "BOLETA DE VENTA", 2, 31);
    addHeader(1, "BV", 2, 29);
    addHeader(2, "BV", 2, 30);
    // The one unprinted paper, and the only one in series 1. As movement 3 it comes last in
    // headers(), whatever its code becomes.
    addHeader(3, "BV", 1, 12, false);
    UPDATEDOCUMENT* form = open<UPDATEDOCUMENT>(Request::Change, stored("BV", 1));
    type(form, UPDATEDOCUMENT::Code, "BO");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(stored("BO", 1).NUMERO, 13);
    // Only the series 1 header has taken the new code. Matching by code alone would have moved the
    // two BV series 2 papers as well.
    QCOMPARE(headers(), (std::vector<std::string> { "BV/2-29", "BV/2-30", "BO/1-12" }));

    UPDATEDOCUMENT* second = open<UPDATEDOCUMENT>(Request::Change, stored("BV", 2));
    type(second, UPDATEDOCUMENT::Number, "1");
    second->press(second->okButton());
    QVERIFY(!second->hasReturned());
    // The refusal quotes 30, the highest paper of series 2. It can be found only because those
    // headers still say BV after the other series changed its code.
    QVERIFY(warnings_->shown.back().text.find("30") != std::string::npos);
    second->press(second->cancelButton());
    QCOMPARE(stored("BV", 2).NUMERO, 31);
}

// A printed boleta carries its type on paper: the row's code cannot change while one exists, and the
// user is told so; the form stays, and a second OK with the code put back writes the other changes.
void DocumentWindowsTest::aNewCodeIsRefusedWhileAPaperOfTheSeriesIsPrinted()
{
    addDocument("BV", "BOLETA DE VENTA", 1, 13);
    addHeader(1, "BV", 1, 12);
    // An unprinted paper next to the printed one: a single printed paper is enough to refuse the
    // new code, and then the unprinted one must not move either.
    addHeader(2, "BV", 1, 13, false);
    UPDATEDOCUMENT* form = open<UPDATEDOCUMENT>(Request::Change, stored("BV", 1));
    type(form, UPDATEDOCUMENT::Code, "BO");
    type(form, UPDATEDOCUMENT::Name, "BOLETA ELECTRONICA");
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->shown.size(), std::size_t { 1 });
    // The warning names the printed paper, with the series padded to three digits and the number
    // left as it is.
    QVERIFY(warnings_->shown[0].text.find("BV 001-12 ya fue impreso") != std::string::npos);
    // The refusal covers the whole save: the new name typed along with the code is not stored, and
    // both headers keep BV.
    QCOMPARE(stored("BV", 1).DOCNOM.str(), std::string("BOLETA DE VENTA"));
    QCOMPARE(headers(), (std::vector<std::string> { "BV/1-12", "BV/1-13" }));

    // Only the code is put back. The form still holds the name typed before the refusal, and this
    // OK writes it.
    type(form, UPDATEDOCUMENT::Code, "BV");
    form->press(form->okButton());
    QCOMPARE(form->answer().response, Response::Completed);
    QCOMPARE(stored("BV", 1).DOCNOM.str(), std::string("BOLETA ELECTRONICA"));
    // The count is still one, so the second OK raised no warning: a printed paper blocks a new
    // code, not a new name.
    QCOMPARE(warnings_->shown.size(), std::size_t { 1 });
}

} // namespace vlm::test

// The test class has Q_OBJECT inside a .cpp file, so the moc output must be included at the end of
// this same file; without it the class's meta-object would be undefined at link time.
VELMOR_QT_TEST_MAIN(tst_document_windows, vlm::test::DocumentWindowsTest)
#include "document_windows_test.moc"
