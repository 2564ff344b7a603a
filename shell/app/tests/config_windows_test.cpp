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
#include "shell/support/tests/support_test_kit.h"
#include "shell/support/tests/window_test_bench.h"

#include <functional>
#include <memory>

namespace vlm::test {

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

private:
    BROWSECONFIG* startList() { return startBrowse<BROWSECONFIG>(); }
    // The form the list calls is worked by `work` and then, if still open, its OK is pressed.
    void workForm(std::function<void(UPDATECONFIG&)> work);
    static void storeConfiguration(Real igv, const char* folder);
    static Config storedConfiguration();
};

void ConfigWindowsTest::initTestCase()
{
    registerShellTools(ProcedureRegistry::instance());
}

void ConfigWindowsTest::init()
{
    openBench();
    rights_->masks["BrowseConfig"] = 63;
    rights_->masks["UpdateConfig"] = 15;
    storeConfiguration(18, "");
    QVERIFY(CARGA_CONFIGURACION());
}

void ConfigWindowsTest::cleanup()
{
    closeBench();
}

void ConfigWindowsTest::workForm(std::function<void(UPDATECONFIG&)> work)
{
    driveModalCalls([work](Procedure& procedure) {
        auto* form = dynamic_cast<UPDATECONFIG*>(&procedure);
        if (!form)
            return;
        work(*form);
        if (!form->hasReturned())
            form->press(form->okButton());
    });
}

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
    Gd_File_Red_CabMov = "CabMov.tps";
    File<CabMov> cab;
    QVERIFY(cab.open());
    cab.rec.NROMOV = 1;
    QVERIFY(cab.get("CabMov01"));
    QCOMPARE(cab.rec.PIGV, 18.0);
}

void ConfigWindowsTest::aNewDataFolderHoldsForFilesOpenedAfterTheListCloses()
{
    std::filesystem::create_directories(folder_->path() / "EMPRESA2");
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
        QApplication::setActiveWindow(form.hostWindow());
        type(&form, UPDATECONFIG::Igv, "19");
        type(&form, UPDATECONFIG::Folder, "F:\\NO_EXISTE");
        focusOnFolder = QApplication::focusWidget() == form.control(UPDATECONFIG::Folder);
        form.press(form.okButton());
        stayedOpen = !form.hasReturned();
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
    driveModalCalls([&](Procedure&) { formOpened = true; });
    BROWSECONFIG* list = startList();
    QVERIFY(list);
    list->press(BROWSECONFIG::Insert);
    list->press(BROWSECONFIG::Delete);
    QVERIFY(!formOpened);
    QCOMPARE(warnings_->ids(), (std::vector<int> { 19, 21 }));
    QCOMPARE(list->browseList(0).table()->model()->rowCount(), 1);
    list->press(BROWSECONFIG::Close);
    File<Config> cfg;
    QVERIFY(cfg.open());
    QCOMPARE(cfg.records(), std::int64_t { 1 });
}

void ConfigWindowsTest::closingNeedsItsRightAndAnyEndReloads()
{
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
        cfg.rec.CFGIGV = 16;
        QVERIFY(cfg.put());
    }
    list->hostWindow()->close(); // the close box
    QVERIFY(list->hasReturned());
    QCOMPARE(Gd_CFG_IGV, 16.0);
}

} // namespace vlm::test

QTEST_MAIN(vlm::test::ConfigWindowsTest)
#include "config_windows_test.moc"
