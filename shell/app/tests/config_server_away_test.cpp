// The configuration list while the server is away, or its record gone: whether it cannot open or cannot
// read the configuration again as it closes, the station keeps the configuration it read before, and
// what the clerk saves once the server is back goes to the firm's data folder.

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QApplication>
#include <QLineEdit>
#include <QTest>
// clang-format on

#include "dictionary/configuration.h"
#include "dictionary/engine/file.h"
#include "dictionary/file_names.h"
#include "dictionary/globals.h"
#include "dictionary/records/config.h"
#include "dictionary/records/moneda.h"
#include "masters/procedures.h"
#include "masters/windows/update_moneda.h"
#include "shell/app/tools/register_tools.h"
#include "shell/app/windows/browse_config.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/server_away_bench.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vlm::test {

class ConfigServerAwayTest : public QObject, public ServerAwayBench {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerShellTools(ProcedureRegistry::instance());
        masters::registerProcedures(ProcedureRegistry::instance());
    }
    void init();
    void cleanup() { closeServerAwayBench(); }

    void theConfigurationReadBeforeStaysAndARecordGoesToTheFirmsData_data();
    void theConfigurationReadBeforeStaysAndARecordGoesToTheFirmsData();

private:
    enum class Failure { OpenedAway, ClosedAway, RecordTakenAway };

    // Another station deletes the configuration record.
    static void takeTheRecordAway()
    {
        File<Config> cfg;
        QVERIFY(cfg.open());
        cfg.set();
        QVERIFY(cfg.next());
        QVERIFY(cfg.remove());
    }
    // The currencies kept under a file name, or none when the file is not there.
    static std::vector<std::string> currenciesIn(const std::string& fileName)
    {
        std::vector<std::string> codes;
        Gd_File_Red_Moneda = fileName;
        File<Moneda> currencies;
        if (!currencies.open(OpenMode::Shared, false))
            return codes;
        currencies.set();
        while (currencies.next())
            codes.push_back(currencies.rec.MONCOD.str());
        return codes;
    }

    static constexpr const char* FirmFolder = ".\\DATOS\\";
    static constexpr const char* Company = "COMERCIAL ANDINA SAC";
};

// A firm whose shared files are in its data folder, with one currency there.
void ConfigServerAwayTest::init()
{
    openServerAwayBench();
    rights_->masks["BrowseConfig"] = 63;
    rights_->masks["UpdateConfig"] = 15;
    rights_->masks["UpdateMoneda"] = 0x7F;
    std::filesystem::create_directories(folder_->path() / "DATOS");
    addRecord<Config>([](Config& cfg) {
        cfg.CFGRUC = "20123456789";
        cfg.CFGCIA = Company;
        cfg.CFGRUTA = FirmFolder;
        cfg.CFGIGV = 18;
        cfg.CFGSERBV = 1;
        cfg.ALMCOD = 3;
    });
    QVERIFY(CARGA_CONFIGURACION());
    addRecord<Moneda>([](Moneda& m) {
        m.MONCOD = "S/";
        m.MONNOM = "NUEVOS SOLES";
    });
}

void ConfigServerAwayTest::theConfigurationReadBeforeStaysAndARecordGoesToTheFirmsData_data()
{
    QTest::addColumn<int>("failure");
    QTest::newRow("the list opened with the server away") << int(Failure::OpenedAway);
    QTest::newRow("the list closed with the server away") << int(Failure::ClosedAway);
    QTest::newRow("the record taken away while the list is open") << int(Failure::RecordTakenAway);
}

// One box tells what happened, naming the server where it is the server's; the configuration is the one
// read before, and a currency added afterwards goes beside the firm's others, and nowhere else.
void ConfigServerAwayTest::theConfigurationReadBeforeStaysAndARecordGoesToTheFirmsData()
{
    QFETCH(int, failure);
    const auto how = static_cast<Failure>(failure);
    if (how != Failure::RecordTakenAway && database_.empty())
        QSKIP("a server store's case");
    const std::string firmCurrencies = Gd_File_Red_Moneda.str();
    QCOMPARE(firmCurrencies, std::string(".\\DATOS\\Moneda.tps"));

    BROWSECONFIG* list = how == Failure::OpenedAway ? nullptr : startBrowse<BROWSECONFIG>();
    QVERIFY(how == Failure::OpenedAway || list);
    if (how == Failure::RecordTakenAway)
        takeTheRecordAway();
    else
        serverAway();
    forgetWhatWasTold();
    if (list) {
        list->press(BROWSECONFIG::Close);
        QVERIFY(list->hasReturned());
    } else {
        QVERIFY(!startBrowse<BROWSECONFIG>());
    }
    const std::vector<std::string> texts = told();
    QCOMPARE(texts.size(), std::size_t { 1 });
    const std::string named = how == Failure::RecordTakenAway ? "CONFIG" : database_;
    QVERIFY2(texts[0].find(named) != std::string::npos, texts[0].c_str());
    QVERIFY2(end_->ends.empty(), end_->ends.empty() ? "" : end_->ends.front().c_str());

    if (!database_.empty())
        serverBack();
    QCOMPARE(Gd_CFG_Empresa.str(), std::string(Company));
    QCOMPARE(Gd_CFG_Ruta.str(), std::string(FirmFolder));
    QCOMPARE(Gd_CFG_IGV, 18.0);
    QCOMPARE(Gd_CFG_SerBV, 1);
    QCOMPARE(Gd_CFG_Almacen, 3);
    QCOMPARE(Gd_File_Red_Moneda.str(), firmCurrencies);

    auto* form = open<masters::UPDATEMONEDA>(Request::Insert);
    QVERIFY(form->hostWindow());
    type(form, masters::UPDATEMONEDA::Code, "ZZ");
    type(form, masters::UPDATEMONEDA::Name, "ZÁNGANO DE ÑUÑOA");
    form->press(form->okButton());
    QVERIFY(form->hasReturned());
    QCOMPARE(currenciesIn(firmCurrencies), (std::vector<std::string> { "S/", "ZZ" }));
    QVERIFY(currenciesIn("Moneda.tps").empty());
}

} // namespace vlm::test

VELMOR_QT_TEST_MAIN(tst_config_server_away, vlm::test::ConfigServerAwayTest)
#include "config_server_away_test.moc"
