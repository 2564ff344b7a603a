// The price list and its form, driven as a user drives them from the menu.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/listprec.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/unidades.h"
#include "dictionary/work_file_run.h"
#include "masters/procedures.h"
#include "sales/admin/price_list_export.h"
#include "sales/admin/windows/browse_precios.h"
#include "sales/admin/windows/update_precios.h"
#include "sales/procedures.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/progress_watch.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/question_recorder.h"
#include "shell/support/tests/stopped_run.h"
#include "shell/support/tests/window_test_bench.h"

#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace vlm::test {

using namespace sales;

// Qt Test runs the private slots in the order declared, with init and cleanup around each and
// initTestCase once before them all. The bench supplies the files, rights, recorded warnings and
// the ways to open, type and press.
class PriceListWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theLineTabListsTheHighlightedRowsLineAndPrimesANewPriceWithIt();
    void choosingAnArticleOfAnotherLineMovesTheRowsKey();
    void aSecondCurrencyForOneLineArticleAndUnitIsRefusedAndTheFormStays();
    void onlyTheFirstPriceStartsInSolesAndCancelAfterTwoAddsAnswersTheSecond();
    void aUnitOutsideTheArticlesEquivalencesIsTaken();
    void aMissingArticleOpensThePickListAndIsRefusedWhenStillMissing();
    void printAndExportFollowTheirRights();
    void aWorkFileHeldByAnotherWindowIsToldAndNothingPrints();
    void theExportWritesEveryPriceAndSaysSoOnlyWhenWritten();
    void anExportThatCannotBeWrittenIsToldAndLeavesThePreviousTable();
    void aStoppedExportLeavesThePreviousTable();

private:
    static void fillMasters();
    static void addPrice(const char* line, Long article, const char* name, Long unit, const char* currency, Real price);
    // Reads the stored prices in the order of line, article and unit. The tests rely on it when
    // they index the result: ABA comes before FER, and unit 1 before unit 5.
    static std::vector<Precios> prices() { return all<Precios>("KeyControl"); }

    // Records what the windows tell the user in message boxes. It is made anew for each test, so
    // `told` starts empty.
    std::unique_ptr<QuestionRecorder> questions_;
};

// Done once, since the registry is shared by the whole program. The windows call one another by
// name, and the modal test below needs the real forms behind those names.
void PriceListWindowsTest::initTestCase()
{
    masters::registerProcedures(ProcedureRegistry::instance());
    sales::registerProcedures(ProcedureRegistry::instance());
}

void PriceListWindowsTest::init()
{
    // The bench comes first: the rights set next belong to it.
    openBench();
    // Six rights for the price list, among them bit 16 for printing and bit 32 for exporting,
    // which one test takes away in turn.
    rights_->masks["BrowsePrecios"] = 0x3F;
    rights_->masks["BrowseMoneda"] = 0x0F;
    questions_ = std::make_unique<QuestionRecorder>();
}

void PriceListWindowsTest::cleanup()
{
    // The recorder goes before the bench it was set up on, the reverse of init.
    questions_.reset();
    closeBench();
}

// Two lines, three articles, three units (KG an equivalence of no article), soles and dollars.
void PriceListWindowsTest::fillMasters()
{
    addRecord<Linea>([](Linea& l) {
        l.LINCOD = "FER";
        l.LINNOM = "FERRETERÍA";
        l.LINABR = "FERRET.";
        l.LINCOD2 = "F2";
        l.LINNOM2 = "HERRAMIENTAS";
    });
    // ABARROTES is given no second code or name, unlike FERRETERÍA.
    addRecord<Linea>([](Linea& l) {
        l.LINCOD = "ABA";
        l.LINNOM = "ABARROTES";
        l.LINABR = "ABARR.";
    });
    const auto article = [](Long code, const char* name, const char* line) {
        addRecord<Articulo>([&](Articulo& a) {
            a.ARTCOD = code;
            a.ARTNOM = name;
            a.LINCOD = line;
            a.UNDCOD = 1;
        });
    };
    article(10, "ALICATE", "FER");
    article(20, "BROCA", "FER");
    article(30, "AZÚCAR", "ABA");
    const auto unit = [](Long code, const char* name, const char* abbreviation) {
        addRecord<Unidades>([&](Unidades& u) {
            u.UNDCOD = code;
            u.UNDNOM = name;
            u.UNDABR = abbreviation;
        });
    };
    unit(1, "UNIDAD", "UND");
    unit(3, "CIENTO", "CTO");
    unit(5, "KILO", "KG");
    // The only equivalence: article 10 in unit 1. Unit 5 can therefore stand for a unit the
    // article does not have.
    addRecord<Equivale>([](Equivale& e) {
        e.ARTCOD = 10;
        e.UNDCOD = 1;
        e.EQUIVALENCIA = 1;
    });
    addRecord<Moneda>([](Moneda& m) {
        m.MONCOD = "MN";
        m.MONNOM = "SOLES";
        m.MONSIM = "S/.";
    });
    addRecord<Moneda>([](Moneda& m) {
        m.MONCOD = "ME";
        m.MONNOM = "DOLARES";
        m.MONSIM = "US$";
    });
}

// Writes straight to the file, past the form and its checks. That is how a test can store a price
// whose line and article do not exist.
void PriceListWindowsTest::addPrice(
    const char* line, Long article, const char* name, Long unit, const char* currency, Real price)
{
    addRecord<Precios>([&](Precios& p) {
        p.LINCOD = line;
        p.ARTCOD = article;
        p.ARTNOM = name;
        p.UNDCOD = unit;
        p.MONCOD = currency;
        p.PRECIO = price;
        p.IMPRIME = "SI";
        p.MARCA = "NO";
    });
}

// ---------------------------------------------------------------------------------------------------
// The list

void PriceListWindowsTest::theLineTabListsTheHighlightedRowsLineAndPrimesANewPriceWithIt()
{
    fillMasters();
    addPrice("FER", 10, "ALICATE", 1, "MN", 12.5);
    addPrice("ABA", 30, "AZÚCAR", 1, "ME", 1.1);
    addPrice("FER", 20, "BROCA", 3, "MN", 3);
    // A row whose article and line are gone stays listed, with blank names.
    addPrice("XXX", 99, "BORRADO", 1, "MN", 1);
    // Optional, so that a form that was never called can be told from one handed a blank record.
    std::optional<Precios> handed;
    // Each call gets a default answer instead of opening a window, and the record handed to the
    // form is kept for the checks.
    interceptCalls([&handed](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        if (name == "UPDATEPRECIOS" && request.request == Request::Insert && request.recordAs<Precios>())
            handed = *request.recordAs<Precios>();
        return CallAnswer {};
    });
    BROWSEPRECIOS* browse = startBrowse<BROWSEPRECIOS>();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QString("CONSULTA LISTA DE PRECIOS"));
    BrowseList& list = browse->browseList(0);
    QCOMPARE(list.sortOrder(), int(BROWSEPRECIOS::ByArticle));
    // The order follows the name kept in the price row, while the column shows the name found in
    // the article file. The third row is stored as BORRADO, between AZÚCAR and BROCA, but its
    // article 99 is gone, so it shows blank.
    QCOMPARE(column(*browse, 2), (QStringList { "ALICATE", "AZÚCAR", "", "BROCA" }));
    // The columns are the line's abbreviation, the mark, the article, the unit, the currency
    // symbol, the price and the print flag.
    QCOMPARE(row(*browse, 1), (QStringList { "ABARR.", "NO", "AZÚCAR", "UND", "US$", "1.10", "SI" }));
    QCOMPARE(row(*browse, 2), (QStringList { "", "NO", "", "UND", "S/.", "1.00", "SI" }));

    // Puts the highlight on ALICATE, because the tab chosen next takes its line from the
    // highlighted row.
    QTest::keyClick(list.table(), Qt::Key_Home);
    auto* tabs = browse->control<QTabWidget>(BROWSEPRECIOS::Sheet);
    tabs->setCurrentIndex(1); // from ALICATE: line FER
    QCOMPARE(list.sortOrder(), int(BROWSEPRECIOS::ByLine));
    QCOMPARE(column(*browse, 2), (QStringList { "ALICATE", "BROCA" }));
    browse->press(BROWSEPRECIOS::Insert);
    QVERIFY(handed);
    QCOMPARE(handed->LINCOD.str(), std::string("FER"));
    // The line tab hands over a line and no currency; below, the currency tab does the opposite.
    QCOMPARE(handed->MONCOD.str(), std::string());

    // "Monedas" picks dollars: the currency tab lists them and a new price starts in them.
    tabs->setCurrentIndex(3);
    QCOMPARE(list.sortOrder(), int(BROWSEPRECIOS::ByCurrency));
    // The tab first lists "MN", the currency of the row that was highlighted, so AZÚCAR, priced in
    // dollars, is missing.
    QCOMPARE(column(*browse, 2), (QStringList { "ALICATE", "", "BROCA" }));
    // Takes over from the first handler: the currency pick list is now answered as if the user had
    // chosen "ME", and the form's record is kept as before.
    interceptCalls([&handed](std::string_view name, const CallRequest& request) -> std::optional<CallAnswer> {
        if (name == "BROWSEMONEDA") {
            Moneda dollars;
            dollars.MONCOD = "ME";
            return CallAnswer { Response::Completed, dollars };
        }
        if (name == "UPDATEPRECIOS" && request.recordAs<Precios>())
            handed = *request.recordAs<Precios>();
        return CallAnswer {};
    });
    browse->press(BROWSEPRECIOS::PickCurrency);
    QCOMPARE(column(*browse, 2), (QStringList { "AZÚCAR" }));
    browse->press(BROWSEPRECIOS::Insert);
    QCOMPARE(handed->MONCOD.str(), std::string("ME"));
    // `handed` still held the FER row from the line tab, so a blank line here also shows that the
    // second press handed over a new record.
    QCOMPARE(handed->LINCOD.str(), std::string());
}

// ---------------------------------------------------------------------------------------------------
// The form

void PriceListWindowsTest::choosingAnArticleOfAnotherLineMovesTheRowsKey()
{
    // Two halves: a new price that starts with one line and ends in another, then a stored price
    // moved in the same way.
    fillMasters();
    Precios handed;
    handed.LINCOD = "FER"; // as the line tab hands it over
    UPDATEPRECIOS* form = open<UPDATEPRECIOS>(Request::Insert, handed);
    QVERIFY(form->hostWindow());
    QCOMPARE(form->hostWindow()->windowTitle(), QString("Agregando registro a Lista de Precios"));
    QCOMPARE(form->control<QComboBox>(UPDATEPRECIOS::Prints)->currentText(), QString("SI"));
    QCOMPARE(form->control<QComboBox>(UPDATEPRECIOS::Marked)->currentText(), QString("NO"));
    // The record handed over has no currency; the form puts "MN" in the first price it adds.
    QCOMPARE(form->control<QLineEdit>(UPDATEPRECIOS::Currency)->text().trimmed(), QString("MN"));
    type(form, UPDATEPRECIOS::Article, "30");
    // The line follows the article as soon as it is typed: article 30 belongs to ABA, and the FER
    // handed over is replaced before anything is saved.
    QCOMPARE(form->prices.rec.LINCOD.str(), std::string("ABA"));
    type(form, UPDATEPRECIOS::Unit, "1");
    type(form, UPDATEPRECIOS::Price, "3.20");
    form->press(form->okButton());
    QCOMPARE(prices().size(), std::size_t { 1 });
    QCOMPARE(prices().front().LINCOD.str(), std::string("ABA"));
    QCOMPARE(prices().front().ARTNOM.str(), std::string("AZÚCAR"));
    // After OK the form stays open for another price, so it has to be closed with Cancel. It still
    // answers Completed, because a price was added.
    form->press(form->cancelButton());
    QCOMPARE(form->answer().response, Response::Completed);

    // An existing row given an article of another line takes that line, and with it another key.
    addPrice("FER", 10, "ALICATE", 1, "MN", 12.5);
    // By article code the new row of article 10 comes before the one of article 30; by line, ABA
    // would come first.
    Precios stored = all<Precios>("KeyArtCod").front();
    QCOMPARE(stored.ARTCOD, 10);
    UPDATEPRECIOS* change = open<UPDATEPRECIOS>(Request::Change, stored);
    QCOMPARE(change->hostWindow()->windowTitle(), QString("Cambiando registro a Lista de Precios"));
    type(change, UPDATEPRECIOS::Article, "30");
    // The unit has to change as well: ABA, 30, unit 1 was stored in the first half, and a line,
    // article and unit can have one price only.
    type(change, UPDATEPRECIOS::Unit, "5");
    change->press(change->okButton());
    QCOMPARE(change->answer().response, Response::Completed);
    const std::vector<Precios> rows = prices();
    // Two rows and not three: the stored row was moved to its new key, not copied there.
    QCOMPARE(rows.size(), std::size_t { 2 });
    QCOMPARE(rows[1].LINCOD.str(), std::string("ABA"));
    QCOMPARE(rows[1].ARTCOD, 30);
    QCOMPARE(rows[1].UNDCOD, 5);
    // The price was not typed again, so the change must have kept it.
    QCOMPARE(rows[1].PRECIO, 12.5);
}

// The currency is no part of the unique key, so the same line, article and unit in dollars
// collides with the price in soles.
void PriceListWindowsTest::aSecondCurrencyForOneLineArticleAndUnitIsRefusedAndTheFormStays()
{
    fillMasters();
    addPrice("FER", 10, "ALICATE", 1, "MN", 12.5);
    UPDATEPRECIOS* form = open<UPDATEPRECIOS>(Request::Insert);
    type(form, UPDATEPRECIOS::Article, "10");
    type(form, UPDATEPRECIOS::Unit, "1");
    type(form, UPDATEPRECIOS::Currency, "ME");
    type(form, UPDATEPRECIOS::Price, "3.50");
    form->press(form->okButton());
    // Warning 24 names the key that was violated, the one `prices()` reads by.
    QVERIFY(warned(24, "Control"));
    QVERIFY(!form->hasReturned());
    QCOMPARE(form->control<QLineEdit>(UPDATEPRECIOS::Currency)->text().trimmed(), QString("ME"));
    QCOMPARE(prices().size(), std::size_t { 1 });
    QCOMPARE(prices().front().MONCOD.str(), std::string("MN"));
    form->press(form->cancelButton());
    // Nothing was saved from this form, so closing it answers Cancelled, unlike a form that has
    // already added a price.
    QCOMPARE(form->answer().response, Response::Cancelled);
}

void PriceListWindowsTest::onlyTheFirstPriceStartsInSolesAndCancelAfterTwoAddsAnswersTheSecond()
{
    fillMasters();
    // A price already on file does not count: the "MN" expected below goes to the first price this
    // form adds, not to the first in the file.
    addPrice("ABA", 30, "AZÚCAR", 1, "MN", 3.2);
    std::vector<std::string> picks;
    // The handler runs while the list is waiting for the form, so all the typing happens inside
    // the press of Insert further down. A check that fails in here leaves only the handler.
    driveModalCalls([&](Procedure& procedure) {
        if (procedure.procedureName() != "UPDATEPRECIOS") {
            picks.push_back(procedure.procedureName()); // left open: cancelled
            return;
        }
        // The cast holds because any other procedure has already returned above.
        auto& form = static_cast<UPDATEPRECIOS&>(procedure);
        QCOMPARE(form.control<QLineEdit>(UPDATEPRECIOS::Currency)->text().trimmed(), QString("MN"));
        type(&form, UPDATEPRECIOS::Article, "10");
        type(&form, UPDATEPRECIOS::Unit, "1");
        type(&form, UPDATEPRECIOS::Price, "12.50");
        // Saves 12.50 for article 10 and clears the form for the next price, which the checks
        // below then look at.
        form.press(form.okButton());
        // The next price keeps what the list handed over: no currency outside the currency tab.
        QCOMPARE(form.control<QLineEdit>(UPDATEPRECIOS::Currency)->text().trimmed(), QString());
        QCOMPARE(form.control<QComboBox>(UPDATEPRECIOS::Prints)->currentText(), QString("SI"));
        type(&form, UPDATEPRECIOS::Article, "20");
        type(&form, UPDATEPRECIOS::Unit, "1");
        type(&form, UPDATEPRECIOS::Price, "3.00");
        // OK looks the blank currency up: its pick list opens, and a cancelled pick writes nothing.
        form.press(form.okButton());
        // Exactly one name: the articles and units typed so far were found and opened no pick
        // list.
        QCOMPARE(picks, std::vector<std::string> { "BROWSEMONEDA" });
        // Still the two prices from before, AZÚCAR and ALICATE; BROCA waits for its currency.
        QCOMPARE(all<Precios>().size(), std::size_t { 2 });
        type(&form, UPDATEPRECIOS::Currency, "ME");
        form.press(form.okButton());
        form.press(form.cancelButton());
    });
    BROWSEPRECIOS* browse = startBrowse<BROWSEPRECIOS>();
    // Returns only when the form has been closed, so the checks below see the finished result.
    browse->press(BROWSEPRECIOS::Insert);
    const std::vector<Precios> rows = prices();
    // The price stored at the start and the two added, in the order ABA 30, FER 10, FER 20.
    QCOMPARE(rows.size(), std::size_t { 3 });
    QCOMPARE(rows[1].MONCOD.str(), std::string("MN"));
    QCOMPARE(rows[2].MONCOD.str(), std::string("ME"));
    // The list highlights the second price added.
    QCOMPARE(
        browse->browseList(0).table()->currentIndex().siblingAtColumn(2).data().toString().trimmed(), QString("BROCA"));
}

// Article 10 has an equivalence for unit 1 alone, yet a price in unit 5 is saved without a
// warning. The price itself is left untyped, which does not stop the save either.
void PriceListWindowsTest::aUnitOutsideTheArticlesEquivalencesIsTaken()
{
    fillMasters();
    UPDATEPRECIOS* form = open<UPDATEPRECIOS>(Request::Insert);
    type(form, UPDATEPRECIOS::Article, "10");
    type(form, UPDATEPRECIOS::Unit, "5"); // KG: no equivalence of the alicate
    form->press(form->okButton());
    QVERIFY(warnings_->shown.empty());
    QCOMPARE(prices().size(), std::size_t { 1 });
    QCOMPARE(prices().front().UNDCOD, 5);
}

void PriceListWindowsTest::aMissingArticleOpensThePickListAndIsRefusedWhenStillMissing()
{
    fillMasters();
    // From here on, calls are noted by name in `calls_` and no pick list is really opened.
    recordCalls();
    UPDATEPRECIOS* form = open<UPDATEPRECIOS>(Request::Insert);
    // A cancelled pick keeps the focus on the code and says nothing more.
    type(form, UPDATEPRECIOS::Article, "77");
    QCOMPARE(calls_, std::vector<std::string> { "BROWSEARTICULO" });
    QVERIFY(warnings_->shown.empty());
    // An article picked that another station has just deleted is still missing: warning 11.
    answer_ = [](std::string_view, const CallRequest&) -> std::optional<CallAnswer> {
        // Article 78 is not among those fillMasters stores, so the lookup that follows the pick
        // fails again. Only then is the warning given.
        Articulo gone;
        gone.ARTCOD = 78;
        return CallAnswer { Response::Completed, gone };
    };
    type(form, UPDATEPRECIOS::Unit, "1");
    form->press(form->okButton());
    QVERIFY(warned(11, "Articulo"));
    // The refusal keeps the form open with what was typed, and nothing reaches the file.
    QVERIFY(!form->hasReturned());
    QVERIFY(prices().empty());
}

// ---------------------------------------------------------------------------------------------------
// Printing and the spreadsheet table

void PriceListWindowsTest::printAndExportFollowTheirRights()
{
    struct Case {
        const char* name;
        std::uint32_t mask;
        bool print;
        bool exportTable;
    };
    // Taking bit 16 out of 0x3F leaves 0x2F, and taking out bit 32 leaves 0x1F. Each case drops
    // one right, so a button tied to the wrong bit would show.
    const Case cases[] = {
        { "all", 0x3F, true, true },
        { "without Imprimir", 0x3F & ~16u, false, true },
        { "without Exportar", 0x3F & ~32u, true, false },
    };
    for (const Case& c : cases) {
        // Set before the list is opened, so that the new window starts with these rights.
        rights_->masks["BrowsePrecios"] = c.mask;
        BROWSEPRECIOS* browse = startBrowse<BROWSEPRECIOS>();
        QVERIFY2(browse, c.name);
        QCOMPARE(browse->control<QPushButton>(BROWSEPRECIOS::Print)->isEnabled(), c.print);
        QCOMPARE(browse->control<QPushButton>(BROWSEPRECIOS::Export)->isEnabled(), c.exportTable);
        browse->press(BROWSEPRECIOS::Close);
    }
}

void PriceListWindowsTest::aWorkFileHeldByAnotherWindowIsToldAndNothingPrints()
{
    fillMasters();
    addPrice("FER", 10, "ALICATE", 1, "MN", 12.5);
    // The report is then seen as a call by name, without being run.
    recordCalls();
    BROWSEPRECIOS* browse = startBrowse<BROWSEPRECIOS>();
    {
        // The other run lasts until the end of this block and holds the work file while Print is
        // pressed.
        File<Kardex> other;
        WorkFileRun otherRun({ &other });
        QVERIFY(otherRun.start());
        browse->press(BROWSEPRECIOS::Print);
        QVERIFY(calls_.empty());
        // Told once, and by the name of the file, so the user knows what is being held.
        QCOMPARE(questions_->told.size(), std::size_t { 1 });
        QVERIFY(questions_->told.front().text.find("Kardex") != std::string::npos);
    }
    // Once the other run has ended, the list prints.
    browse->press(BROWSEPRECIOS::Print);
    // One call in all: the press that was refused added none.
    QCOMPARE(calls_, std::vector<std::string> { "REPLISTA_PRECIOS" });
}

void PriceListWindowsTest::theExportWritesEveryPriceAndSaysSoOnlyWhenWritten()
{
    fillMasters();
    addPrice("ABA", 30, "AZÚCAR", 1, "MN", 3.2);
    addPrice("FER", 10, "ALICATE", 1, "ME", 12.5);
    BROWSEPRECIOS* browse = startBrowse<BROWSEPRECIOS>();
    // Whatever row is highlighted, the table starts at the first price.
    QTest::keyClick(browse->browseList(0).table(), Qt::Key_End);
    browse->press(BROWSEPRECIOS::Export);
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QCOMPARE(questions_->told.front().caption, std::string(" A V I S O "));
    QCOMPARE(
        questions_->told.front().text, std::string("   SE HA CREADO EL ARCHIVO ||    EN .\\EXCEL\\LISTPREC.DBF || "));
    const auto table = DbfFile<LISTPREC>::readAll(BROWSEPRECIOS::tablePath(), LISTPREC_file);
    QVERIFY(table);
    // Two prices and the two notices that close the table.
    QCOMPARE(table->size(), std::size_t { 4 });
    // AZÚCAR comes first because its line, ABA, sorts before FER; the highlight was on the last
    // row of the list.
    QCOMPARE((*table)[0].ARTICULO.str(), std::string("AZÚCAR"));
    // The table holds the currency's symbol and not its code "ME".
    QCOMPARE((*table)[1].MONEDA.str(), std::string("US$"));
    QVERIFY(!browse->hasReturned());
}

void PriceListWindowsTest::anExportThatCannotBeWrittenIsToldAndLeavesThePreviousTable()
{
    fillMasters();
    addPrice("FER", 10, "ALICATE", 1, "MN", 12.5);
    BROWSEPRECIOS* browse = startBrowse<BROWSEPRECIOS>();
    const std::filesystem::path table = BROWSEPRECIOS::tablePath();
    // A good export first, so there is a table the failing one could spoil.
    browse->press(BROWSEPRECIOS::Export);
    std::ifstream in(table, std::ios::binary);
    const std::string previous { std::istreambuf_iterator<char>(in), {} };
    QVERIFY(!previous.empty());
    // With another price on file a new table would differ from the old one, so equal bytes below
    // really mean it was left alone.
    addPrice("FER", 20, "BROCA", 1, "MN", 3);
    questions_->told.clear();

    // The disk takes no more than a few bytes (a root user writes into any folder, so a folder closed to
    // writing would not stop this test's writer).
    rlimit saved {};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    // By default this signal ends the process when a file grows past the limit. Ignored, it lets
    // the write fail with an error that the export can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, so the old value can be put back without special rights.
    rlimit tight = saved;
    // Too small even for the heading of a dBASE table: 32 bytes, 32 more for each field and a
    // closing byte make 65 with a single field.
    tight.rlim_cur = 64;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &tight) == 0);
    browse->press(BROWSEPRECIOS::Export);
    // The limit and the handler are put back before anything is checked: a failed check returns at
    // once and would leave both in force for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QVERIFY(questions_->told.front().text.find("NO SE PUDO CREAR") != std::string::npos);
    std::ifstream after(table, std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(after), {}), previous);

    // An EXCEL that is a plain file cannot hold the table either.
    std::filesystem::remove_all(table.parent_path());
    // The unnamed stream closes at the end of the statement, so a file with the folder's name is
    // in place before Export is pressed.
    std::ofstream(table.parent_path()) << "no es una carpeta";
    questions_->told.clear();
    browse->press(BROWSEPRECIOS::Export);
    QCOMPARE(questions_->told.size(), std::size_t { 1 });
    QVERIFY(questions_->told.front().text.find("NO SE PUDO CREAR") != std::string::npos);
}

// Stops an export half way and expects the table of the earlier export unchanged, without the
// BROCA price added in between.
void PriceListWindowsTest::aStoppedExportLeavesThePreviousTable()
{
    fillMasters();
    addPrice("FER", 10, "ALICATE", 1, "MN", 12.5);
    BROWSEPRECIOS* browse = startBrowse<BROWSEPRECIOS>();
    browse->press(BROWSEPRECIOS::Export);
    std::ifstream in(BROWSEPRECIOS::tablePath(), std::ios::binary);
    const std::string previous { std::istreambuf_iterator<char>(in), {} };
    addPrice("FER", 20, "BROCA", 1, "MN", 3);
    // Drops the message of the first export, so that only what the stopped one tells is judged.
    questions_->told.clear();
    recordCalls();
    // Taken before the export is pressed, as the state of the table to compare with afterwards.
    const StoppedRun before = StoppedRun().file(BROWSEPRECIOS::tablePath());
    // Article 20 is the second price, so the stop falls when ALICATE has already been gone
    // through. The watch must exist before the press, because the export runs inside it.
    ProgressWatch watch(true, QStringLiteral("ARTICULO 20"));

    browse->press(BROWSEPRECIOS::Export);

    // The stop alone is told, not as a table that could not be made.
    const QString wrong
        = before.whatWentWrong(watch, *browse, questions_->told, QString::fromUtf8(sales::PriceListStopped), calls_);
    // An empty text means nothing went wrong; otherwise it is shown as the reason for the failure.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    std::ifstream after(BROWSEPRECIOS::tablePath(), std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(after), {}), previous);
}

} // namespace vlm::test

// Supplies the program's main. The moc output is included after it because a Q_OBJECT class
// defined in a .cpp file needs its generated code in the same file, below the class.
VELMOR_QT_TEST_MAIN(tst_price_list_windows, vlm::test::PriceListWindowsTest)
#include "price_list_windows_test.moc"
