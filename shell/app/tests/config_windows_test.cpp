// The configuration list and its form, and the reload of the configuration when the list ends.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/configuration.h"
#include "dictionary/engine/file.h"
#include "dictionary/file_names.h"
#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/config.h"
#include "shell/app/tools/register_tools.h"
#include "shell/app/windows/browse_config.h"
#include "shell/app/windows/update_config.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"
#include "warehouse/documents/balance_recompute.h"
#include "warehouse/documents/stock_rebuild.h"
#include "warehouse/documents/tests/support/stock_test_store.h"

#include <functional>
#include <memory>

namespace vlm::test {

// Each test starts with one stored configuration record, already loaded into the Gd_ globals. The
// form opens as a modal call from the list's Change button, so a test hands over the form's work
// before it presses Change. What the form stores reaches the globals only when the list ends,
// which is why the tests check the stored record and the globals separately.
class ConfigWindowsTest : public QObject, public WindowTestBench {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theListShowsTheConfigurationRecord();
    void aChangedIgvReachesHeadersMadeAfterTheListClosesNotStoredOnes();
    void aNewDataFolderHoldsForFilesOpenedAfterTheListCloses();
    void aDataFolderThatDoesNotExistIsRefusedAndNothingIsWritten();
    void addingAndDeletingTheConfigurationAreRefused();
    void closingNeedsItsRightAndAnyEndReloads();
    void aChangedPurchaseTransactionReplaysEveryBalance();
    void aTransactionChangeWhileAnotherStationHoldsTheBalancesIsRefused();

private:
    BROWSECONFIG* startList() { return startBrowse<BROWSECONFIG>(); }
    // The form the list calls is worked by `work` and then, if still open, its OK is pressed.
    void workForm(std::function<void(UPDATECONFIG&)> work);
    static void storeConfiguration(Real igv, const char* folder);
    static Config storedConfiguration();
    // The test transactions in the configuration and in force, and two purchases and an issue posted
    // into a costing warehouse by them.
    void postUnderTheTestTransactions();
    // The list's form with the purchase transaction changed to `code`, OK pressed; whether it stayed open.
    bool changePurchaseTransaction(const char* code);

    static constexpr Long Article = 8;
};

void ConfigWindowsTest::initTestCase()
{
    registerShellTools(ProcedureRegistry::instance());
}

void ConfigWindowsTest::init()
{
    openBench();
    // 63 sets the six lowest bits, 16 among them, which the list's Close button needs.
    rights_->masks["BrowseConfig"] = 63;
    rights_->masks["UpdateConfig"] = 15;
    storeConfiguration(18, "");
    // Loads the record just stored, so the globals start equal to it: 18 percent and an empty
    // folder.
    QVERIFY(CARGA_CONFIGURACION());
}

void ConfigWindowsTest::cleanup()
{
    closeBench();
}

// Nothing runs here: the handler waits for the next modal call, usually the one made by Change. It
// keeps its own copy of `work`, but the variables `work` captures by reference must live until
// that call has ended. Modal procedures other than the form are left alone.
void ConfigWindowsTest::workForm(std::function<void(UPDATECONFIG&)> work)
{
    driveModalCalls([work](Procedure& procedure) {
        auto* form = dynamic_cast<UPDATECONFIG*>(&procedure);
        if (!form)
            return;
        work(*form);
        // `work` may have ended the form itself, with Cancel for instance, and then OK must not be
        // pressed.
        if (!form->hasReturned())
            form->press(form->okButton());
    });
}

// Adds a record rather than replacing one, so a second call in a test would leave two
// configurations.
void ConfigWindowsTest::storeConfiguration(Real igv, const char* folder)
{
    addRecord<Config>([&](Config& cfg) {
        cfg.CFGRUC = "20123456789";
        cfg.CFGCIA = "COMERCIAL ANDINA SAC";
        cfg.CFGRUTA = folder;
        cfg.CFGIGV = igv;
    });
}

Config ConfigWindowsTest::storedConfiguration()
{
    const std::vector<Config> rows = all<Config>();
    // With no record the answer is a blank Config, so a comparison fails normally instead of
    // reading the front of an empty vector.
    return rows.empty() ? Config {} : rows.front();
}

// A new movement header takes its IGV percent from the configuration in force when it is made.
static CabMov headerMadeNow(Long movement)
{
    CabMov header;
    header.NROMOV = movement;
    header.PIGV = Gd_CFG_IGV;
    return header;
}

// ---------------------------------------------------------------------------------------------------

void ConfigWindowsTest::theListShowsTheConfigurationRecord()
{
    BROWSECONFIG* list = startList();
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QString("CONFIGURACION DEL SISTEMA"));
    QCOMPARE(list->browseList(0).table()->model()->rowCount(), 1);
    QCOMPARE(row(*list, 0).mid(0, 2), (QStringList { "20123456789", "COMERCIAL ANDINA SAC" }));
    list->press(BROWSECONFIG::Close);
}

void ConfigWindowsTest::aChangedIgvReachesHeadersMadeAfterTheListClosesNotStoredOnes()
{
    Gd_File_Red_CabMov = "CabMov.tps";
    {
        // The scope lets go of the file before the list and its form are worked.
        File<CabMov> cab;
        QVERIFY(cab.open());
        cab.rec = headerMadeNow(1);
        QVERIFY(cab.add());
    }
    QString title;
    workForm([&](UPDATECONFIG& form) {
        title = form.hostWindow()->windowTitle();
        type(&form, UPDATECONFIG::Igv, "19");
    });
    BROWSECONFIG* list = startList();
    QVERIFY(list);
    list->press(BROWSECONFIG::Change);
    QCOMPARE(title, QString("Cambiando registro a Configuracion del S"));
    QCOMPARE(storedConfiguration().CFGIGV, 19.0);
    QCOMPARE(Gd_CFG_IGV, 18.0); // the list is still open

    list->press(BROWSECONFIG::Close);
    QCOMPARE(Gd_CFG_IGV, 19.0);
    QCOMPARE(headerMadeNow(2).PIGV, 19.0);
    // Named again because closing the list reloads the configuration, and that reload sets shared
    // file names; header 1 must be sought where it was written.
    Gd_File_Red_CabMov = "CabMov.tps";
    File<CabMov> cab;
    QVERIFY(cab.open());
    // The key field is filled first, because get looks up the record by the key's current value.
    cab.rec.NROMOV = 1;
    QVERIFY(cab.get("CabMov01"));
    QCOMPARE(cab.rec.PIGV, 18.0);
}

void ConfigWindowsTest::aNewDataFolderHoldsForFilesOpenedAfterTheListCloses()
{
    // The folder has to exist beforehand, as the form refuses one that does not.
    std::filesystem::create_directories(folder_->path() / "EMPRESA2");
    // Typed without a closing backslash; the file name expected after the reload has it,
    // ".\EMPRESA2\Document.tps".
    workForm([&](UPDATECONFIG& form) { type(&form, UPDATECONFIG::Folder, ".\\EMPRESA2"); });
    BROWSECONFIG* list = startList();
    QVERIFY(list);
    QCOMPARE(Gd_File_Red_Document.str(), std::string("Document.tps"));
    list->press(BROWSECONFIG::Change);
    list->press(BROWSECONFIG::Close);
    QVERIFY(warnings_->shown.empty());
    QCOMPARE(Gd_File_Red_Document.str(), std::string(".\\EMPRESA2\\Document.tps"));
}

void ConfigWindowsTest::aDataFolderThatDoesNotExistIsRefusedAndNothingIsWritten()
{
    bool stayedOpen = false;
    bool focusOnFolder = false;
    workForm([&](UPDATECONFIG& form) {
        // focusWidget answers for the active window, so the form must be active for the focus
        // check to mean anything.
        QApplication::setActiveWindow(form.hostWindow());
        // A valid change typed along with the bad folder: the stored IGV must still be 18
        // afterwards, which shows that the record is refused whole.
        type(&form, UPDATECONFIG::Igv, "19");
        type(&form, UPDATECONFIG::Folder, "F:\\NO_EXISTE");
        // Read before OK is pressed, so it shows that leaving the entry with a bad folder already
        // brings the focus back to it.
        focusOnFolder = QApplication::focusWidget() == form.control(UPDATECONFIG::Folder);
        form.press(form.okButton());
        stayedOpen = !form.hasReturned();
        // Without Cancel the form would still be open when `work` returns, and workForm would
        // press OK again, adding a third warning.
        form.press(form.cancelButton());
    });
    BROWSECONFIG* list = startList();
    QVERIFY(list);
    list->press(BROWSECONFIG::Change);
    QVERIFY(stayedOpen);
    QVERIFY(focusOnFolder);
    QCOMPARE(warnings_->shown.size(), std::size_t { 2 }); // on leaving the entry and again on OK
    QCOMPARE(warnings_->shown[0].id, 0);
    QVERIFY(warnings_->shown[0].text.find("F:\\NO_EXISTE") != std::string::npos);
    QCOMPARE(storedConfiguration().CFGRUTA.str(), std::string());
    QCOMPARE(storedConfiguration().CFGIGV, 18.0);
    list->press(BROWSECONFIG::Close);
    QCOMPARE(Gd_File_Red_Document.str(), std::string("Document.tps"));
}

void ConfigWindowsTest::addingAndDeletingTheConfigurationAreRefused()
{
    bool formOpened = false;
    // Any modal call raises the flag, so its staying false shows that the list refuses both
    // buttons before calling a form.
    driveModalCalls([&](Procedure&) { formOpened = true; });
    BROWSECONFIG* list = startList();
    QVERIFY(list);
    list->press(BROWSECONFIG::Insert);
    list->press(BROWSECONFIG::Delete);
    QVERIFY(!formOpened);
    // In the order pressed: 19 answers Insert and 21 answers Delete.
    QCOMPARE(warnings_->ids(), (std::vector<int> { 19, 21 }));
    QCOMPARE(list->browseList(0).table()->model()->rowCount(), 1);
    list->press(BROWSECONFIG::Close);
    File<Config> cfg;
    QVERIFY(cfg.open());
    QCOMPARE(cfg.records(), std::int64_t { 1 });
}

void ConfigWindowsTest::closingNeedsItsRightAndAnyEndReloads()
{
    // Takes only bit 16 out of the mask, leaving 47, so that the refusal below can come from
    // nothing but the missing Close right.
    rights_->masks["BrowseConfig"] = 63 & ~16;
    BROWSECONFIG* list = startList();
    QVERIFY(list);
    QVERIFY(!list->press(BROWSECONFIG::Close));
    QVERIFY(!list->hasReturned());

    {
        File<Config> cfg; // another station changes the configuration meanwhile
        QVERIFY(cfg.open());
        cfg.set();
        QVERIFY(cfg.next());
        // 16 differs from the 18 loaded by init(), so finding it in the global proves that the
        // record was read again.
        cfg.rec.CFGIGV = 16;
        QVERIFY(cfg.put());
    }
    // This ends the list without its Close button, and the reload must happen on this way out too.
    list->hostWindow()->close(); // the close box
    QVERIFY(list->hasReturned());
    QCOMPARE(Gd_CFG_IGV, 16.0);
}

// The order matters: the transaction codes are stored and loaded before the documents are posted,
// so that the purchases are posted as the configured purchase transaction and get a cost.
void ConfigWindowsTest::postUnderTheTestTransactions()
{
    File<Config> cfg;
    QVERIFY(cfg.open());
    cfg.set();
    QVERIFY(cfg.next());
    cfg.rec.TRAVEN = codes::Venta;
    cfg.rec.TRACOM = codes::Compra;
    cfg.rec.TRAINV = codes::Inventario;
    QVERIFY(cfg.put());
    cfg.close();
    QVERIFY(CARGA_CONFIGURACION());
    addRecord<Almacen>([](Almacen& a) {
        a.ALMCOD = warehouses::Costing;
        // Marks the warehouse as one that keeps costs; the tests compare its balance's cost and
        // value.
        a.ALMNOM = "ALMACEN PRINCIPAL";
        a.ALMCOSTEA = "SI";
    });
    postPurchasesAndAnIssue(warehouses::Costing, Article, 1, toStdDate(2024, 3, 1));
}

// False also when the list could not open, so a caller expecting acceptance must check the stored
// code as well.
bool ConfigWindowsTest::changePurchaseTransaction(const char* code)
{
    bool stayedOpen = false;
    workForm([&](UPDATECONFIG& form) {
        type(&form, UPDATECONFIG::PurchaseTransaction, code);
        form.press(form.okButton());
        // A form still open after OK has refused the change.
        stayedOpen = !form.hasReturned();
        // Cancelled here, or workForm would press OK a second time on the refused form.
        if (stayedOpen)
            form.press(form.cancelButton());
    });
    BROWSECONFIG* list = startList();
    if (!list)
        return false;
    list->press(BROWSECONFIG::Change);
    // Ends the list so that an accepted code is also loaded into Gd_CFG_Compra.
    list->press(BROWSECONFIG::Close);
    return stayedOpen;
}

// The purchase transaction decides which stock-ins are costed: once it names another transaction, the
// two purchases of the old one cost nothing, and the balance says so at once.
void ConfigWindowsTest::aChangedPurchaseTransactionReplaysEveryBalance()
{
    postUnderTheTestTransactions();
    QVERIFY(!changePurchaseTransaction("9"));
    QCOMPARE(storedConfiguration().TRACOM, 9);
    QCOMPARE(Gd_CFG_Compra, 9);
    warehouse::StockFiles files;
    QVERIFY(files.open());
    const KrdexRes b = balanceOf(files, warehouses::Costing, Article);
    // The units stay at 16, since the movements themselves remain; only the average cost and the
    // total value fall to zero.
    QCOMPARE(b.SALACT, 16.0);
    QCOMPARE(b.COSPRO, 0.0);
    QCOMPARE(b.TOTVAL, 0.0);
    files.close();
    // A full rebuild under the new code acts as the check: it finds no balance to write, so the
    // change had already left them all as a rebuild would.
    const warehouse::RebuildOutcome after = warehouse::rebuildBalances(today());
    QVERIFY2(after.done(), after.failure.c_str());
    QCOMPARE(after.balancesWritten, 0);
}

void ConfigWindowsTest::aTransactionChangeWhileAnotherStationHoldsTheBalancesIsRefused()
{
    postUnderTheTestTransactions();
    File<KrdexRes> rebuilding;
    // Stands for the other station: while this exclusive hold lasts, the form cannot replay the
    // balances and must keep the old code.
    QVERIFY(rebuilding.open(OpenMode::Exclusive));
    QVERIFY(changePurchaseTransaction("9"));
    QVERIFY(warned(0, warehouse::BalancesHeldElsewhere));
    // Released before the balances are opened again below to be read.
    rebuilding.close();
    QCOMPARE(storedConfiguration().TRACOM, codes::Compra);
    warehouse::StockFiles files;
    QVERIFY(files.open());
    // The value from before the attempt, 96 for the article, is untouched, as is the stored code:
    // neither changes without the other.
    QCOMPARE(balanceOf(files, warehouses::Costing, Article).TOTVAL, 96.0);
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_config_windows, vlm::test::ConfigWindowsTest)
#include "config_windows_test.moc"
