// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "dictionary/globals.h"
#include "dictionary/tests/other_station_writing.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/report_calls.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/stock_actions.h"
#include "warehouse/documents/stock_files.h"
#include "warehouse/documents/tests/support/stock_window_checks.h"
#include "warehouse/documents/windows/stock_document_browse.h"
#include "warehouse/documents/windows/stock_header_form.h"
#include "warehouse/documents/windows/stock_line_form.h"
#include "warehouse/procedures.h"

#include <memory>
// clang-format on

namespace vlm::test {

using warehouse::StockHeaderForm;
using warehouse::StockLineForm;

// Masters every case shares: warehouses 1 (costing) and 2, the test transactions, contact 1, the
// document codes, article 7 (units 1 and 12, the box of twelve) and article 8 (unit 1 only), and the
// stock-in document 1 (an inventory, which costs) dated today that put 13 of article 7 at 1.50 into
// warehouse 1.
class StockDocumentWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test runs init() before each test function, and again before each row of a data-driven
    // one, with cleanup() after it. Every case therefore starts from the same masters and from
    // document 1 with its single line.
    void init();
    void cleanup();

    // A slot ending in _data builds the table of rows, and the slot of the same name without the
    // suffix then runs once per row. The two names must stay paired, and the column names must
    // match those in QFETCH.
    void theListsShowTheirDirectionFromTheDateAsked_data();
    void theListsShowTheirDirectionFromTheDateAsked();
    void aCancelledNewHeaderLeavesNothingAndItsNumberIsTakenAgain();
    void aNewHeaderStartsWithTheDirectionsDefaults();
    void eachMissingCodeIsNamedByWarning11_data();
    void eachMissingCodeIsNamedByWarning11();
    void stockOutsRefuseOnlyTheDocumentsWithWindowsOfTheirOwn_data();
    void stockOutsRefuseOnlyTheDocumentsWithWindowsOfTheirOwn();
    void aLockedDocumentOpensNoFormAndWritesNothing_data();
    void aLockedDocumentOpensNoFormAndWritesNothing();
    void withoutTheRightTheLineChangeButtonIsOff();
    void aDeletedHeaderIsShownFirstAndGoesAtOk();
    void imprimirPrintsTheHighlightedDocumentOnce();
    void theStockOutLinesShowTheCostInThousandthsAsTheirForm();

    void linesStoredOneByOneCountAtOnceAndTheLastIsAnswered();
    void aLineMovesItsQuantityInTheArticlesBaseUnit_data();
    void aLineMovesItsQuantityInTheArticlesBaseUnit();
    void aChangedArticleMovesTheStockFromOneToTheOther();
    void aStockOutLineIsCheckedAgainstWhatItLeaves_data();
    void aStockOutLineIsCheckedAgainstWhatItLeaves();
    void aStockOutWithoutPriceTakesTheUnitsAverageCost();
    void aGuideHoldsFifteenLines_data();
    void aGuideHoldsFifteenLines();
    void aHeaderMovedToAnotherWarehouseTakesItsStockAlong();
    void aLineWriteThatFailsStoresNothingAndTheFormStays();

private:
    StockHeaderForm* headerForm(const char* direction, Request request, const CabMov& header);
    StockLineForm* lineForm(const char* direction, Request request, const DetMov& line);
    void enterLine(StockLineForm* form, Long article, double quantity, Long unit, double cost);
    // A date of 0 stands for today. The result is the new movement number, or 0 when the stock
    // files can't be opened.
    Long addDocument(const char* tipmov, Long tracod, const char* doccod = "NI", StdDate date = 0, Long warehouse = 1);
    void addLines(Long nromov, Long article, double quantity, int count = 1);
    double stock(Long warehouse, Long article);

    // Collects the messages the procedures tell the user. Cases check that `told` is empty for
    // accepted input and read its last entry for a refusal.
    std::unique_ptr<QuestionRecorder> questions_;
    std::unique_ptr<TestCodesInForce> codes_;
    // The next movement number addDocument gives out. It doesn't follow headers stored through a
    // form, so documents a case needs should be added before a new header is kept that way.
    Long nextNumber_ = 1;
};

void StockDocumentWindowsTest::init()
{
    openBench();
    // Every bit of the mask is set, so no case meets a missing right unless it changes these masks
    // itself. Two cases do: one drops a single bit, the other clears the whole map.
    for (const char* name : { "BrowseIngresos", "BrowseSalidas", "UpdateCabecera_Ingresos", "UpdateCabecera_Salidas",
             "UpdateDetalle_Ingresos", "UpdateDetalle_Salidas" })
        rights_->masks[name] = 0xFFFFFFFF;
    questions_ = std::make_unique<QuestionRecorder>();
    codes_ = std::make_unique<TestCodesInForce>();
    // The configured warehouse and tax rate are what a new header is expected to start with:
    // ALMCOD 1 and PIGV 18.0.
    Gd_CFG_Almacen = 1;
    Gd_CFG_IGV = 18;
    nextNumber_ = 1;
    // Only warehouse 1 is marked as costing, so moving a document to warehouse 2 also takes it
    // from a costing warehouse to one that isn't.
    for (Long code : { 1, 2 })
        addRecord<Almacen>([code](Almacen& r) {
            r.ALMCOD = code;
            r.ALMNOM = "ALMACEN " + std::to_string(code);
            r.ALMCOSTEA = code == 1 ? "SI" : "NO";
        });
    for (Long code : { codes::Venta, codes::Compra, codes::Inventario, codes::Otra })
        addRecord<Transac>([code](Transac& r) {
            r.TRACOD = code;
            r.TRANOM = "TRANSACCION " + std::to_string(code);
        });
    addRecord<Contacto>([](Contacto& r) {
        r.CONCOD = 1;
        r.CONRAZ = "CONTACTO UNO";
    });
    // These are the codes the header form can find. "ZZ" is left out on purpose of the list,
    // because the case on missing codes types it as a document that doesn't exist.
    for (const char* code : { "NI", "GR", "BV", "FA", "G", "A", "" })
        addRecord<Document>([code](Document& r) { r.DOCCOD = code; });
    for (Long code : { 1, 12 })
        addRecord<Unidades>([code](Unidades& r) {
            r.UNDCOD = code;
            r.UNDABR = code == 1 ? "UND" : "CAJ";
        });
    for (Long article : { 7, 8 })
        addRecord<Articulo>([article](Articulo& r) {
            r.ARTCOD = article;
            r.ARTNOM = "ARTICULO " + std::to_string(article);
            r.UNDCOD = 1;
        });
    // Each row gives how many base units one unit of the article holds. Article 8 has no row for
    // unit 12, although unit 12 itself exists; the case on a unit the article does not have
    // depends on that gap.
    for (auto [article, unit, factor] : { std::tuple { 7, 1, 1.0 }, { 7, 12, 12.0 }, { 8, 1, 1.0 } })
        addRecord<Equivale>([=](Equivale& r) {
            r.ARTCOD = article;
            r.UNDCOD = unit;
            r.EQUIVALENCIA = factor;
        });
    // nextNumber_ was just set to 1, so this document is number 1. Several cases rely on it and
    // write storedHeader(1) or addLines(1, ...) directly.
    const Long in = addDocument("INGRESO", codes::Inventario);
    warehouse::StockFiles files;
    QVERIFY(files.open());
    // The line goes through the stock action and not straight into the file, so the balance is
    // brought up to date with it: stock(1, 7) is 13 when a case begins. If this check fails, Qt
    // Test skips the case that was about to run.
    QVERIFY(warehouse::addLine(files, line(storedHeader(in), 7, 13, 1.5)).done());
}

void StockDocumentWindowsTest::cleanup()
{
    // The report kit is set through a static call and would outlive the case, so it is replaced
    // with an empty one here.
    ReportProcedure::useKit({});
    // Taken down in the reverse order of init(): the codes, then the recorder, and the bench last.
    codes_.reset();
    questions_.reset();
    closeBench();
}

StockHeaderForm* StockDocumentWindowsTest::headerForm(const char* direction, Request request, const CabMov& header)
{
    // The comparison needs the std::string: two const char pointers compared with == would compare
    // addresses, not text. Any direction other than "SALIDA" opens the stock-in form.
    if (std::string(direction) == "SALIDA")
        return open<warehouse::UPDATECABECERA_SALIDAS>(request, header);
    return open<warehouse::UPDATECABECERA_INGRESOS>(request, header);
}

StockLineForm* StockDocumentWindowsTest::lineForm(const char* direction, Request request, const DetMov& line)
{
    if (std::string(direction) == "SALIDA")
        return open<warehouse::UPDATEDETALLE_SALIDAS>(request, line);
    return open<warehouse::UPDATEDETALLE_INGRESOS>(request, line);
}

// Fills the line form as a user would and presses OK. On a new line the form normally stays open
// for the next one, so callers can call this again on the same form and must press Cancel to
// finish.
void StockDocumentWindowsTest::enterLine(StockLineForm* form, Long article, double quantity, Long unit, double cost)
{
    type(form->control<QLineEdit>(StockLineForm::Article), QString::number(article));
    // QString::number writes a point as decimal sign whatever the locale, so 0.1 is typed as
    // "0.1".
    type(form->control<QLineEdit>(StockLineForm::Quantity), QString::number(quantity));
    type(form->control<QLineEdit>(StockLineForm::Cost), QString::number(cost));
    type(form->control<QLineEdit>(StockLineForm::Unit), QString::number(unit));
    form->press(form->okButton());
}

Long StockDocumentWindowsTest::addDocument(
    const char* tipmov, Long tracod, const char* doccod, StdDate date, Long warehouse)
{
    warehouse::StockFiles files;
    // QVERIFY can't be used here, since it leaves the function with a return that carries no
    // value. The caller gets 0 instead, and no number has been used up.
    if (!files.open())
        return 0;
    const Long number = nextNumber_++;
    CabMov h = header(number, date ? date : today(), tipmov, tracod, warehouse, doccod);
    // Contact 1 is the one contact init() stores, so the header names a contact that exists.
    h.CONCOD = 1;
    addHeader(files, h);
    return number;
}

// Adds `count` equal lines at a price of 1.50. A failed QVERIFY leaves only this helper: the
// failure is recorded, but the calling case runs on.
void StockDocumentWindowsTest::addLines(Long nromov, Long article, double quantity, int count)
{
    warehouse::StockFiles files;
    QVERIFY(files.open());
    // The header is read again for each line, so that each addition starts from the header as the
    // previous one left it.
    for (int i = 0; i < count; ++i)
        QVERIFY(warehouse::addLine(files, line(storedHeader(nromov), article, quantity, 1.5)).done());
}

double StockDocumentWindowsTest::stock(Long warehouse, Long article)
{
    return storedStock(warehouse, article);
}

// ---------------------------------------------------------------------------------------------------
// The lists

void StockDocumentWindowsTest::theListsShowTheirDirectionFromTheDateAsked_data()
{
    // listedToday is what the list shows as it opens; listedFromLastMonth is what it shows after
    // the starting date is set 30 days back. A document 7 days old is thus false, then true.
    QTest::addColumn<QString>("browse");
    QTest::addColumn<QString>("tipmov");
    QTest::addColumn<int>("tracod");
    QTest::addColumn<QString>("doccod");
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<bool>("listedToday");
    QTest::addColumn<bool>("listedFromLastMonth");

    QTest::newRow("stock-in today") << "BROWSEINGRESOS"
                                    << "INGRESO" << int(codes::Otra) << "NI" << 0 << true << true;
    QTest::newRow("stock-in last week") << "BROWSEINGRESOS"
                                        << "INGRESO" << int(codes::Otra) << "NI" << 7 << false << true;
    // A purchase is a stock-in by direction but is kept out of this list whatever the date, so
    // both expectations are false.
    QTest::newRow("purchase") << "BROWSEINGRESOS"
                              << "INGRESO" << int(codes::Compra) << "NI" << 0 << false << false;
    QTest::newRow("stock-out in the stock-in list") << "BROWSEINGRESOS"
                                                    << "SALIDA" << int(codes::Otra) << "NI" << 0 << false << false;
    QTest::newRow("stock-out") << "BROWSESALIDAS"
                               << "SALIDA" << int(codes::Otra) << "NI" << 0 << true << true;
    QTest::newRow("older stock-out") << "BROWSESALIDAS"
                                     << "SALIDA" << int(codes::Otra) << "NI" << 7 << false << true;
    // This row and the next two hold codes the stock-out list leaves out: GR, BV and FA.
    QTest::newRow("guide") << "BROWSESALIDAS"
                           << "SALIDA" << int(codes::Otra) << "GR" << 0 << false << false;
    QTest::newRow("receipt") << "BROWSESALIDAS"
                             << "SALIDA" << int(codes::Venta) << "BV" << 0 << false << false;
    QTest::newRow("invoice") << "BROWSESALIDAS"
                             << "SALIDA" << int(codes::Venta) << "FA" << 0 << false << false;
    // "G" is part of "GR", and "A" is part of "FA". These rows make sure codes are compared whole:
    // a search for the code inside a list of excluded ones would hide these documents too.
    QTest::newRow("one letter G") << "BROWSESALIDAS"
                                  << "SALIDA" << int(codes::Otra) << "G" << 0 << true << true;
    QTest::newRow("one letter A") << "BROWSESALIDAS"
                                  << "SALIDA" << int(codes::Otra) << "A" << 0 << true << true;
    QTest::newRow("blank code") << "BROWSESALIDAS"
                                << "SALIDA" << int(codes::Otra) << "" << 0 << true << true;
    QTest::newRow("stock-in in the stock-out list") << "BROWSESALIDAS"
                                                    << "INGRESO" << int(codes::Otra) << "NI" << 0 << false << false;
}

void StockDocumentWindowsTest::theListsShowTheirDirectionFromTheDateAsked()
{
    QFETCH(QString, browse);
    QFETCH(QString, tipmov);
    QFETCH(int, tracod);
    QFETCH(QString, doccod);
    QFETCH(int, daysAgo);
    QFETCH(bool, listedToday);
    QFETCH(bool, listedFromLastMonth);
    // A document of the other direction dated today stands in each list's way, and one from long ago
    // stands behind the date asked.
    const Long ancient = addDocument(tipmov.toStdString().c_str(), tracod, "NI", today() - 4000);
    const Long number
        = addDocument(tipmov.toStdString().c_str(), tracod, doccod.toStdString().c_str(), today() - daysAgo);

    ProcedureRegistry registry;
    warehouse::registerProcedures(registry);
    auto owned = registry.make(browse.toStdString());
    // The pointer is taken before `owned` is moved away, since `owned` is empty afterwards. If the
    // name made some other type, `list` is null and the procedure isn't started at all.
    auto* list = dynamic_cast<warehouse::StockDocumentBrowse*>(owned.get());
    QVERIFY(list && startProcedure(std::move(owned), frame_.get()));
    // "# Mov." shows the number as its picture does, with leading zeros.
    const auto shows
        = [&](Long nromov) { return column(*list, 0).contains(QString("%1").arg(nromov, 7, 10, QChar('0'))); };
    QCOMPARE(shows(number), listedToday);
    // Thirty days back takes in the document of 7 days ago but still not `ancient`, which is 4000
    // days old. That proves the date typed is a real limit and doesn't merely switch the filter
    // off.
    type(list->control<QLineEdit>(warehouse::StockDocumentBrowse::FromDate),
        QDate::currentDate().addDays(-30).toString("dd/MM/yyyy"));
    QCOMPARE(shows(number), listedFromLastMonth);
    QVERIFY(!shows(ancient));
}

void StockDocumentWindowsTest::withoutTheRightTheLineChangeButtonIsOff()
{
    // 64 is bit 6, so the mask becomes 0xFFFFFFBF. It is set before the list starts, and the
    // neighbouring Add and Delete buttons are checked below to show that no other bit was touched.
    rights_->masks["BrowseIngresos"] = 0xFFFFFFFF & ~64u; // every right but "Cambia Det"
    auto* list = startBrowse<warehouse::BROWSEINGRESOS>();
    QVERIFY(list);
    QVERIFY(!list->control(warehouse::StockDocumentBrowse::ChangeLine)->isEnabled());
    QVERIFY(list->control(warehouse::StockDocumentBrowse::AddLine)->isEnabled());
    QVERIFY(list->control(warehouse::StockDocumentBrowse::DeleteLine)->isEnabled());
    // From here on calls are noted in calls_, so an empty calls_ after the press proves that the
    // button which is off opened no form.
    recordCalls();
    QVERIFY(!list->press(warehouse::StockDocumentBrowse::ChangeLine));
    QVERIFY(calls_.empty());
}

// ---------------------------------------------------------------------------------------------------
// The header form

void StockDocumentWindowsTest::aCancelledNewHeaderLeavesNothingAndItsNumberIsTakenAgain()
{
    // A new header is stored as soon as its form opens, which reserves its number; Cancel has to
    // remove it again. The counts below follow that: before, before + 1, before.
    const std::size_t before = all<CabMov>().size();
    auto* form = headerForm("INGRESO", Request::Insert, CabMov {});
    QVERIFY(form && form->hostWindow());
    const Long number = form->cab.rec.NROMOV;
    // init() stored document 1, so the next number is 2. After the cancel the second form must get
    // 2 again and not 3.
    QCOMPARE(number, Long { 2 });
    QCOMPARE(all<CabMov>().size(), before + 1);
    form->press(form->cancelButton());
    QCOMPARE(all<CabMov>().size(), before);
    auto* again = headerForm("INGRESO", Request::Insert, CabMov {});
    QCOMPARE(again->cab.rec.NROMOV, number);
    again->press(again->cancelButton());
}

void StockDocumentWindowsTest::aNewHeaderStartsWithTheDirectionsDefaults()
{
    for (const char* direction : { "INGRESO", "SALIDA" }) {
        // Cleared in each pass so that the check below can pass only if the form itself sets the
        // global, not because of a value left from earlier.
        Gd_Tipo_Transaccion = "";
        auto* form = headerForm(direction, Request::Insert, CabMov {});
        QVERIFY(form);
        const bool out = std::string(direction) == "SALIDA";
        const CabMov& h = form->cab.rec;
        QCOMPARE(h.TIPMOV.str(), std::string(out ? "SALIDA" : "INGRESO"));
        QCOMPARE(Gd_Tipo_Transaccion.str(), h.TIPMOV.str());
        QCOMPARE(Gd_Tipo_Contacto.str(), std::string(out ? "CLIENTE" : "PROVEEDOR"));
        QCOMPARE(h.FECHA, today());
        QCOMPARE(h.MONCOD.str(), std::string("MN"));
        QCOMPARE(h.ALMCOD, Long { 1 });
        QCOMPARE(h.PIGV, 18.0);
        QCOMPARE(h.INCLUYE.str(), std::string("SI"));
        QCOMPARE(h.IMPRESO.str(), std::string("NO"));
        QCOMPARE(form->windowTitle(), QString("Agregando Comprobante"));
        // Cancel removes the numbered header the form stored on opening, so the next direction
        // starts from the same store.
        form->press(form->cancelButton());
    }
}

void StockDocumentWindowsTest::eachMissingCodeIsNamedByWarning11_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("file");
    QTest::newRow("transaction") << int(StockHeaderForm::Transaction) << "Transaccion"
                                 << "Transac";
    QTest::newRow("contact") << int(StockHeaderForm::Contact) << "Contacto"
                             << "Contacto";
    QTest::newRow("document") << int(StockHeaderForm::DocumentCode) << "Documento"
                              << "Document";
    QTest::newRow("warehouse") << int(StockHeaderForm::Warehouse) << "Almacen"
                               << "Almacen";
}

// Every other code is valid; the one left names nothing, and the pick list chooses nothing better.
void StockDocumentWindowsTest::eachMissingCodeIsNamedByWarning11()
{
    QFETCH(int, entry);
    QFETCH(QString, label);
    QFETCH(QString, file);
    auto* form = headerForm("INGRESO", Request::Insert, CabMov {});
    QVERIFY(form);
    // All four codes are typed validly first, and the warnings are checked to be empty. Whatever
    // is shown later then comes from the single entry that is spoiled.
    type(form->control<QLineEdit>(StockHeaderForm::Transaction), QString::number(codes::Otra));
    type(form->control<QLineEdit>(StockHeaderForm::Contact), "1");
    type(form->control<QLineEdit>(StockHeaderForm::DocumentCode), "NI");
    type(form->control<QLineEdit>(StockHeaderForm::Warehouse), "1");
    QVERIFY(warnings_->shown.empty());
    recordCalls();
    // Stands in for the pick list the form opens on an unknown code. It answers as completed but
    // returns the record it was given, so the code in the entry stays unknown and the form has to
    // warn.
    answer_ = [](std::string_view, const CallRequest& request) -> std::optional<CallAnswer> {
        return CallAnswer { Response::Completed, request.record }; // the same missing code back
    };
    // Document codes are text and the other three are numbers, hence two values. Neither "ZZ" nor
    // 99 is among the masters of init().
    type(form->control<QLineEdit>(entry), entry == StockHeaderForm::DocumentCode ? "ZZ" : "99");
    QVERIFY(!warnings_->shown.empty());
    QCOMPARE(warnings_->shown.back().id, 11);
    QVERIFY(warned(11, label.toStdString()));
    QVERIFY(warned(11, file.toStdString()));
    // Pressing OK must check the code again: exactly one more warning appears and the form stays
    // open. A higher count would mean the same entry was reported twice.
    const std::size_t shown = warnings_->shown.size();
    form->press(form->okButton());
    QVERIFY(!form->hasReturned());
    QCOMPARE(warnings_->shown.size(), shown + 1);
    // The transaction typed was valid in three of the four rows, yet the stored header still has
    // 0: nothing typed reaches the store while one code is missing.
    QCOMPARE(storedHeader(form->cab.rec.NROMOV).TRACOD, Long { 0 }); // the numbered header, never written
    form->press(form->cancelButton());
}

void StockDocumentWindowsTest::stockOutsRefuseOnlyTheDocumentsWithWindowsOfTheirOwn_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("taken");
    for (const char* code : { "GR", "BV", "FA" })
        QTest::newRow(code) << code << false;
    for (const char* code : { "G", "A", "NI" })
        QTest::newRow(code) << code << true;
    QTest::newRow("blank") << "" << true;
}

void StockDocumentWindowsTest::stockOutsRefuseOnlyTheDocumentsWithWindowsOfTheirOwn()
{
    QFETCH(QString, code);
    QFETCH(bool, taken);
    auto* form = headerForm("SALIDA", Request::Insert, CabMov {});
    QVERIFY(form);
    // The warehouse isn't typed because the form has already taken it from Gd_CFG_Almacen.
    type(form->control<QLineEdit>(StockHeaderForm::Transaction), QString::number(codes::Otra));
    type(form->control<QLineEdit>(StockHeaderForm::Contact), "1");
    type(form->control<QLineEdit>(StockHeaderForm::DocumentCode), code);
    const Long number = form->cab.rec.NROMOV;
    form->press(form->okButton());
    // The refusal is silent: the form just stays open, and the next two checks hold for refused
    // codes as well as for taken ones.
    QCOMPARE(form->hasReturned(), taken);
    QVERIFY(warnings_->shown.empty());
    QVERIFY(questions_->told.empty());
    const CabMov stored = storedHeader(number);
    // A refused header is still in the store, because its number was reserved on opening, but
    // without the transaction typed. It goes away with the Cancel below.
    QCOMPARE(stored.TRACOD == codes::Otra, taken);
    if (taken) {
        QCOMPARE(stored.DOCCOD.str(), code.toStdString());
        // No document date was typed, so the form fills it with the movement date.
        QCOMPARE(stored.FCHDOC, stored.FECHA);
    } else {
        form->press(form->cancelButton());
    }
}

void StockDocumentWindowsTest::aLockedDocumentOpensNoFormAndWritesNothing_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("printed");
    // Each lock gets eight rows: three forms times three requests, less the new header. That makes
    // sixteen in all.
    for (bool printed : { true, false })
        for (const char* form : { "UPDATECABECERA_INGRESOS", "UPDATEDETALLE_INGRESOS", "UPDATEDETALLE_SALIDAS" })
            for (Request request : { Request::Insert, Request::Change, Request::Delete }) {
                if (std::string(form).starts_with("UPDATECABECERA") && request == Request::Insert)
                    continue; // a new header is never locked
                QTest::addRow("%s %d %s", form, int(request), printed ? "printed" : "annulled")
                    << form << int(request) << printed;
            }
}

// The lock is told before the rights are asked: without any right the message is still the lock's.
void StockDocumentWindowsTest::aLockedDocumentOpensNoFormAndWritesNothing()
{
    QFETCH(QString, form);
    QFETCH(int, request);
    QFETCH(bool, printed);
    const bool out = form.endsWith("SALIDAS");
    const Long number = addDocument(out ? "SALIDA" : "INGRESO", codes::Otra);
    // The line is stored before the lock is set, so that the change and delete requests have a
    // line to be handed.
    addLines(number, 7, 1);
    {
        // The block closes this file handle before the procedures open the files themselves.
        File<CabMov> cab;
        QVERIFY(cab.open());
        cab.rec.NROMOV = number;
        QVERIFY(cab.get("CabMov01"));
        (printed ? cab.rec.IMPRESO : cab.rec.FLGANU) = "SI";
        QVERIFY(cab.put());
    }
    // With no masks left every right is missing. If a right were asked before the lock, the
    // refusal would count in rights_->refusals, which must remain 0.
    rights_->masks.clear();
    const std::vector<CabMov> headers = all<CabMov>();
    const std::vector<DetMov> lines = all<DetMov>();
    // The header form is handed a CabMov and the line forms a DetMov; std::any lets one call
    // further down serve both.
    std::any handed
        = form.startsWith("UPDATECABECERA") ? std::any(storedHeader(number)) : std::any(storedLine(number, 7));
    // Only line forms get here with an insert. A new line carries nothing but its document number,
    // and that is what the lock has to be found by.
    if (request == int(Request::Insert)) {
        DetMov fresh;
        fresh.NROMOV = number;
        handed = fresh;
    }
    ProcedureRegistry registry;
    warehouse::registerProcedures(registry);
    checkRefusedBeforeAnyRight(registry, form.toStdString(), Request(request), handed, *questions_,
        printed ? "EL DOCUMENTO YA ESTA IMPRESO ||" : "EL DOCUMENTO ESTA ANULADO ||");
    QCOMPARE(rights_->refusals, 0);
    QCOMPARE(all<CabMov>().size(), headers.size());
    QCOMPARE(all<DetMov>().size(), lines.size());
}

void StockDocumentWindowsTest::aDeletedHeaderIsShownFirstAndGoesAtOk()
{
    const Long empty = addDocument("INGRESO", codes::Otra);
    auto* form = headerForm("INGRESO", Request::Delete, storedHeader(empty));
    QVERIFY(form && form->hostWindow());
    QCOMPARE(form->windowTitle(), QString("Eliminando Comprobante"));
    // Opening the form in delete mode must not delete yet: the header is still there until OK is
    // pressed.
    QCOMPARE(storedHeader(empty).NROMOV, empty);
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    // storedHeader answers with a blank record when the number isn't found, so NROMOV 0 means the
    // header is gone.
    QCOMPARE(storedHeader(empty).NROMOV, Long { 0 });

    // A header with lines stays, and the window with it when the user cancels the retry.
    auto* full = headerForm("INGRESO", Request::Delete, storedHeader(1));
    // The answer is queued before OK because the warning comes up during that press and takes its
    // answer from here.
    warnings_->answers.push_back(WarningButton::Cancel);
    full->press(full->okButton());
    QVERIFY(!full->hasReturned());
    QCOMPARE(storedHeader(1).NROMOV, Long { 1 });
    full->press(full->cancelButton());
}

// The button runs the document's print through the registered procedure; the list then shows it
// printed, and a second press is refused before any page is made.
void StockDocumentWindowsTest::imprimirPrintsTheHighlightedDocumentOnce()
{
    std::vector<int> shown;
    countShownPages(shown);
    ProcedureRegistry registry;
    warehouse::registerProcedures(registry);
    // Calls are run through the registry and also noted in calls_, so the case can check both the
    // effect of the print and the number of times it was called.
    runCalls(registry);

    auto* list = startBrowse<warehouse::BROWSEINGRESOS>();
    QVERIFY(list);
    // Column 9 shows whether the document is printed. Document 1 is the only stock-in of today, so
    // the column has a single row.
    QCOMPARE(column(*list, 9), QStringList { "NO" });
    QVERIFY(list->press(warehouse::StockDocumentBrowse::Print));
    QCOMPARE(shown, std::vector<int> { 1 });
    QCOMPARE(storedHeader(1).IMPRESO, "SI");
    QCOMPARE(column(*list, 9), QStringList { "SI" });

    // The button still works and still calls the procedure; the refusal comes from the procedure.
    // That is why calls_ ends with two entries while `shown` keeps its one.
    QVERIFY(list->press(warehouse::StockDocumentBrowse::Print));
    QCOMPARE(shown, std::vector<int> { 1 });
    QCOMPARE(calls_, (std::vector<std::string> { "PRINT_DOCUMENTO", "PRINT_DOCUMENTO" }));
    QVERIFY(!questions_->told.empty());
    QCOMPARE(questions_->told.back().text, std::string("EL DOCUMENTO YA ESTA IMPRESO ||"));
}

// A cost of a thousandth, as the line form types it, is shown as such by the stock-out's lines.
void StockDocumentWindowsTest::theStockOutLinesShowTheCostInThousandthsAsTheirForm()
{
    const Long number = addDocument("SALIDA", codes::Otra);
    warehouse::StockFiles files;
    QVERIFY(files.open());
    QVERIFY(warehouse::addLine(files, line(storedHeader(number), 7, 2, 0.001)).done());
    auto* list = startBrowse<warehouse::BROWSESALIDAS>();
    QVERIFY(list);
    // browseList(1) is the list of lines below the headers, and its column 4 is the cost. init()
    // stores only a stock-in, so the document added here is the one whose lines are shown.
    QCOMPARE(column(list->browseList(1).table(), 4), QStringList { "0.001" });
}

// ---------------------------------------------------------------------------------------------------
// Lines through the forms

void StockDocumentWindowsTest::linesStoredOneByOneCountAtOnceAndTheLastIsAnswered()
{
    const Long number = addDocument("INGRESO", codes::Otra);
    DetMov fresh;
    fresh.NROMOV = number;
    auto* form = lineForm("INGRESO", Request::Insert, fresh);
    QVERIFY(form && form->hostWindow());
    // The lines are worth 2 × 3 = 6 and 1 × 1.50 = 1.50, giving the total of 7.5. Article 8 goes
    // from 0 to 2 and article 7 from 13 to 14.
    enterLine(form, 8, 2, 1, 3);
    enterLine(form, 7, 1, 1, 1.5);
    QVERIFY(!form->hasReturned());
    // Cancel here ends the entry of lines and doesn't undo it. As lines were stored, the answer is
    // completed and carries the last of them, article 7.
    form->press(form->cancelButton());
    QVERIFY(form->answer().completed());
    const DetMov* last = form->answer().recordAs<DetMov>();
    QVERIFY(last && last->ARTCOD == 7);
    QCOMPARE(storedHeader(number).TOTAL, 7.5);
    QCOMPARE(stock(1, 8), 2.0);
    QCOMPARE(stock(1, 7), 14.0);
    checkStockInvariants();
}

void StockDocumentWindowsTest::aLineMovesItsQuantityInTheArticlesBaseUnit_data()
{
    QTest::addColumn<int>("article");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("moved");
    // Two boxes move 2 × 12 = 24 base units. In the next row article 8 has no factor for unit 12,
    // so its stock doesn't move, though the line is stored and counts in the total.
    QTest::newRow("two boxes of twelve") << 7 << 12 << 24.0;
    QTest::newRow("a unit the article does not have") << 8 << 12 << 0.0;
}

void StockDocumentWindowsTest::aLineMovesItsQuantityInTheArticlesBaseUnit()
{
    QFETCH(int, article);
    QFETCH(int, unit);
    QFETCH(double, moved);
    const double before = stock(1, article);
    const Long number = addDocument("INGRESO", codes::Otra);
    DetMov fresh;
    fresh.NROMOV = number;
    auto* form = lineForm("INGRESO", Request::Insert, fresh);
    enterLine(form, article, 2, unit, 10);
    form->press(form->cancelButton());
    // The total is quantity times price in the unit typed, 2 × 10 = 20, in both rows; the unit's
    // factor acts on the stock only.
    QCOMPARE(storedHeader(number).TOTAL, 20.0);
    QCOMPARE(stock(1, article), before + moved);
    checkStockInvariants();
}

void StockDocumentWindowsTest::aChangedArticleMovesTheStockFromOneToTheOther()
{
    const Long number = addDocument("INGRESO", codes::Otra);
    addLines(number, 8, 4);
    QCOMPARE(stock(1, 8), 4.0);
    auto* form = lineForm("INGRESO", Request::Change, storedLine(number, 8));
    QVERIFY(form && form->hostWindow());
    // Only the article is changed; the quantity of 4 stays. The change must take 4 from article 8,
    // leaving 0, and add 4 to article 7, giving 13 + 4 = 17.
    type(form->control<QLineEdit>(StockLineForm::Article), "7");
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    QCOMPARE(stock(1, 8), 0.0);
    QCOMPARE(stock(1, 7), 17.0);
    checkStockInvariants();
}

void StockDocumentWindowsTest::aStockOutLineIsCheckedAgainstWhatItLeaves_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("article");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<bool>("accepted");
    // Article 7 stands at 5 once the stock-out of 8 is stored.
    QTest::newRow("8 changed to 12: the 8 count as available") << int(Request::Change) << 7 << 12.0 << true;
    QTest::newRow("a new line of 6") << int(Request::Insert) << 7 << 6.0 << false;
    QTest::newRow("a new line of 5") << int(Request::Insert) << 7 << 5.0 << true;
    // The 8 given back belong to article 7 and don't help article 8, which has no stock, so this
    // change is refused.
    QTest::newRow("the 8 moved to an article without stock") << int(Request::Change) << 8 << 8.0 << false;
}

void StockDocumentWindowsTest::aStockOutLineIsCheckedAgainstWhatItLeaves()
{
    QFETCH(int, request);
    QFETCH(int, article);
    QFETCH(double, quantity);
    QFETCH(bool, accepted);
    const Long number = addDocument("SALIDA", codes::Otra);
    addLines(number, 7, 8);
    QCOMPARE(stock(1, 7), 5.0);
    DetMov handed = storedLine(number, 7);
    // A new line is handed over blank except for its document; a change gets the stored line of 8.
    if (request == int(Request::Insert)) {
        handed = {};
        handed.NROMOV = number;
    }
    auto* form = lineForm("SALIDA", Request(request), handed);
    QVERIFY(form && form->hostWindow());
    const CabMov before = storedHeader(number);
    enterLine(form, article, quantity, 1, 1.5);
    QCOMPARE(questions_->told.empty(), accepted);
    if (!accepted) {
        QCOMPARE(questions_->told.back().caption, std::string("¡ E R R O R !"));
        // The message names the quantity available, with three decimals. Article 8 has none, so
        // the 5.000 is looked for only with article 7.
        if (article == 7)
            QVERIFY(questions_->told.back().text.find("5.000") != std::string::npos);
        // A refused change must leave the form open for correction. The check is deliberately
        // loose for a new line, where the form may have returned or not.
        QVERIFY(!form->hasReturned() || request == int(Request::Insert));
        QCOMPARE(storedHeader(number).TOTAL, before.TOTAL);
        QCOMPARE(stock(1, 7), 5.0);
    } else {
        // The change leaves 13 - 12 = 1. The new line of 5 takes all that was left after the 8: 13
        // - 8 - 5 = 0.
        QCOMPARE(stock(1, 7), request == int(Request::Change) ? 1.0 : 0.0);
    }
    if (!form->hasReturned())
        form->press(form->cancelButton());
    checkStockInvariants();
}

void StockDocumentWindowsTest::aStockOutWithoutPriceTakesTheUnitsAverageCost()
{
    const Long number = addDocument("SALIDA", codes::Otra);
    addLines(1, 7, 11); // 24 at 1.50 now stand in warehouse 1
    DetMov fresh;
    fresh.NROMOV = number;
    auto* form = lineForm("SALIDA", Request::Insert, fresh);
    // One box of unit 12 with a cost of 0. The average is 1.50 per base unit, so the price becomes
    // 12 × 1.50 = 18 for the box, and 24 - 12 = 12 stay in stock.
    enterLine(form, 7, 1, 12, 0);
    QVERIFY(questions_->told.empty());
    form->press(form->cancelButton());
    const DetMov stored = storedLine(number, 7);
    QCOMPARE(stored.PRECIO, 18.0);
    QCOMPARE(stored.TOTAL, 18.0);
    QCOMPARE(stock(1, 7), 12.0);
    checkStockInvariants();
}

void StockDocumentWindowsTest::aGuideHoldsFifteenLines_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("added");
    // The case tries to enter two lines. From 0 both fit; from 14 only the fifteenth does; at 15
    // the form doesn't open.
    QTest::newRow("empty") << 0 << true << 2;
    QTest::newRow("fourteen") << 14 << true << 1;
    QTest::newRow("fifteen") << 15 << false << 0;
}

void StockDocumentWindowsTest::aGuideHoldsFifteenLines()
{
    QFETCH(int, stored);
    QFETCH(bool, opens);
    QFETCH(int, added);
    // Twenty lines of 1 raise the stock to 33, so a refusal below can only come from the number of
    // lines. It also shows that document 1, which is no guide, may hold more than fifteen.
    addLines(1, 7, 1, 20); // stock enough for every line
    const Long guide = addDocument("SALIDA", codes::Otra, "GR");
    if (stored)
        addLines(guide, 7, 0.1, stored);
    DetMov fresh;
    fresh.NROMOV = guide;
    auto* form = lineForm("SALIDA", Request::Insert, fresh);
    // The procedure object is there even when it refuses to start; the absence of a host window
    // shows that no form was opened.
    QCOMPARE(bool(form->hostWindow()), opens);
    if (opens) {
        // The form may return by itself once the guide is full, so this is checked before each
        // entry and again before Cancel.
        for (int i = 0; i < 2 && !form->hasReturned(); ++i)
            enterLine(form, 7, 0.1, 1, 1);
        if (!form->hasReturned())
            form->press(form->cancelButton());
    }
    int count = 0;
    for (const DetMov& d : all<DetMov>())
        count += d.NROMOV == guide;
    QCOMPARE(count, stored + added);
    // `told` is tested for being empty first, since back() on an empty list is undefined.
    const bool limitTold = !questions_->told.empty()
        && questions_->told.back().text == "   NUMERO DE ITEMS PERMITIDO : 15 ||"
        && questions_->told.back().caption == "¡ A D V E R T E N C I A !";
    // The message must appear exactly when the guide has reached fifteen: with 14 + 1 and 15 + 0,
    // but not with 0 + 2.
    QCOMPARE(limitTold, stored + added == 15);
}

void StockDocumentWindowsTest::aHeaderMovedToAnotherWarehouseTakesItsStockAlong()
{
    auto* form = headerForm("INGRESO", Request::Change, storedHeader(1));
    QVERIFY(form && form->hostWindow());
    // Only the header is edited, yet its line of 13 must leave warehouse 1 and arrive in warehouse
    // 2, since a line's stock belongs to the warehouse of its header.
    type(form->control<QLineEdit>(StockHeaderForm::Warehouse), "2");
    form->press(form->okButton());
    QVERIFY(form->hasReturned() && form->answer().completed());
    QCOMPARE(stock(1, 7), 0.0);
    QCOMPARE(stock(2, 7), 13.0);
    QCOMPARE(storedHeader(1).ALMCOD, Long { 2 });
    checkStockInvariants();
}

void StockDocumentWindowsTest::aLineWriteThatFailsStoresNothingAndTheFormStays()
{
    const Long number = addDocument("INGRESO", codes::Otra);
    DetMov fresh;
    fresh.NROMOV = number;
    auto* form = lineForm("INGRESO", Request::Insert, fresh);
    QVERIFY(form && form->hostWindow());
    {
        // While `other` lives, another station holds the store and the form's write can't go
        // through. The end of the block releases it, so the checks below can read freely.
        OtherStationWriting other;
        QVERIFY(other.holdsTheStore());
        enterLine(form, 7, 2, 1, 1.5);
    }
    QVERIFY(!form->hasReturned());
    QVERIFY(!warnings_->shown.empty());
    QCOMPARE(warnings_->shown.back().id, 14);
    // All parts of the write must be absent together: no line, a header total of 0 and the stock
    // still at 13. A line without its stock movement would break the balance.
    QCOMPARE(storedLine(number, 7).NROMOV, Long { 0 });
    QCOMPARE(storedHeader(number).TOTAL, 0.0);
    QCOMPARE(stock(1, 7), 13.0);
    // Nothing is typed again: the form has kept its entries, so OK alone stores the line with its
    // quantity of 2.
    form->press(form->okButton()); // the store free again, the same line goes in
    QCOMPARE(storedLine(number, 7).CANTID, 2.0);
    form->press(form->cancelButton());
    checkStockInvariants();
}

} // namespace vlm::test

// Provides the program's main and runs the test class. The .moc include that follows is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
VELMOR_QT_TEST_MAIN(tst_stock_document_windows, vlm::test::StockDocumentWindowsTest)
#include "stock_document_windows_test.moc"
