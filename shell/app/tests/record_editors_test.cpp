// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "dictionary/records/almacen.h"
#include "dictionary/records/document.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/std_date.h"
#include "sales/documents/first_print.h"
#include "shell/app/tools/paid_mark.h"
#include "shell/app/tools/register_tools.h"
#include "shell/app/windows/browse_origen_siscont.h"
#include "shell/app/windows/browse_tc_siscont.h"
#include "shell/app/windows/cambia_cab_mov.h"
#include "shell/app/windows/cambia_dcta_cte.h"
#include "shell/app/windows/cambia_det_mov.h"
#include "shell/app/windows/consulta_cab_mov.h"
#include "shell/app/windows/consulta_cta_cte.h"
#include "shell/support/siscont_table.h"
#include "shell/app/windows/update_mdh_tc.h"
#include "shell/app/windows/update_mdh_to.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/line_dates.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <cstdlib>
#include <functional>
#include <memory>
// clang-format on

namespace vlm::test {

// Exercises the record lists and editing forms for the accounting tables, the stock movements and
// the current accounts, working each through its own controls and then reading the files back.
// Every test runs between init() and cleanup(), which give it a fresh folder, fresh movement files
// and full rights on the four lists. A list opened with startBrowse() calls its form modally while
// its button is pressed, so the form's work is installed beforehand with workNextForm(). Other
// tests begin a form directly, without a list. Results are judged by stored records, the ids in
// warnings_ and the refusals in rights_.
class RecordEditorsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here, apart from these three and the
    // _data ones. initTestCase() runs once; init() and cleanup() run around each test, and around
    // each row when a _data slot supplies rows. Helpers stay out of this section so that they are
    // not taken for tests.
    void initTestCase();
    void init();
    void cleanup();

    void theOriginsAreEditedInPlaceAndStillFoundByKey();
    void ratesOfOneDayAreKeptApartAndFoundByTheirDate();
    void aMissingTableRefusesTheWindowAndIsNotCreated_data();
    void aMissingTableRefusesTheWindowAndIsNotCreated();
    void withoutTheAccessRightNoListOpens();
    void theTablesFolderIsASetting();

    void aHeaderAddedFromTheListIsNumberedPrimedAndWrittenAsTyped();
    void aLineWithAnUnknownCodeIsRefusedAndAGoodOneIsStoredAsTyped();
    void aChangedMovementNumberTakesItsLinesAlong();
    void aDateOrNumberTypedHereTakesTheLineToItsHeadersDateAndKeepsTheStoreDated_data();
    void aDateOrNumberTypedHereTakesTheLineToItsHeadersDateAndKeepsTheStoreDated();
    void aPrintedHeaderCanBeChangedBackToNotPrinted();
    void oldPaperTypedBackToNotPrintedKeepsItsNumberAtItsNextPrint();

    void thePaidMarkTurnsOnAndOff_data();
    void thePaidMarkTurnsOnAndOff();
    void thePaidButtonMarksTheHighlightedHeaderAndLivesOnTheDateTab();
    void aPaymentAddedHereLeavesTheHeaderBalanceAlone();
    void theAccountButtonsFollowTheirRights();

private:
    // The next form the window calls is worked by `work`; a form it leaves open is cancelled.
    void workNextForm(std::function<void(Procedure&)> work);
    // The file name goes through the same setting the windows use, then through the drive map.
    // With init()'s values, MDH_TO.DBF becomes S:\CONTA04\MDH_TO.DBF and lands under
    // contabilidad/CONTA04 in the test's folder.
    static std::filesystem::path table(const char* file) { return hostPath(sisContTableName(file)); }
    template <class R> static std::vector<R> found(const char* file, const R& probe);
    void addOrigins(std::initializer_list<MDH_TO> origins);
    void addRates(std::initializer_list<MDH_TC> rates);
    void addMovementLookups();
    // Answers whether the record was stored instead of checking it itself: QVERIFY leaves with a
    // plain return, which a function with a result cannot use. Left out, the date is 0.
    static bool addSaleHeader(File<CabMov>& cab, Long number, StdDate date = 0);
    // Changes `header` in the record editor: "NO" typed into its printed mark, then OK.
    void typeNotPrinted(const CabMov& header);
    // One line per warning, as id, colon and text, for the message of a failed check: a form that
    // stays open has usually said why in a warning.
    QString shownWarnings() const
    {
        QString out;
        for (const auto& w : warnings_->shown)
            out += QString::number(w.id) + ": " + QString::fromStdString(w.text) + "\n";
        return out;
    }

    // Names of the procedures called since init(), in order, including those the interceptor
    // answers itself. An empty list shows that a press called no form.
    std::vector<std::string> called_;
    std::unique_ptr<StockTestStore> store_; // the movement files, on the server with VELMOR_TEST_STORE=server
};

void RecordEditorsTest::initTestCase()
{
    // The registry is one shared instance, so the procedures are entered once for the whole run.
    // The missing-table test later makes its windows from it by name.
    registerShellTools(ProcedureRegistry::instance());
}

void RecordEditorsTest::init()
{
    // The bench comes first: the lines below already use its folder and its rights.
    openBench();
    store_ = std::make_unique<StockTestStore>();
    // S: is pointed into the test's own folder, so DOS-style table names reach files there and
    // nowhere else.
    pathSettings().drives['S'] = folder_->path() / "contabilidad";
    setenv("VELMOR_SISCONT_TABLES", "S:\\CONTA04", 1);
    // Only the folder is made. The tables stay absent until addOrigins() or addRates() creates
    // them, which is what the missing-table test relies on.
    std::filesystem::create_directories(folder_->path() / "contabilidad" / "CONTA04");
    for (const char* right : { "BrowseOrigen_SisCont", "BrowseTC_SisCont", "ConsultaCabMov", "ConsultaCtaCte" })
        rights_->masks[right] = 0xFFFF;
    called_.clear();
    // Pick lists of other libraries are not part of these windows: they answer cancelled.
    interceptCalls([this](std::string_view name, const CallRequest&) -> std::optional<CallAnswer> {
        // The name is noted before the call is answered, so a pick list that is cancelled here
        // still shows up in called_.
        called_.emplace_back(name);
        // The prefixes are kept long enough to miss the lists under test: a shorter BROWSET would
        // also match BROWSETC_SISCONT.
        if (name.starts_with("SELECT") || name.starts_with("BROWSEV") || name.starts_with("BROWSETIPO"))
            return CallAnswer {};
        // No answer means the call is not intercepted and goes on to the real procedure, which the
        // modal driver then works.
        return std::nullopt;
    });
    // The standing driver gives up any form a test did not expect, so that a modal call comes back
    // instead of waiting for input.
    driveModalCalls([](Procedure& procedure) { procedure.abandon(); });
}

void RecordEditorsTest::cleanup()
{
    // Taken down in the reverse order of init(): the store was made after the bench and goes
    // before it.
    store_.reset();
    closeBench();
    // The variable belongs to the process, not to the test, and would otherwise outlast it.
    unsetenv("VELMOR_SISCONT_TABLES");
}

void RecordEditorsTest::workNextForm(std::function<void(Procedure&)> work)
{
    // The work is captured by copy because the driver runs later, when this function has returned.
    // The caller's own lambda may hold references to its locals, so the button has to be pressed
    // while those locals are still alive.
    driveModalCalls([work](Procedure& form) {
        work(form);
        // A form whose OK was refused has not returned. Abandoning it lets the press in the list
        // finish, and it also ends the call when a check inside the work failed and left early.
        if (!form.hasReturned())
            form.abandon();
    });
}

// Looks the probe up through the table's first key and reads each hit from the file, independently
// of what a list shows. The result is empty both when nothing matches and when the table cannot be
// opened, so an empty result alone does not prove that the table is there.
template <class R> std::vector<R> RecordEditorsTest::found(const char* file, const R& probe)
{
    std::vector<R> out;
    auto dbf = DbfFile<R>::open(table(file), sisContDecl<R>(), DbfAccess::ReadOnly);
    if (!dbf)
        return out;
    // Only the probe's key fields matter, so callers fill in just the code or the date. Several
    // records may share a key, and all of them come back.
    auto hits = dbf->find(0, probe);
    if (!hits)
        return out;
    for (const std::uint32_t recno : *hits) {
        R record {};
        if (dbf->read(recno, record))
            out.push_back(record);
    }
    return out;
}

void RecordEditorsTest::addOrigins(std::initializer_list<MDH_TO> origins)
{
    // Creates the table with the declaration the windows use, so its key file matches theirs.
    // Records are stored in the order given, which lets a test tell file order from key order. A
    // failed check leaves only this helper; Qt still marks the test as failed.
    auto dbf = DbfFile<MDH_TO>::create(table("MDH_TO.DBF"), sisContDecl<MDH_TO>());
    QVERIFY(dbf.ok());
    for (const MDH_TO& origin : origins)
        QVERIFY(dbf->append(origin).ok());
}

void RecordEditorsTest::addRates(std::initializer_list<MDH_TC> rates)
{
    // As with the origins, the order of the list is the order in the file, and rates of the same
    // day may be stored side by side.
    auto dbf = DbfFile<MDH_TC>::create(table("MDH_TC.DBF"), sisContDecl<MDH_TC>());
    QVERIFY(dbf.ok());
    for (const MDH_TC& rate : rates)
        QVERIFY(dbf->append(rate).ok());
}

// ---------------------------------------------------------------------------------------------------
// The accounting program's tables

void RecordEditorsTest::theOriginsAreEditedInPlaceAndStillFoundByKey()
{
    // Stored as 05 then 02, so a list in file order would show COMPRAS first. In key order row 0
    // is VENTAS, the record changed below.
    addOrigins(
        { { .TOV = "05", .ORIGEN = "COMPRAS", .NUMERO03 = 12 }, { .TOV = "02", .ORIGEN = "VENTAS", .NUMERO03 = 40 } });
    auto* browse = startBrowse<BROWSEORIGEN_SISCONT>();
    QVERIFY(browse);
    QCOMPARE(browse->rows().size(), std::size_t { 2 });
    QCOMPARE(browse->rows()[0].TOV.str(), std::string("02")); // key order, not file order
    QVERIFY(browse->control(BROWSEORIGEN_SISCONT::Select)->isHidden());

    // The code of an origin changes: the key file follows it.
    browse->highlight(0);
    workNextForm([](Procedure& form) {
        QCOMPARE(form.windowTitle(), QString("Changing a MDH_TO Record"));
        type(&form, UPDATEMDH_TO::Code, "03");
        type(&form, UPDATEMDH_TO::numberEntry(3), "41");
        type(&form, UPDATEMDH_TO::numberEntry(13), "9");
        form.press(static_cast<UpdateForm&>(form).okButton());
    });
    QVERIFY(browse->press(BROWSEORIGEN_SISCONT::Change));
    // Both sides of the key are looked up: the old code 02 must be gone and 03 must find the
    // record. The name was not typed, so VENTAS shows that untouched fields survive the change.
    QVERIFY(found("MDH_TO.DBF", MDH_TO { .TOV = "02" }).empty());
    const auto changed = found("MDH_TO.DBF", MDH_TO { .TOV = "03" });
    QCOMPARE(changed.size(), std::size_t { 1 });
    QCOMPARE(changed[0].ORIGEN.str(), std::string("VENTAS"));
    QCOMPARE(changed[0].NUMERO03, 41.0);
    QCOMPARE(changed[0].NUMERO13, 9.0);

    // A new origin is added at the end of the table and found through the key at once.
    workNextForm([](Procedure& form) {
        QCOMPARE(form.windowTitle(), QString("Adding a MDH_TO Record"));
        type(&form, UPDATEMDH_TO::Code, "01");
        type(&form, UPDATEMDH_TO::Name, "CAJA");
        type(&form, UPDATEMDH_TO::Flag1, "S");
        form.press(static_cast<UpdateForm&>(form).okButton());
    });
    QVERIFY(browse->press(BROWSEORIGEN_SISCONT::Insert));
    const auto added = found("MDH_TO.DBF", MDH_TO { .TOV = "01" });
    QCOMPARE(added.size(), std::size_t { 1 });
    QCOMPARE(added[0].ORIGEN.str(), std::string("CAJA"));
    QCOMPARE(added[0].SN.str(), std::string("S"));
    QCOMPARE(browse->rows().size(), std::size_t { 3 });
    // The list holds 01, 03 and 05 by now, and the highlight has moved to the record just added
    // rather than staying on its old row.
    QCOMPARE(browse->rows()[browse->highlighted()].TOV.str(), std::string("01"));

    // Deleted after confirming: gone from the table and from its key.
    warnings_->answers = { WarningButton::Ok };
    browse->highlight(2); // "05"
    // Replaces the work left from the insert, which would otherwise type into a form called by the
    // delete.
    driveModalCalls([](Procedure& form) { form.abandon(); });
    QVERIFY(browse->press(BROWSEORIGEN_SISCONT::Delete));
    QVERIFY(found("MDH_TO.DBF", MDH_TO { .TOV = "05" }).empty());
    QCOMPARE(browse->rows().size(), std::size_t { 2 });
    // The list covers the whole test: the delete's question is the only warning, so the change and
    // the insert raised none.
    QCOMPARE(warnings_->ids(), std::vector<int> { 32 });
}

void RecordEditorsTest::ratesOfOneDayAreKeptApartAndFoundByTheirDate()
{
    const StdDate day = toStdDate(2024, 3, 15);
    // The 16th is stored before the 15th, so the list has to sort by date. The rate inserted below
    // becomes the third record and shares its date with the second.
    addRates(
        { { .FECHA = Date { day + 1 }, .TC = 3.70, .TV = 3.72 }, { .FECHA = Date { day }, .TC = 3.71, .TV = 3.74 } });
    auto* browse = startBrowse<BROWSETC_SISCONT>();
    QVERIFY(browse);
    workNextForm([](Procedure& form) {
        type(&form, UPDATEMDH_TC::Day, "15/03/2024");
        type(&form, UPDATEMDH_TC::Buy, "3.705");
        type(&form, UPDATEMDH_TC::Sell, "3.725");
        form.press(static_cast<UpdateForm&>(form).okButton());
    });
    QVERIFY(browse->press(BROWSETC_SISCONT::Insert));
    // Both rates of the 15th are listed, before the 16th, in the order they were stored.
    std::vector<double> listed;
    for (const MDH_TC& rate : browse->rows())
        listed.push_back(rate.TC);
    // The 15th comes first with 3.71 (second record) and 3.705 (third record), then the 16th with
    // 3.70 (first record). Equal dates keep the order in which they were stored.
    QCOMPARE(listed, (std::vector<double> { 3.71, 3.705, 3.70 }));
    QCOMPARE(found("MDH_TC.DBF", MDH_TC { .FECHA = Date { day } }).size(), std::size_t { 2 });

    // The second rate of the day is changed: the other one of that day stays as it was.
    browse->highlight(1);
    workNextForm([](Procedure& form) {
        type(&form, UPDATEMDH_TC::Sell, "3.731");
        form.press(static_cast<UpdateForm&>(form).okButton());
    });
    QVERIFY(browse->press(BROWSETC_SISCONT::Change));
    std::vector<double> selling;
    for (const MDH_TC& rate : found("MDH_TC.DBF", MDH_TC { .FECHA = Date { day } }))
        selling.push_back(rate.TV);
    QCOMPARE(selling, (std::vector<double> { 3.74, 3.731 }));
    // A second rate for a day is ordinary input here, not a duplicate to be warned about.
    QVERIFY(warnings_->shown.empty());
}

void RecordEditorsTest::aMissingTableRefusesTheWindowAndIsNotCreated_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("file");
    // The lists and the forms open the table by themselves, so each of the four is tried on its
    // own.
    QTest::newRow("origins list") << "BROWSEORIGEN_SISCONT"
                                  << "MDH_TO.DBF";
    QTest::newRow("rates list") << "BROWSETC_SISCONT"
                                << "MDH_TC.DBF";
    QTest::newRow("origin form") << "UPDATEMDH_TO"
                                 << "MDH_TO.DBF";
    QTest::newRow("rate form") << "UPDATEMDH_TC"
                               << "MDH_TC.DBF";
}

void RecordEditorsTest::aMissingTableRefusesTheWindowAndIsNotCreated()
{
    QFETCH(QString, procedure);
    QFETCH(QString, file);
    auto window = ProcedureRegistry::instance().make(procedure.toStdString());
    QVERIFY(window);
    // An insert is asked for, the request that would have most reason to make a new file. The
    // window still refuses to begin and reports warning 4 once.
    QVERIFY(!window->begin({ Request::Insert, {} }, Procedure::Mode::Called, frame_.get()));
    QCOMPARE(warnings_->ids(), std::vector<int> { 4 });
    // The refusal concerns this window only: the program is not ended, and the text does not
    // announce that it will be.
    QVERIFY(end_->ends.empty());
    QVERIFY(warnings_->shown[0].text.find("end this application") == std::string::npos);
    QVERIFY(!std::filesystem::exists(table(file.toStdString().c_str())));
}

void RecordEditorsTest::withoutTheAccessRightNoListOpens()
{
    // The table exists, so the list can only be refused because of the right.
    addOrigins({ { .TOV = "01" } });
    rights_->masks["BrowseOrigen_SisCont"] = 0;
    QVERIFY(!startBrowse<BROWSEORIGEN_SISCONT>());
    QCOMPARE(rights_->refusals, 1);
    // The forms ask for no right of their own.
    auto form = std::make_unique<UPDATEMDH_TO>();
    QVERIFY(form->begin({ Request::Insert, {} }, Procedure::Mode::Called, frame_.get()));
    // The form was begun directly, so the test has to end it itself; no modal driver does it here.
    form->procedureReturn();
    QCOMPARE(rights_->refusals, 1);
}

void RecordEditorsTest::theTablesFolderIsASetting()
{
    QCOMPARE(sisContTableName("MDH_TC.DBF"), std::string("S:\\CONTA04\\MDH_TC.DBF"));
    // The setting is read at each call, not remembered: without the variable the next name falls
    // back to the built-in folder, and so does a declaration made afterwards.
    unsetenv("VELMOR_SISCONT_TABLES");
    QCOMPARE(sisContTableName("MDH_TC.DBF"), std::string("F:\\MENDALO\\CONTA04\\MDH_TC.DBF"));
    QCOMPARE(sisContDecl<MDH_TC>().name(), std::string("F:\\MENDALO\\CONTA04\\MDH_TC.DBF"));
}

// ---------------------------------------------------------------------------------------------------
// Movements

// A boleta an older version printed as 1100 carries no record of taking that number; a draft saved
// before that print shows 1100 too. Typed back to not printed here, the paper's next print prints 1100
// again, even after the draft printed: the draft takes the counter's 1201.
void RecordEditorsTest::oldPaperTypedBackToNotPrintedKeepsItsNumberAtItsNextPrint()
{
    addMovementLookups();
    File<Document> doc;
    File<CabMov> cab;
    File<DetMov> det;
    QVERIFY(doc.open() && cab.open() && det.open());
    // The counter for BV, series 1, stands at 1201, past the 1100 on the old paper. A print that
    // takes a new number therefore shows 1201 and moves the counter to 1202.
    doc.rec = Document { .DOCCOD = "BV", .SERIE = 1, .NUMERO = 1201 };
    QVERIFY(doc.add());
    cab.rec = CabMov { .NROMOV = 3,
        .FECHA = toStdDate(2019, 6, 3),
        .TRACOD = 2,
        .CONCOD = 7,
        .DOCCOD = "BV",
        .SERIE = 1,
        .NUMERO = 1100,
        .MONCOD = "MN",
        .ALMCOD = 1,
        .INCLUYE = "SI",
        .PIGV = 18,
        .TOTAL = 118,
        .TIPMOV = "SALIDA",
        .FLGANU = "NO",
        .IMPRESO = "SI" };
    QVERIFY(cab.add());
    det.rec = DetMov { .NROMOV = 3,
        .LINCOD = "A01",
        .ARTCOD = 100,
        .CANTID = 1,
        .UNDCOD = 3,
        .PRECIO = 118,
        .TOTAL = 118,
        .EXONERADO = "NO" };
    QVERIFY(det.add());
    const CabMov paper = cab.rec;
    // The record buffer still holds the paper, so the draft differs from it only in its movement
    // number and printed mark. Both headers now show 1100, and the print has to tell them apart.
    cab.rec.NROMOV = 4;
    cab.rec.IMPRESO = "NO";
    QVERIFY(cab.add());
    det.rec.NROMOV = 4;
    QVERIFY(det.add());

    typeNotPrinted(paper);

    warehouse::StockFiles files;
    QVERIFY(files.open());
    // The draft is printed first on purpose: it must pass over the 1100 it shows, which the paper
    // still owns, and take 1201. Then movement 3 prints as 1100 again. Each number is checked in
    // the print's result and in the stored header.
    for (const auto& [nromov, number] : { std::pair<Long, Long> { 4, 1201 }, { 3, 1100 } }) {
        const warehouse::PrintStart start = sales::FirstPrint(files, nromov, sales::BoletaPrint);
        QVERIFY2(start.printable(), (start.result.status.message + start.result.refusal).c_str());
        QCOMPARE(start.header.NUMERO, number);
        cab.rec.NROMOV = nromov;
        QVERIFY(cab.get("CabMov01"));
        QCOMPARE(cab.rec.NUMERO, number);
        QCOMPARE(cab.rec.IMPRESO.str(), std::string("SI"));
    }
    QVERIFY(doc.get("KeyDocumento"));
    // Two prints moved the counter by one, from 1201 to 1202: reprinting the paper took nothing
    // from it.
    QCOMPARE(doc.rec.NUMERO, 1202);
}

// Runs the form without a list, as a called procedure. The header's codes must exist in the lookup
// files, so callers run addMovementLookups() first.
void RecordEditorsTest::typeNotPrinted(const CabMov& header)
{
    auto form = std::make_unique<CAMBIACABMOV>();
    QVERIFY(form->begin({ Request::Change, header }, Procedure::Mode::Called, frame_.get()));
    type(form.get(), CAMBIACABMOV::Printed, "NO");
    form->press(form->okButton());
    QVERIFY2(form->answer().completed(), qPrintable(shownWarnings()));
    // Once the form is done, its deletion is left to the event loop. Until this line the
    // unique_ptr owns it, so a failed check above still frees it.
    form.release()->deleteLater();
}

// A factura's header over the movement lookups' codes.
bool RecordEditorsTest::addSaleHeader(File<CabMov>& cab, Long number, StdDate date)
{
    // Clearing first keeps fields of the previous header out of this one, since callers pass the
    // same file object again and again.
    cab.clear();
    cab.rec.NROMOV = number;
    cab.rec.FECHA = date;
    cab.rec.ALMCOD = 1;
    cab.rec.TRACOD = 2;
    cab.rec.CONCOD = 7;
    cab.rec.DOCCOD = "FA";
    cab.rec.MONCOD = "MN";
    cab.rec.TIPMOV = "SALIDA";
    return cab.add().isOk();
}

// Stores one record per lookup file, with the codes the movement tests type: warehouse 1,
// transaction 2, contact 7, document FA, currency MN, line A01, article 100 and unit 3. A test
// that wants a refusal types a code outside this set, such as article 555.
void RecordEditorsTest::addMovementLookups()
{
    File<Almacen> alm;
    File<Transac> tra;
    File<Contacto> con;
    File<Document> doc;
    File<Moneda> mon;
    File<Linea> lin;
    File<Articulo> art;
    File<Unidades> uni;
    QVERIFY(
        alm.open() && tra.open() && con.open() && doc.open() && mon.open() && lin.open() && art.open() && uni.open());
    alm.rec.ALMCOD = 1;
    QVERIFY(alm.add());
    tra.rec.TRACOD = 2;
    tra.rec.TRANOM = "VENTA";
    QVERIFY(tra.add());
    con.rec.CONCOD = 7;
    con.rec.CONRAZ = "COMERCIAL ANDINA";
    QVERIFY(con.add());
    doc.rec.DOCCOD = "FA";
    doc.rec.SERIE = 1;
    QVERIFY(doc.add());
    mon.rec.MONCOD = "MN";
    QVERIFY(mon.add());
    lin.rec.LINCOD = "A01";
    QVERIFY(lin.add());
    art.rec.ARTCOD = 100;
    art.rec.ARTNOM = "CEMENTO";
    QVERIFY(art.add());
    uni.rec.UNDCOD = 3;
    QVERIFY(uni.add());
}

void RecordEditorsTest::aHeaderAddedFromTheListIsNumberedPrimedAndWrittenAsTyped()
{
    addMovementLookups();
    {
        File<CabMov> cab;
        QVERIFY(cab.open());
        // The highest number on file is 41, so the form has to offer 42.
        cab.rec.NROMOV = 41;
        QVERIFY(cab.add());
    }
    auto* browse = startBrowse<CONSULTACABMOV>();
    QVERIFY(browse);
    QString shownNumber;
    QString contactShown;
    workNextForm([&](Procedure& form) {
        QCOMPARE(form.windowTitle(), QString("Agregando documento"));
        shownNumber = form.control<QLineEdit>(CAMBIACABMOV::Number)->text();
        form.control<QRadioButton>(CAMBIACABMOV::Outflow)->click();
        type(&form, CAMBIACABMOV::Warehouse, "1");
        type(&form, CAMBIACABMOV::Transaction, "2");
        type(&form, CAMBIACABMOV::Contact, "7");
        // The name is never typed: it appears once the contact code 7 has been accepted.
        contactShown = form.control<QLineEdit>(CAMBIACABMOV::ContactName)->text();

        type(&form, CAMBIACABMOV::DocumentCode, "FA");
        // The header has no lines, so a total worked out from them could not be 999.50. The typed
        // figure has to be stored as it is.
        type(&form, CAMBIACABMOV::Total, "999.50");
        form.press(static_cast<UpdateForm&>(form).okButton());
    });
    QVERIFY(browse->press(CONSULTACABMOV::AddHeader));
    QCOMPARE(shownNumber.toInt(), 42);
    QCOMPARE(contactShown.trimmed(), QString("COMERCIAL ANDINA"));
    File<CabMov> cab;
    QVERIFY(cab.open());
    cab.rec.NROMOV = 42;
    QVERIFY(cab.get("CabMov01"));
    QCOMPARE(cab.rec.TOTAL, 999.5);
    QCOMPARE(cab.rec.CONCOD, 7.0);
    // Currency, tax inclusion, annulled mark and printed mark were not typed above; these are the
    // values the form primes for a new header.
    QCOMPARE(cab.rec.MONCOD.str(), std::string("MN"));
    QCOMPARE(cab.rec.INCLUYE.str(), std::string("SI"));
    QCOMPARE(cab.rec.FLGANU.str(), std::string("NO"));
    QCOMPARE(cab.rec.IMPRESO.str(), std::string("NO"));
    QCOMPARE(cab.rec.TIPMOV.str(), std::string("SALIDA"));
    QVERIFY(warnings_->shown.empty());
}

void RecordEditorsTest::aLineWithAnUnknownCodeIsRefusedAndAGoodOneIsStoredAsTyped()
{
    addMovementLookups();
    {
        File<CabMov> cab;
        QVERIFY(cab.open());
        cab.rec.NROMOV = 8;
        // A header total that no line accounts for, so any recalculation by the line form would
        // show at the end.
        cab.rec.TOTAL = 50;
        QVERIFY(cab.add());
    }
    auto* browse = startBrowse<CONSULTACABMOV>();
    QVERIFY(browse);
    QString primedNumber;
    std::vector<int> warnedWhileOpen;
    workNextForm([&](Procedure& form) {
        primedNumber = form.control<QLineEdit>(CAMBIADETMOV::Number)->text();
        type(&form, CAMBIADETMOV::Line, "A01");
        type(&form, CAMBIADETMOV::Article, "555"); // no such article
        type(&form, CAMBIADETMOV::Unit, "3");
        type(&form, CAMBIADETMOV::Quantity, "2");
        type(&form, CAMBIADETMOV::Price, "10");
        type(&form, CAMBIADETMOV::Total, "7.77"); // not 2 x 10: kept as typed
        auto& update = static_cast<UpdateForm&>(form);
        form.press(update.okButton());
        // Read while the form is still open, to tie the warnings to the refused OK. Only the last
        // one is compared, as leaving the article entry may already have warned.
        warnedWhileOpen = warnings_->ids();
        QVERIFY(!form.hasReturned());
        type(&form, CAMBIADETMOV::Article, "100");
        form.press(update.okButton());
        QVERIFY(form.hasReturned());
    });
    QVERIFY(browse->press(CONSULTACABMOV::InsertLine));
    QCOMPARE(primedNumber.toInt(), 8);
    QVERIFY(!warnedWhileOpen.empty());
    QCOMPARE(warnedWhileOpen.back(), 11);
    File<DetMov> det;
    QVERIFY(det.open());
    det.set();
    QVERIFY(det.next());
    QCOMPARE(det.rec.NROMOV, 8);
    QCOMPARE(det.rec.ARTCOD, 100);
    QCOMPARE(det.rec.TOTAL, 7.77);
    // The file is read from its start and holds a single line: the refused attempt stored nothing.
    QVERIFY(!det.next());
    File<CabMov> cab;
    QVERIFY(cab.open());
    cab.rec.NROMOV = 8;
    QVERIFY(cab.get("CabMov01"));
    // Neither 57.77 nor 7.77: adding a line through this form leaves the header's total alone.
    QCOMPARE(cab.rec.TOTAL, 50.0);
}

void RecordEditorsTest::aChangedMovementNumberTakesItsLinesAlong()
{
    addMovementLookups();
    File<CabMov> cab;
    File<DetMov> det;
    QVERIFY(cab.open() && det.open());
    for (Long number : { 5, 6 })
        QVERIFY(addSaleHeader(cab, number));
    det.rec.NROMOV = 5;
    det.rec.ARTCOD = 100;
    QVERIFY(det.add());
    // The buffer was left on header 6 by the loop, so header 5 is read again before it is copied
    // for the form.
    cab.rec.NROMOV = 5;
    QVERIFY(cab.get("CabMov01"));
    const CabMov header = cab.rec;

    auto form = std::make_unique<CAMBIACABMOV>();
    QVERIFY(form->begin({ Request::Change, header }, Procedure::Mode::Called, frame_.get()));
    QCOMPARE(form->windowTitle(), QString("Cambiando documento"));
    type(form.get(), CAMBIACABMOV::Number, "90");
    form->press(form->okButton());

    QVERIFY2(form->hasReturned(), qPrintable(shownWarnings()));
    QCOMPARE(form->answer().response, Response::Completed);
    form.release()->deleteLater();
    det.set();
    QVERIFY(det.next());
    // The line was stored under movement 5 and nobody edited it; it moved with the header's change
    // from 5 to 90.
    QCOMPARE(det.rec.NROMOV, 90);

    // A number already taken is refused and the header keeps its own.
    cab.rec.NROMOV = 90;
    QVERIFY(cab.get("CabMov01"));
    auto second = std::make_unique<CAMBIACABMOV>();
    QVERIFY(second->begin({ Request::Change, cab.rec }, Procedure::Mode::Called, frame_.get()));
    // Number 6 belongs to the other header stored at the start.
    type(second.get(), CAMBIACABMOV::Number, "6");
    second->press(second->okButton());
    // Refused by the integrity service as a duplicate key, then asked whether to try again.
    QCOMPARE(warnings_->ids(), (std::vector<int> { 15, 16 }));
    second->press(second->cancelButton());
    cab.rec.NROMOV = 90;
    QVERIFY(cab.get("CabMov01"));
    second.release()->deleteLater();
}

// The cards trust a store marked as having every line at its header's date; a header re-dated or a line
// moved to another header by these forms takes the line to its header's date in the same write, so the
// store stays marked and every other article's kardex still opens at its month ends. Written while
// another station's first pass is under way, after it read the line and before it marks the store, the
// write leaves nothing for that pass to miss, and the store is marked.
void RecordEditorsTest::aDateOrNumberTypedHereTakesTheLineToItsHeadersDateAndKeepsTheStoreDated_data()
{
    QTest::addColumn<bool>("moveTheLine");
    QTest::addColumn<bool>("duringAPass");
    // Two ways of moving the line to 15 April, each tried after a finished pass and during one.
    QTest::newRow("header re-dated") << false << false;
    QTest::newRow("line moved to a header of another day") << true << false;
    QTest::newRow("header re-dated during a pass") << false << true;
    QTest::newRow("line moved during a pass") << true << true;
}

void RecordEditorsTest::aDateOrNumberTypedHereTakesTheLineToItsHeadersDateAndKeepsTheStoreDated()
{
    QFETCH(bool, moveTheLine);
    QFETCH(bool, duringAPass);
    addMovementLookups();
    const StdDate march = toStdDate(2026, 3, 1);
    const StdDate april = toStdDate(2026, 4, 15);
    File<CabMov> cab;
    File<DetMov> det;
    QVERIFY(cab.open() && det.open());
    // The line starts under header 5 on 1 March. Either header 5 is re-dated to 15 April, or the
    // line moves to header 6, which already has that date, so both ways end at the same expected
    // date.
    QVERIFY(addSaleHeader(cab, 5, march) && addSaleHeader(cab, 6, april));
    det.clear();
    det.rec.NROMOV = 5;
    det.rec.LINCOD = "A01";
    det.rec.ARTCOD = 100;
    det.rec.UNDCOD = 3;
    det.rec.FECHA = march;
    QVERIFY(det.add());
    // The form changes `record`, typed into `entry`, and saves it.
    const auto typeAndSave = [&](auto form, const auto& record, int entry, const char* text) {
        QVERIFY(form->begin({ Request::Change, record }, Procedure::Mode::Called, frame_.get()));
        type(form.get(), entry, text);
        form->press(form->okButton());
        QVERIFY2(form->hasReturned(), qPrintable(shownWarnings()));
        form.release()->deleteLater();
    };
    const auto typeTheWrite = [&] {
        if (moveTheLine) {
            typeAndSave(std::make_unique<CAMBIADETMOV>(), det.rec, CAMBIADETMOV::Number, "6");
            return;
        }
        // The buffer holds header 6, the last one added. The line needs no such read, because
        // det.rec is still the record just stored.
        cab.rec.NROMOV = 5;
        QVERIFY(cab.get("CabMov01"));
        typeAndSave(std::make_unique<CAMBIACABMOV>(), cab.rec, CAMBIACABMOV::Date, "15/04/2026");
    };
    bool dated = false;
    if (duringAPass) {
        // Its lines read, the pass has found nothing to date and goes on to mark the store.
        int found = -1;
        PassProgress progress([&](std::string_view what, int, int total) {
            if (what == "FECHANDO LINEAS" && found < 0) {
                found = total;
                typeTheWrite();
            }
            // True lets the pass go on to mark the store after the write was made in the middle of
            // it.
            return true;
        });
        QVERIFY(warehouse::dateLinesOfOlderVersions(&progress));
        QCOMPARE(found, 0);
    } else {
        QVERIFY(warehouse::dateLinesOfOlderVersions());
        // The call's own result says whether the mark could be read; the mark itself comes back in
        // the argument. Both are needed, here and at the end.
        QVERIFY(warehouse::linesOfOlderVersionsDated(dated) && dated);
        typeTheWrite();
    }
    det.set();
    QVERIFY(det.next());
    // The stored line is read again: it was dated 1 March and must now carry the header's 15
    // April.
    QCOMPARE(det.rec.FECHA, april);
    QVERIFY(warehouse::linesOfOlderVersionsDated(dated));
    QVERIFY(dated);
}

void RecordEditorsTest::aPrintedHeaderCanBeChangedBackToNotPrinted()
{
    addMovementLookups();
    File<CabMov> cab;
    QVERIFY(cab.open());
    cab.rec.NROMOV = 3;
    cab.rec.ALMCOD = 1;
    cab.rec.TRACOD = 2;
    cab.rec.CONCOD = 7;
    cab.rec.DOCCOD = "FA";
    cab.rec.MONCOD = "MN";
    cab.rec.TIPMOV = "INGRESO";
    // Printed and annulled are both set. Only the printed mark is typed over, so the annulled mark
    // shows whether the form keeps its hands off the rest.
    cab.rec.IMPRESO = "SI";
    cab.rec.FLGANU = "SI";
    QVERIFY(cab.add());
    typeNotPrinted(cab.rec);
    QVERIFY(cab.get("CabMov01"));
    QCOMPARE(cab.rec.IMPRESO.str(), std::string("NO"));
    QCOMPARE(cab.rec.FLGANU.str(), std::string("SI"));
}

// ---------------------------------------------------------------------------------------------------
// Current accounts

void RecordEditorsTest::thePaidMarkTurnsOnAndOff_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("becomes");
    QTest::addColumn<bool>("dated");
    // Blank and NO count as unpaid and turn to SI with a date. Everything else counts as paid,
    // even an unknown X, and turns to NO without one.
    QTest::newRow("blank") << ""
                           << "SI" << true;
    QTest::newRow("no") << "NO"
                        << "SI" << true;
    QTest::newRow("yes") << "SI"
                         << "NO" << false;
    QTest::newRow("anything else") << "X"
                                   << "NO" << false;
}

void RecordEditorsTest::thePaidMarkTurnsOnAndOff()
{
    QFETCH(QString, mark);
    QFETCH(QString, becomes);
    QFETCH(bool, dated);
    CCtaCte header;
    header.PAGADO = mark.toStdString();
    // An old payment date is already there, so both outcomes must overwrite it: 80000 when the
    // mark turns on, 0 when it turns off.
    header.FECHAPAGO = 12345;
    togglePaid(header, 80000);
    QCOMPARE(QString::fromStdString(header.PAGADO.str()).trimmed(), becomes);
    QCOMPARE(header.FECHAPAGO, dated ? 80000 : 0);
}

void RecordEditorsTest::thePaidButtonMarksTheHighlightedHeaderAndLivesOnTheDateTab()
{
    File<CCtaCte> ccc;
    QVERIFY(ccc.open());
    ccc.rec.NROMOV = 1;
    ccc.rec.FECHA = 80000;
    QVERIFY(ccc.add());
    auto* browse = startBrowse<CONSULTACTACTE>();
    QVERIFY(browse);
    // Each press works on the stored header of the highlighted row: the first marks it paid as of
    // today, the second takes back both the mark and the date.
    QVERIFY(browse->press(CONSULTACTACTE::Paid));
    ccc.rec.NROMOV = 1;
    QVERIFY(ccc.get("KeyNroMov"));
    QCOMPARE(ccc.rec.PAGADO.str(), std::string("SI"));
    QCOMPARE(ccc.rec.FECHAPAGO, today());
    QVERIFY(browse->press(CONSULTACTACTE::Paid));
    QVERIFY(ccc.get("KeyNroMov"));
    QCOMPARE(ccc.rec.PAGADO.str(), std::string("NO"));
    QCOMPARE(ccc.rec.FECHAPAGO, 0);

    auto* tabs = browse->control<QTabWidget>(CONSULTACTACTE::Sheet);
    QVERIFY(tabs);
    // On another tab the button must disappear, which shows that it sits on the first page and not
    // on the window itself.
    tabs->setCurrentIndex(1);
    QVERIFY(!browse->control(CONSULTACTACTE::Paid)->isVisible());
}

void RecordEditorsTest::aPaymentAddedHereLeavesTheHeaderBalanceAlone()
{
    {
        File<Document> doc;
        File<Moneda> mon;
        QVERIFY(doc.open() && mon.open());
        doc.rec.DOCCOD = "RC";
        doc.rec.SERIE = 4; // any series: the lookup goes by the code alone
        QVERIFY(doc.add());
        mon.rec.MONCOD = "MN";
        QVERIFY(mon.add());
    }
    // The first header of an empty file is number 1.
    auto* browse = startBrowse<CONSULTACTACTE>();
    QVERIFY(browse);
    workNextForm([](Procedure& form) {
        QCOMPARE(form.windowTitle(), QString("Record Will Be Added"));
        QCOMPARE(form.control<QLineEdit>(6)->text().toInt(), 1);
        auto* contact = form.control<QLineEdit>(8);
        contact->setText("99"); // no such contact: refused
        // Setting the text from code does not emit this signal, so it is sent by hand to run the
        // check made on leaving the entry.
        emit contact->editingFinished();
        form.press(static_cast<UpdateForm&>(form).okButton());
        // The OK was refused, so workNextForm() abandons the form, and the count of records below
        // looks at what that cancel left behind.
        QVERIFY(!form.hasReturned());
    });
    QVERIFY(browse->press(CONSULTACTACTE::AddHeader));
    QCOMPARE(warnings_->ids(), (std::vector<int> { 11, 11 })); // leaving the entry, then OK
    File<CCtaCte> ccc;
    QVERIFY(ccc.open());
    QCOMPARE(ccc.records(), std::int64_t { 0 }); // the numbered header went with the cancel

    ccc.rec.NROMOV = 1;
    ccc.rec.DEUDA = 100;
    ccc.rec.SALDO = 100;
    QVERIFY(ccc.add());
    // The header was stored behind the list's back, so the list is closed and opened again to have
    // it highlighted for the payment.
    browse->procedureReturn();
    browse = startBrowse<CONSULTACTACTE>();
    QVERIFY(browse);
    QString primed;
    workNextForm([&](Procedure& form) {
        primed = form.control<QLineEdit>(CAMBIADCTACTE::Number)->text();
        type(&form, CAMBIADCTACTE::DocumentCode, "RC");
        type(&form, CAMBIADCTACTE::Currency, "MN");
        type(&form, CAMBIADCTACTE::Payment, "60");
        form.press(static_cast<UpdateForm&>(form).okButton());
    });
    QVERIFY(browse->press(CONSULTACTACTE::AddPayment));
    QCOMPARE(primed.toInt(), 1);
    File<DCtaCte> dcc;
    QVERIFY(dcc.open());
    QCOMPARE(dcc.records(), std::int64_t { 1 });
    ccc.rec.NROMOV = 1;
    QVERIFY(ccc.get("KeyNroMov"));
    // A payment of 60 against a debt of 100 could have given 60 paid and a balance of 40; the
    // header keeps 0 and 100.
    QCOMPARE(ccc.rec.PAGOS, 0.0);
    QCOMPARE(ccc.rec.SALDO, 100.0);
}

void RecordEditorsTest::theAccountButtonsFollowTheirRights()
{
    File<CCtaCte> ccc;
    QVERIFY(ccc.open());
    ccc.rec.NROMOV = 1;
    QVERIFY(ccc.add());
    rights_->masks["ConsultaCtaCte"] = 1 | 4 | 16; // open, change headers, add payments
    auto* browse = startBrowse<CONSULTACTACTE>();
    QVERIFY(browse);
    QVERIFY(!browse->control(CONSULTACTACTE::AddHeader)->isEnabled());
    QVERIFY(browse->control(CONSULTACTACTE::ChangeHeader)->isEnabled());
    QVERIFY(!browse->control(CONSULTACTACTE::DeleteHeader)->isEnabled());
    QVERIFY(browse->control(CONSULTACTACTE::AddPayment)->isEnabled());
    QVERIFY(!browse->control(CONSULTACTACTE::DeletePayment)->isEnabled());
    // Pressing a button without its right does nothing: the press reports failure and no procedure
    // is called.
    QVERIFY(!browse->press(CONSULTACTACTE::DeleteHeader));
    QVERIFY(called_.empty());
    QVERIFY(browse->press(CONSULTACTACTE::Paid)); // no right of its own
}

} // namespace vlm::test

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included below, after the definition.
VELMOR_QT_TEST_MAIN(tst_record_editors, vlm::test::RecordEditorsTest)
#include "record_editors_test.moc"
