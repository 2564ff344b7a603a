// The configuration list and its form, and the reload of the configuration when the list ends.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QTest>
// clang-format on

#include "dictionary/all_files.h"
#include "dictionary/configuration.h"
#include "dictionary/engine/file.h"
#include "dictionary/file_names.h"
#include "dictionary/globals.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/config.h"
#include "shell/app/tools/register_tools.h"
#include "shell/app/windows/browse_config.h"
#include "shell/app/windows/update_config.h"
#include "shell/support/form/form_history.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/support_test_kit.h"

#include <functional>
#include <memory>

namespace vlm::test {

class ConfigWindowsTest : public QObject {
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
    BROWSECONFIG* startList();
    // The form the list calls is worked by `work` and then, if still open, its OK is pressed.
    void workForm(std::function<void(UPDATECONFIG&)> work);
    static void type(Procedure* form, int number, const QString& text);
    static void storeConfiguration(Real igv, const char* folder);
    static Config storedConfiguration();

    std::unique_ptr<InstallFolder> folder_;
    std::unique_ptr<FakeRights> rights_;
    std::unique_ptr<WarningRecorder> warnings_;
    std::unique_ptr<EndRecorder> end_;
    std::unique_ptr<QMainWindow> frame_;
};

void ConfigWindowsTest::initTestCase()
{
    registerShellTools(ProcedureRegistry::instance());
}

void ConfigWindowsTest::init()
{
    folder_ = std::make_unique<InstallFolder>();
    rights_ = std::make_unique<FakeRights>();
    rights_->masks["BrowseConfig"] = 63;
    rights_->masks["UpdateConfig"] = 15;
    warnings_ = std::make_unique<WarningRecorder>();
    end_ = std::make_unique<EndRecorder>();
    FormHistory::forgetAll();
    frame_ = std::make_unique<QMainWindow>();
    frame_->setCentralWidget(new QMdiArea);
    frame_->resize(1000, 800);
    frame_->show();
    QApplication::setActiveWindow(frame_.get());
    storeConfiguration(18, "");
    QVERIFY(CARGA_CONFIGURACION());
}

void ConfigWindowsTest::cleanup()
{
    interceptCalls({});
    driveModalCalls({});
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    end_.reset();
    warnings_.reset();
    rights_.reset();
    for (const FileDecl* decl : allFiles())
        if (decl->nameVariable)
            *decl->nameVariable = "";
    CARGA_CONFIGURACION(); // the globals go back to blank with the folder gone
    folder_.reset();
}

BROWSECONFIG* ConfigWindowsTest::startList()
{
    auto owned = std::make_unique<BROWSECONFIG>();
    BROWSECONFIG* list = owned.get();
    return startProcedure(std::move(owned), frame_.get()) ? list : nullptr;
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

void ConfigWindowsTest::type(Procedure* form, int number, const QString& text)
{
    auto* edit = form->control<QLineEdit>(number);
    QVERIFY(edit);
    edit->setText(text);
    emit edit->editingFinished();
}

void ConfigWindowsTest::storeConfiguration(Real igv, const char* folder)
{
    File<Config> cfg;
    QVERIFY(cfg.open());
    cfg.rec.CFGRUC = "20123456789";
    cfg.rec.CFGCIA = "COMERCIAL ANDINA SAC";
    cfg.rec.CFGRUTA = folder;
    cfg.rec.CFGIGV = igv;
    QVERIFY(cfg.add());
}

Config ConfigWindowsTest::storedConfiguration()
{
    File<Config> cfg;
    if (!cfg.open())
        return {};
    cfg.set();
    return cfg.next() ? cfg.rec : Config {};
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
    const QAbstractItemModel* model = list->browseList(0).table()->model();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->index(0, 0).data().toString().trimmed(), QString("20123456789"));
    QCOMPARE(model->index(0, 1).data().toString().trimmed(), QString("COMERCIAL ANDINA SAC"));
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
