#include <QProcess>

#include "dictionary/all_files.h"
#include "dictionary/configuration.h"
#include "dictionary/engine/dynamic_record.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/sqlite_connection.h"
#include "dictionary/engine/store_copy.h"
#include "dictionary/engine/transaction.h"
#include "dictionary/firm_copy.h"
#include "dictionary/globals.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/config.h"
#include "dictionary/records/copia_incompleta.h"
#include "dictionary/std_date.h"
#include "shell/access/access_library.h"
#include "shell/access/access_store.h"
#include "shell/access/tests/temporary_installation.h"
#include "shell/access/tests/window_test_support.h"
#include "shell/access/user_administration.h"
#include "shell/access/windows/sign_on_dialog.h"
#include "shell/app/command_line.h"
#include "shell/app/desktop_platform.h"
#include "shell/app/installation.h"
#include "shell/app/main_frame.h"
#include "shell/app/main_rights.h"
#include "shell/app/start_up.h"
#include "shell/app/tests/configured_installation.h"
#include "shell/app/tests/what_is_there.h"
#include "shell/support/tests/qt_test_program.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

// A namespace of its own: the window tests of this folder are compiled together.
namespace firm_copy_cases {

using namespace vlm;
using namespace vlm::test;

namespace {

// A test process started with these variables is a copy stopped at a step: the installation folder it
// copies in, the direction, and the step of the copy at which it kills itself.
constexpr const char* FolderVariable = "VELMOR_TEST_COPY_FOLDER";
constexpr const char* DirectionVariable = "VELMOR_TEST_COPY_TO";
constexpr const char* KillVariable = "VELMOR_TEST_COPY_KILLED_AT";

constexpr const char* ClerkPassword = "clave secreta";
// The company's name at the full width of its field, with accents and Ñ.
const std::string Company = "COMERCIAL ANDINA DE LA PEÑA Y ÁLVAREZ SOCIEDAD ANÓNIMA CERR.";
// Enough headers for the copy to be stopped inside the transaction that writes them.
constexpr Long Headers = 1200;

struct Direction {
    const char* name;
    StoreKind from;
    StoreKind to;
    const char* command;
};
const Direction ToTheServer { "servidor", StoreKind::Local, StoreKind::Server, "velmor --copiar-al-servidor" };
const Direction FromTheServer { "estacion", StoreKind::Server, StoreKind::Local, "velmor --copiar-del-servidor" };

class QuietDesktop final : public DesktopPlatform {
public:
    void setHelpFile(const std::filesystem::path&) override { }
    bool openFile(const std::filesystem::path&) override { return true; }
    bool dragFullWindows() override { return false; }
    void setDragFullWindows(bool) override { }
};

// Every file a copy of the firm writes.
std::vector<const FileDecl*> filesOfTheFirm()
{
    std::vector<const FileDecl*> files { &Config_file };
    for (const FileDecl* decl : AccessStore::firmFiles())
        files.push_back(decl);
    for (const FileDecl* decl : allFiles())
        if (decl->kind == FileKind::Indexed && decl->place == FilePlace::SharedData)
            files.push_back(decl);
    return files;
}

// A file's records on a store: their count and a digest of every value, in the order they were entered.
std::string contentsOf(const FileDecl& decl, StoreKind store)
{
    DynamicFile file(decl);
    file.useStore(store);
    if (const Status s = file.open(OpenMode::Shared, false); !s)
        return s.code == ErrorCode::FileMissing ? "0 registros" : "<" + s.message + ">";
    std::int64_t count = 0;
    std::uint64_t digest = 14695981039346656037ull;
    file.set(-1);
    while (file.next()) {
        ++count;
        for (const FieldValue& value : file.rec.values)
            for (const char c : detail::asText(value) + "|")
                digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return count == 0 ? "0 registros" : std::to_string(count) + " registros, " + std::to_string(digest);
}

std::map<std::string, std::string> firmOn(StoreKind store)
{
    std::map<std::string, std::string> firm;
    for (const FileDecl* decl : filesOfTheFirm())
        firm[std::string(decl->label)] = contentsOf(*decl, store);
    return firm;
}

// The firm as a copy carries it, without what a station's start writes there: the data taken to its
// format, and a store with no movement line marked dated (the file Estado).
std::map<std::string, std::string> firmCopiedOn(StoreKind store)
{
    std::map<std::string, std::string> firm = firmOn(store);
    firm.erase("Estado");
    return firm;
}

bool markedOn(StoreKind store)
{
    return contentsOf(CopiaIncompleta_file, store) != "0 registros";
}

std::string differences(
    const std::map<std::string, std::string>& given, const std::map<std::string, std::string>& found)
{
    std::string told;
    for (const auto& [file, contents] : given)
        if (found.at(file) != contents)
            told += file + ": " + contents + " / " + found.at(file) + "\n";
    return told;
}

// Until the server has ended the session of a killed copy, its hold on the mark stands.
void waitTillTheKilledCopyLetsGo(StoreKind store)
{
    const auto givenUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        File<CopiaIncompleta> mark;
        mark.useStore(store);
        if (mark.open(OpenMode::Exclusive, false).message.find("en uso") == std::string::npos
            || std::chrono::steady_clock::now() > givenUp)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Does something as a station of the installation folder and server (none: empty) would, and comes back.
template <class Act> void asStation(const std::filesystem::path& folder, const std::string& server, Act act)
{
    const PathSettings saved = pathSettings();
    const std::string savedServer = std::getenv("VELMOR_SERVER") ? std::getenv("VELMOR_SERVER") : "";
    pathSettings().currentFolder = folder;
    if (server.empty())
        ::unsetenv("VELMOR_SERVER");
    else
        ::setenv("VELMOR_SERVER", server.c_str(), 1);
    act();
    pathSettings() = saved;
    ::setenv("VELMOR_SERVER", savedServer.c_str(), 1);
}

// How the program's start ends: the title of the frame the clerk signed on to, or what it was told.
QString programStart()
{
    RecordingMessenger messenger;
    WindowDriver driver;
    QString outcome = QStringLiteral("<nada>");
    driver.when<SignOnDialog>([](SignOnDialog* dialog) {
        type(dialog, "login", QStringLiteral("cajera"));
        type(dialog, "password", QString::fromUtf8(ClerkPassword));
        pressOk(dialog);
    });
    driver.when<MainFrame>([&](MainFrame* frame) {
        outcome = frame->windowTitle();
        frame->close();
    });
    QuietDesktop desktop;
    StartUp startUp(desktop);
    startUp.run();
    if (startUp.end() != RunEnd::FrameClosed)
        outcome = messenger.said.empty() ? QStringLiteral("<sin mensaje>") : messenger.said.front().text;
    return outcome;
}

} // namespace

class FirmCopyTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TemporaryInstallation> installation;
    std::string server;
    std::filesystem::path station;

    // The firm as it worked on one station: its configuration, a supervisor and a clerk allowed into
    // the program, its first cash box, articles and headers of sales.
    void firmOnOneStation()
    {
        ::unsetenv("VELMOR_SERVER");
        QVERIFY(prepareConfiguredInstallation([](Config& cfg) { cfg.CFGCIA = Company; }).isOk());
        QVERIFY(CARGA_CONFIGURACION().isOk());
        QVERIFY(ds_CreSec().isOk());
        const Long boss
            = accessControl().createFirstSupervisor("jefe", "Juan Pérez", "clave del jefe", "clave del jefe").handle;
        UserAdministration admin(accessControl(), boss);
        QVERIFY(admin.addUser("cajera", "María Ñahui", 5, ClerkPassword, ClerkPassword).ok);
        ds_SetAccess(boss, MainRightName, MainRightList);
        QVERIFY(admin.setGrant("cajera", "Main", 1 | 32).ok);
        accessControl().logout(boss);
        addArticlesAndHeaders();
        ::setenv("VELMOR_SERVER", server.c_str(), 1);
    }

    void addArticlesAndHeaders()
    {
        File<Articulo> articles;
        QVERIFY(articles.open().isOk());
        for (const char* name : { "AZÚCAR RUBIA", "PIÑA GOLDEN", "ACEITE VEGETAL" }) {
            articles.clear();
            articles.rec.ARTNOM = name;
            articles.rec.ARTCOD = static_cast<Long>(articles.records() + 1);
            QVERIFY(articles.add().isOk());
        }
        File<CabMov> headers;
        QVERIFY(headers.open().isOk());
        Transaction tx({ &headers });
        QVERIFY(tx.started());
        for (Long n = 1; n <= Headers; ++n) {
            headers.clear();
            headers.rec.NROMOV = n;
            headers.rec.FECHA = toStdDate(2026, 12, 1 + static_cast<unsigned>(n % 28));
            headers.rec.DOCCOD = "BV";
            headers.rec.SERIE = 1;
            headers.rec.NUMERO = n;
            headers.rec.MONCOD = n % 5 == 0 ? "US" : "SO";
            headers.rec.TOTAL = n % 7 == 0 ? 0 : (n % 11 == 0 ? -118.0 : 118.0 * static_cast<double>(n));
            QVERIFY(headers.add().isOk());
        }
        QVERIFY(tx.commit().isOk());
    }

    // Where the receiving side is, as the settings then name it.
    void standOn(const Direction& d)
    {
        pathSettings().currentFolder = d.to == StoreKind::Server ? installation->folder() : station;
        nameSharedFiles(InstalledDataFolder);
    }

    void emptyReceivingSide(const Direction& d)
    {
        standOn(d);
        std::vector<const FileDecl*> files = filesOfTheFirm();
        files.push_back(&CopiaIncompleta_file);
        const Status emptied = emptyFiles(files, d.to);
        QVERIFY2(emptied.isOk(), emptied.message.c_str());
    }

    // Runs this test program again as a copy that kills itself at the given step: true when it was
    // killed, false when the copy ended before that step.
    bool copyKilledAt(const Direction& d, int step)
    {
        QProcess copy;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(
            QString::fromLatin1(FolderVariable), QString::fromStdString(pathSettings().currentFolder.string()));
        environment.insert(QString::fromLatin1(DirectionVariable), QString::fromLatin1(d.name));
        environment.insert(QString::fromLatin1(KillVariable), QString::number(step));
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        copy.start(QCoreApplication::applicationFilePath(),
            { QString::fromLatin1(runningTestProgram()), QStringLiteral("copyThatKillsItself") });
        if (!copy.waitForFinished(120000))
            qFatal("the copy at step %d never ended", step);
        const bool killed = copy.exitStatus() == QProcess::CrashExit;
        if (!killed && copy.exitCode() != 0)
            qFatal("the copy at step %d failed: %s", step, copy.readAll().constData());
        return killed;
    }

    // Does something as a station pointed at the receiving side.
    template <class Act> void atReceivingStation(const Direction& d, Act act)
    {
        asStation(station, d.to == StoreKind::Server ? server : std::string(), act);
    }

    QString stationStartsOnReceivingSide(const Direction& d)
    {
        QString outcome;
        atReceivingStation(d, [&] { outcome = programStart(); });
        return outcome;
    }

    // Kills the copy at each of its steps in turn. After every kill the receiving side holds each file
    // whole or empty, and either the whole firm or its mark with no configuration; a station pointed at
    // it signs on into the firm or is told the copy did not end and how to end it; `velmor --instalar`
    // does not make a new firm there; the next copy, killed too, leaves the mark and nothing else; and
    // the one after it ends with the whole firm there.
    void killedAtEveryStep(const Direction& d)
    {
        standOn(d);
        const std::map<std::string, std::string> given = firmOn(d.from);
        QVERIFY(given.at("CabMov").starts_with(std::to_string(Headers) + " registros"));
        const QString firmTitle
            = QStringLiteral("Control de Almacén - %1 Usuario : MARÍA ÑAHUI").arg(QString::fromStdString(Company));
        bool killed = true;
        int step = 0;
        while (killed) {
            ++step;
            QVERIFY2(step < 40, "the copy never ended");
            emptyReceivingSide(d);
            killed = copyKilledAt(d, step);
            waitTillTheKilledCopyLetsGo(d.to);
            standOn(d);
            const std::map<std::string, std::string> found = firmOn(d.to);
            for (const auto& [file, contents] : found)
                QVERIFY2(contents == given.at(file) || contents == "0 registros",
                    qPrintable(QStringLiteral("step %1, %2: %3")
                                   .arg(step)
                                   .arg(QString::fromStdString(file), QString::fromStdString(contents))));
            const bool marked = markedOn(d.to);
            if (marked) {
                QVERIFY2(found.at("Config") == "0 registros", qPrintable(QStringLiteral("step %1").arg(step)));
                const QString told = stationStartsOnReceivingSide(d);
                QVERIFY2(told.contains(QStringLiteral("no terminó")) && told.contains(QString::fromLatin1(d.command)),
                    qPrintable(QStringLiteral("step %1: %2").arg(step).arg(told)));
                bool made = false;
                Status installed;
                atReceivingStation(d, [&] { installed = prepareInstallation(made); });
                QVERIFY2(!installed.isOk() && !made, installed.message.c_str());
                standOn(d);
                QCOMPARE(contentsOf(Config_file, d.to), std::string("0 registros"));
            } else {
                QVERIFY2(found == given,
                    qPrintable(QStringLiteral("step %1:\n%2")
                                   .arg(step)
                                   .arg(QString::fromStdString(differences(given, found)))));
                QCOMPARE(stationStartsOnReceivingSide(d), firmTitle);
                continue; // a whole firm is never copied over
            }

            // The next copy recognises its own half copy and empties it before it writes anything, and
            // is itself stopped there.
            QVERIFY(copyKilledAt(d, 1));
            waitTillTheKilledCopyLetsGo(d.to);
            standOn(d);
            QVERIFY(markedOn(d.to));
            for (const auto& [file, contents] : firmOn(d.to))
                QVERIFY2(contents == "0 registros",
                    qPrintable(QStringLiteral("step %1, %2").arg(step).arg(QString::fromStdString(file))));

            std::ostringstream report;
            standOn(d);
            const Status again = copyFirmData(d.from, d.to, report, AccessStore::firmFiles());
            QVERIFY2(again.isOk(),
                qPrintable(QStringLiteral("step %1: %2").arg(step).arg(QString::fromStdString(again.message))));
            standOn(d);
            QVERIFY2(firmOn(d.to) == given,
                qPrintable(QStringLiteral("step %1:\n%2")
                               .arg(step)
                               .arg(QString::fromStdString(differences(given, firmOn(d.to))))));
            QVERIFY(!markedOn(d.to));
            QCOMPARE(stationStartsOnReceivingSide(d), firmTitle);
            // The files the firm never used are one line per folder, not one each.
            const std::string told = report.str();
            QVERIFY2(told.find("no existe") == std::string::npos, told.c_str());
            std::set<std::string> folders;
            std::istringstream lines(told);
            for (std::string line; std::getline(lines, line);)
                if (line.find("que la firma aún no usa") != std::string::npos)
                    QVERIFY2(folders.insert(line.substr(line.find(" de ") + 4)).second, told.c_str());
            // One folder is named one way, as the files copied from it are.
            QVERIFY2(told.find(".\\DATOS") == std::string::npos, told.c_str());
        }
        QVERIFY(step > 4); // the mark, the users, the data twice inside its transaction, the configuration

        // A whole firm there is never emptied nor written over by another copy.
        std::ostringstream report;
        standOn(d);
        const Status over = copyFirmData(d.from, d.to, report, AccessStore::firmFiles());
        QVERIFY(!over.isOk());
        QVERIFY2(QString::fromStdString(over.message).contains(QStringLiteral("ya tiene registros en el destino")),
            over.message.c_str());
        // It says how to go on: what to take away there, and the same command again.
        QVERIFY2(over.message.find(d.to == StoreKind::Server ? "DROP SCHEMA" : "velmor.db") != std::string::npos
                && over.message.find(std::string("«") + d.command + "»") != std::string::npos,
            over.message.c_str());
        standOn(d);
        std::map<std::string, std::string> givenCopied = given;
        givenCopied.erase("Estado");
        QVERIFY(firmCopiedOn(d.to) == givenCopied);
    }

private slots:
    // Every test but the copy that kills itself starts from the firm on one station, and is a copy to
    // the server and back.
    void init()
    {
        const bool theCopyThatKillsItself = QTest::currentTestFunction() == QLatin1String("copyThatKillsItself");
        if (theCopyThatKillsItself != !qEnvironmentVariableIsEmpty(KillVariable))
            QSKIP(theCopyThatKillsItself ? "started by the tests that kill a copy" : "not the copy that kills itself");
        if (theCopyThatKillsItself)
            return;
        if (!TemporaryInstallation::onServer())
            QSKIP("a copy between this machine and the server");
        installation = std::make_unique<TemporaryInstallation>();
        server = std::getenv("VELMOR_SERVER") ? std::getenv("VELMOR_SERVER") : "";
        station = installation->folder() / "ESTACION";
        std::filesystem::create_directories(station);
        firmOnOneStation();
    }
    void cleanup() { installation.reset(); }

    // Once the firm is on the server the station keeps none of its own to start on if its server line
    // were lost: the command sets the station's stores aside in a folder of the day it names. The copy
    // back says what keeps the station on the server.
    void theCopyToTheServerSetsTheStationsOwnFirmAside()
    {
        namespace fs = std::filesystem;
        const fs::path here = installation->folder();
        std::ostringstream out, err;
        QCOMPARE(runCommand({ "--copiar-al-servidor" }, out, err), std::optional<int>(0));
        const std::time_t now = std::time(nullptr);
        std::tm local {};
        localtime_r(&now, &local);
        char day[11];
        std::strftime(day, sizeof day, "%Y-%m-%d", &local);
        const std::string asideName = std::string("anterior-al-servidor-") + day;
        QVERIFY2(out.str().find("se guardaron aparte en .\\" + asideName) != std::string::npos, out.str().c_str());
        for (const char* store : { "velmor.db", "ACCESO/velmor.db", "datos/velmor.db" }) {
            QVERIFY2(!fs::exists(here / store), store);
            QVERIFY2(fs::exists(here / asideName / store), store);
        }
        QVERIFY(!fs::exists(here / "ACCESO"));

        // The server line lost: no firm to start on, only the refusal of an unprepared folder.
        ::unsetenv("VELMOR_SERVER");
        bool configured = true;
        QVERIFY(findConfiguration(configured).isOk());
        QVERIFY(!configured);
        ::setenv("VELMOR_SERVER", server.c_str(), 1);
        const Status opened = openInstallation();
        QVERIFY2(opened.isOk(), opened.message.c_str());

        std::ostringstream back, backErr;
        QCOMPARE(runCommand({ "--copiar-del-servidor" }, back, backErr), std::optional<int>(0));
        QVERIFY2(back.str().find("Quite la línea server de velmor.ini") != std::string::npos, back.str().c_str());
        QVERIFY(fs::exists(here / "velmor.db"));
        // The firm is in two places now: the copy back says what the other stations do meanwhile, and this
        // one does not start on either until the administrator has chosen.
        QVERIFY2(back.str().find("Las demás estaciones siguen trabajando con la firma del servidor, y lo que "
                                 "registren allí ya no llega a esta copia")
                != std::string::npos,
            back.str().c_str());
        const Status twoFirms = openInstallation();
        QVERIFY2(twoFirms.message.find("tiene también una firma (empresa «" + Company + "»)") != std::string::npos,
            twoFirms.message.c_str());
    }

    // A station whose folder holds a firm of its own never takes the one its server line finds without a
    // word: the start, `velmor --instalar` and both copies refuse, naming the folder's stores of the firm
    // and the way on, and neither the folder nor the server changes; the stores set aside, it takes the
    // server's firm.
    void aStationHoldingItsOwnFirmNeverTakesTheServersWithoutAWord()
    {
        namespace fs = std::filesystem;
        const fs::path here = installation->folder();
        const std::string ownFirm = "Esta carpeta de instalación tiene una firma propia (empresa «" + Company
            + "»): .\\velmor.db, .\\ACCESO\\velmor.db y .\\datos\\velmor.db.";
        const auto refused = [&](const std::vector<std::string>& told, bool copiesToo) {
            const std::vector<std::string> folderBefore = folderContents(here);
            const std::vector<std::string> serverBefore = serverContents(server);
            const std::string started = programStart().toStdString();
            std::ostringstream out, err;
            QCOMPARE(runCommand({ "--instalar" }, out, err), std::optional<int>(1));
            for (const std::string& words : told) {
                QVERIFY2(started.find(words) != std::string::npos, (words + "\n---\n" + started).c_str());
                QVERIFY2(err.str().find(words) != std::string::npos, (words + "\n---\n" + err.str()).c_str());
            }
            for (const std::string_view copy : { "--copiar-al-servidor", "--copiar-del-servidor" }) {
                std::ostringstream copyOut, copyErr;
                if (!copiesToo)
                    break; // the copy to the server is the way on
                QCOMPARE(runCommand({ copy }, copyOut, copyErr), std::optional<int>(1));
            }
            QCOMPARE(folderContents(here), folderBefore);
            QCOMPARE(serverContents(server), serverBefore);
        };

        // The server holds no firm yet: the folder's was never copied there.
        refused({ ownFirm, "no tiene ninguna firma: lleve allí la de esta carpeta con «velmor --copiar-al-servidor»" },
            false);

        // Another folder's first preparation made an empty firm on the server.
        asStation(station, server, [] {
            std::ostringstream out, err;
            QCOMPARE(runCommand({ "--instalar" }, out, err), std::optional<int>(0));
        });
        refused({ ownFirm, "que nombra velmor.ini tiene también una firma (sin nombre de empresa)",
                    "si la firma es la de esta carpeta, llévela al servidor con «velmor --copiar-al-servidor»",
                    "si la firma es la del servidor, guarde aparte esos archivos, fuera de esta carpeta" },
            true);

        // The administrator chose the server's firm: the folder's stores set aside, the station takes it.
        const fs::path aside = here.string() + "-aparte";
        for (const char* folder : { "", "ACCESO", "datos" }) {
            fs::create_directories(aside / folder);
            fs::rename(here / folder / "velmor.db", aside / folder / "velmor.db");
        }
        const Status opened = openInstallation();
        QVERIFY2(opened.isOk(), opened.message.c_str());
        fs::remove_all(aside);
    }

    // A copy refused leaves both sides as it found them: a copy back from a server that holds no firm
    // makes no store in the station's folder, and a copy to the server from a folder that holds none
    // makes nothing on the server.
    void aRefusedCopyLeavesBothSidesAsItFoundThem()
    {
        std::filesystem::remove_all(station);
        std::filesystem::create_directories(station);
        for (const std::string_view copy : { "--copiar-del-servidor", "--copiar-al-servidor" }) {
            asStation(station, server, [&] {
                const std::vector<std::string> folderBefore = folderContents(station);
                const std::vector<std::string> serverBefore = serverContents(server);
                std::ostringstream out, err;
                QCOMPARE(runCommand({ copy }, out, err), std::optional<int>(1));
                QVERIFY2(!err.str().empty(), copy.data());
                QCOMPARE(folderContents(station), folderBefore);
                QCOMPARE(serverContents(server), serverBefore);
            });
        }
    }

    // A firm's move to the server and back, killed (SIGKILL) at every step of the copy.
    void aCopyKilledAtAnyStepLeavesTheWholeFirmOrItsMarkAndEndsWhenMadeAgain()
    {
        killedAtEveryStep(ToTheServer);
        if (!QTest::currentTestFailed())
            killedAtEveryStep(FromTheServer);
    }

    // A copy that fails on its own (an article an older version left with a letter the server refuses)
    // takes out what it wrote and its mark: the server is as it was, a station there is sent to prepare
    // it, and the copy is simply made again once the article is mended.
    void aCopyRefusedByTheServerLeavesNothingThereNotEvenItsMark()
    {
        standOn(ToTheServer);
        const auto setName = [](const char* name) {
            File<Articulo> articles;
            articles.useStore(StoreKind::Local);
            QVERIFY(articles.open().isOk());
            static_cast<SqliteConnection*>(articles.connection())
                ->db()
                .exec(std::string("UPDATE \"Articulo\" SET \"ARTNOM\" = ") + name + " WHERE \"ARTCOD\" = 2");
        };
        setName("CAST(X'5049D141' AS TEXT)"); // "PIÑA" in Latin-1
        const std::map<std::string, std::string> before = firmOn(StoreKind::Server);

        std::ostringstream report;
        const Status refused = copyFirmData(StoreKind::Local, StoreKind::Server, report, AccessStore::firmFiles());
        QVERIFY(!refused.isOk());
        QVERIFY2(refused.message.find("Articulo") != std::string::npos, refused.message.c_str());
        QVERIFY2(refused.message.find("ARTNOM = «PI?A»") != std::string::npos, refused.message.c_str());
        standOn(ToTheServer);
        QVERIFY(firmOn(StoreKind::Server) == before);
        QVERIFY(!markedOn(StoreKind::Server));
        QVERIFY2(stationStartsOnReceivingSide(ToTheServer).contains(QStringLiteral("velmor --instalar")),
            qPrintable(stationStartsOnReceivingSide(ToTheServer)));

        setName("'PIÑA GOLDEN'");
        const Status copied = copyFirmData(StoreKind::Local, StoreKind::Server, report, AccessStore::firmFiles());
        QVERIFY2(copied.isOk(), copied.message.c_str());
        standOn(ToTheServer);
        QVERIFY(firmOn(StoreKind::Server) == firmOn(StoreKind::Local));
        QVERIFY(!markedOn(StoreKind::Server));
    }

    // While a copy runs it holds its mark: a second copy to the same side and a station starting there
    // are refused, and the second copy writes nothing.
    void whileACopyRunsNoOtherCopyNorStationUsesTheReceivingSide()
    {
        standOn(ToTheServer);
        File<CopiaIncompleta> running;
        running.useStore(StoreKind::Server);
        QVERIFY(running.open(OpenMode::Exclusive).isOk());
        const std::map<std::string, std::string> before = firmOn(StoreKind::Server);

        std::ostringstream report;
        const Status second = copyFirmData(StoreKind::Local, StoreKind::Server, report, AccessStore::firmFiles());
        QVERIFY(!second.isOk());
        QVERIFY2(second.message.find("en uso") != std::string::npos, second.message.c_str());
        standOn(ToTheServer);
        QVERIFY(firmOn(StoreKind::Server) == before);
        const QString told = stationStartsOnReceivingSide(ToTheServer);
        QVERIFY2(told.contains(QStringLiteral("espere a que la copia termine")), qPrintable(told));
    }

    // The copy that aCopyKilledAtAnyStepLeavesTheWholeFirmOrItsMarkAndEndsWhenMadeAgain kills, run in a
    // process of its own.
    void copyThatKillsItself()
    {
        pathSettings().currentFolder = qEnvironmentVariable(FolderVariable).toStdString();
        const Direction& d
            = qEnvironmentVariable(DirectionVariable) == QLatin1String(ToTheServer.name) ? ToTheServer : FromTheServer;
        const int killedAt = qEnvironmentVariableIntValue(KillVariable);
        int steps = 0;
        std::ostringstream report;
        const Status copied = copyFirmData(d.from, d.to, report, AccessStore::firmFiles(), [&] {
            if (++steps == killedAt)
                ::kill(::getpid(), SIGKILL);
        });
        QVERIFY2(copied.isOk(), copied.message.c_str());
    }
};

} // namespace firm_copy_cases

VELMOR_QT_TEST_MAIN(tst_firm_copy, firm_copy_cases::FirmCopyTest)
#include "firm_copy_test.moc"
