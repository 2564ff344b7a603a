/*
 * Runs the program's start-up from StartUp::run() to its end and checks how it ended, what it
 * asked of the desktop and what it told the user. The window handlers are queued on a WindowDriver
 * before run(), because the dialogs and the frame live and die inside that call; they copy what
 * they see into locals that are checked once it returns. Folder, messenger and driver are made
 * anew for each case. One case starts this same executable again as a second process, which an
 * environment variable points at the first one's folder.
 */
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTableView>

#include "dictionary/engine/file.h"
#include "dictionary/engine/server_admin.h"
#include "dictionary/globals.h"
#include "dictionary/records/config.h"
#include "dictionary/records/linea.h"
#include "shell/access/access_library.h"
#include "shell/access/right_list.h"
#include "shell/access/tests/temporary_installation.h"
#include "shell/access/tests/window_test_support.h"
#include "shell/access/user_administration.h"
#include "shell/access/windows/first_supervisor_dialog.h"
#include "shell/access/windows/sign_on_dialog.h"
#include "shell/app/desktop_platform.h"
#include "shell/app/installation.h"
#include "shell/app/libraries.h"
#include "shell/app/main_frame.h"
#include "shell/app/program_icon.h"
#include "shell/app/start_up.h"
#include "shell/app/tests/configured_installation.h"
#include "shell/app/tests/menu_path.h"
#include "shell/support/procedure.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/rights_service.h"
#include "shell/support/tests/qt_test_program.h"

#include <algorithm>
#include <fstream>
#include <memory>

// A namespace of its own: the window tests of this folder are compiled together.
namespace start_up_cases {

using namespace vlm;
using namespace vlm::test;

namespace {

// A desktop that remembers what it was asked, with full-window dragging on or off at start.
class RecordingDesktop final : public DesktopPlatform {
public:
    explicit RecordingDesktop(bool dragOn)
        : dragOn_(dragOn)
    {
    }

    // The words put in calls are what the cases compare, as whole lists in order, so a new or
    // reworded entry here breaks those comparisons.
    void setHelpFile(const std::filesystem::path& file) override
    {
        helpFile = file;
        calls << QStringLiteral("help file");
    }
    // Opens nothing and reports success; the request shows only in calls.
    bool openFile(const std::filesystem::path&) override
    {
        calls << QStringLiteral("open file");
        return true;
    }
    // The read is recorded too, so a case can tell a desktop that was asked and left alone from
    // one never asked.
    bool dragFullWindows() override
    {
        calls << QStringLiteral("read drag");
        return dragOn_;
    }
    // Keeps the new state, so a later dragFullWindows() answers as a real desktop would after the
    // switch.
    void setDragFullWindows(bool on) override
    {
        dragOn_ = on;
        calls << (on ? QStringLiteral("drag on") : QStringLiteral("drag off"));
    }

    QStringList calls;
    std::filesystem::path helpFile;

private:
    bool dragOn_;
};

// A test process started with this variable naming an installation folder is a second station of it.
constexpr const char* StationVariable = "VELMOR_TEST_STATION";

// Adds one line through a file handle of its own, closed again on return. A failed QVERIFY returns
// from this helper alone: the case is marked failed, but its caller goes on.
void addLine(const char* code, const char* name)
{
    File<Linea> lines;
    QVERIFY(lines.open().isOk());
    lines.clear();
    lines.rec.LINCOD = code;
    lines.rec.LINNOM = name;
    lines.rec.PORUTI = 25;
    const Status added = lines.add();
    QVERIFY2(added.isOk(), added.message.c_str());
}

// The codes in the order of the Linea01 key, not of insertion: FER added first and ABA second come
// back as ABA, FER. A file that does not open gives an empty list, which then fails the caller's
// comparison.
QStringList lineCodes()
{
    QStringList codes;
    File<Linea> lines;
    if (!lines.open(OpenMode::Shared, false))
        return codes;
    lines.set("Linea01");
    while (lines.next())
        codes << QString::fromStdString(std::string(clip(lines.rec.LINCOD.view())));
    return codes;
}

// Every cell's text of a list, row by row.
QStringList rowsOf(const QTableView& list)
{
    QStringList rows;
    const QAbstractItemModel* model = list.model();
    // A list without a model gives no rows, since the pointer is tested before rowCount() is
    // called.
    for (int r = 0; model && r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString().trimmed();
        // Cells "FER" and "FERRETERIA" become "FER|FERRETERIA", so a failed check can print a row
        // on one line.
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

constexpr const char* BossPassword = "clave del jefe";
// Shared by both clerks, and by the second process, which signs on with this same constant to a
// user the first process added.
constexpr const char* ClerkPassword = "clave secreta";
const QString Company = QStringLiteral("COMERCIAL ANDINA SAC");

} // namespace

// Qt Test calls init() before and cleanup() after each private slot, so no case relies on what
// another left in the folder. The helpers above the slots are plain private methods and are not
// run as cases.
class StartUpTest : public QObject {
    Q_OBJECT
private:
    // Null in the process of a second station, which borrows the folder of its parent; code that
    // runs there must not dereference it.
    std::unique_ptr<TemporaryInstallation> installation;
    std::unique_ptr<RecordingMessenger> messenger;
    std::unique_ptr<WindowDriver> driver;
    // Set by prepare() and already signed off when it returns. Cases that need a live supervisor
    // take the handle from the dialog instead.
    Long boss = 0;

    // A prepared installation of the company, with its supervisor, a cashier allowed into the
    // program and a clerk who is not.
    void prepare()
    {
        // The company set here is the one expected later in the frame's title and in
        // Gd_CFG_Empresa.
        QVERIFY(prepareConfiguredInstallation([](Config& cfg) { cfg.CFGCIA = Company.toStdString(); }).isOk());

        QVERIFY(ds_CreSec().isOk());
        boss = accessControl().createFirstSupervisor("jefe", "Juan Pérez", BossPassword, BossPassword).handle;
        UserAdministration admin(accessControl(), boss);
        QVERIFY(admin.addUser("cajera", "María Quispe", 5, ClerkPassword, ClerkPassword).ok);
        QVERIFY(admin.addUser("almacenero", "", 5, ClerkPassword, ClerkPassword).ok);
        ds_SetAccess(boss, MainRightName, MainRightList);
        // 1 | 32 is 33, the mask other cases expect to read back while she works and after the
        // server is lost. It lets her into the program, which the 8 granted below does not.
        QVERIFY(admin.setGrant("cajera", "Main", 1 | 32).ok);
        QVERIFY(admin.setGrant("almacenero", "Main", 8).ok); // a menu, but not the program
        // Leaves the supervisor signed off, so the users signed on during run() are those who came
        // through its dialog.
        accessControl().logout(boss);
    }

    // What `velmor --instalar` does, and the supervisor "jefe" made at the first start; the handle the
    // dialog gave lands in `handle`.
    void installAndAwaitTheFirstSupervisor(Long* handle)
    {
        bool made = false;
        // The folder must not have been prepared before: made tells whether this call did the
        // work, and the check after it fails on a second preparation.
        QVERIFY(prepareInstallation(made).isOk());
        QVERIFY(made);
        // Captures by value because the handler runs later, inside StartUp::run(), when this
        // method has long returned. The pointer is copied, not the Long behind it, so the caller's
        // variable must outlive run().
        driver->when<FirstSupervisorDialog>([=](FirstSupervisorDialog* dialog) {
            type(dialog, "login", QStringLiteral("jefe"));
            type(dialog, "name", QStringLiteral("Juan Pérez"));
            type(dialog, "password", QString::fromUtf8(BossPassword));
            type(dialog, "repeated", QString::fromUtf8(BossPassword));
            pressOk(dialog);
            *handle = dialog->handle();
        });
    }

    // Signs on through the sign-on dialog when it shows; the handle it gave lands in `handle`.
    void signOnAs(const char* login, const char* password, Long* handle = nullptr)
    {
        // Only queues the answer, so it must come before the run() or changeUser() that shows the
        // dialog. The text pointers are kept until then, which the literals and constants passed
        // here allow. A null handle means the caller does not want it.
        driver->when<SignOnDialog>([=](SignOnDialog* dialog) {
            type(dialog, "login", QString::fromUtf8(login));
            type(dialog, "password", QString::fromUtf8(password));
            pressOk(dialog);
            if (handle)
                *handle = dialog->handle();
        });
    }

private slots:
    // The variable decides the role of this process: unset, it makes a folder of its own; set, it
    // works in the named one and neither creates nor removes it.
    void init()
    {
        // A second station works in the installation of the process that started it.
        if (qEnvironmentVariableIsEmpty(StationVariable))
            installation = std::make_unique<TemporaryInstallation>();
        else
            pathSettings().currentFolder = qEnvironmentVariable(StationVariable).toStdString();
        messenger = std::make_unique<RecordingMessenger>();
        driver = std::make_unique<WindowDriver>();
        // These globals outlive a case within the process. Left alone, the company of an earlier
        // case could show in the title of an installation that has none.
        Gd_CFG_Empresa = "";
        AppNameDesc = "";
    }
    // Undone in the reverse order of init(): the driver with its handlers goes first, the folder
    // last. In a second station installation is null and its reset does nothing.
    void cleanup()
    {
        driver.reset();
        messenger.reset();
        installation.reset();
    }

    void draggingIsOffWhileSigningOnAndBackWhenTheProgramEnds()
    {
        prepare();
        RecordingDesktop desktop(true);
        QStringList callsWhileSigningOn;
        QString title;
        driver->when<SignOnDialog>([&](SignOnDialog* dialog) {
            // A copy taken while the dialog is up; the comparison with the full list after run()
            // shows that "drag on" came only after the sign-on.
            callsWhileSigningOn = desktop.calls;
            title = dialog->windowTitle();
            dialog->reject();
        });
        StartUp startUp(desktop);
        // Giving up the sign-on is an ordinary end, with exit code 0. The cases here expect 1 only
        // together with RunEnd::CannotStart.
        QCOMPARE(startUp.run(), 0);
        QCOMPARE(startUp.end(), RunEnd::SignOnCancelled);
        QCOMPARE(title, QStringLiteral("VEZUDU | Main"));
        QCOMPARE(callsWhileSigningOn, QStringList({ "help file", "read drag", "drag off" }));
        QCOMPARE(desktop.calls, QStringList({ "help file", "read drag", "drag off", "drag on" }));
        // Only the end of the path is compared, so the check does not depend on what stands before
        // it.
        QVERIFY(QString::fromStdString(desktop.helpFile.generic_string())
                    .endsWith(QStringLiteral("CORVAN~1/VEZUDU/AYUDAS/AYUDA.HLP")));
        QVERIFY(messenger->said.empty()); // a cancelled sign-on says nothing
    }

    void draggingLeftOffIsNeverSwitched()
    {
        prepare();
        RecordingDesktop desktop(false);
        driver->when<SignOnDialog>([](SignOnDialog* dialog) { dialog->reject(); });
        StartUp startUp(desktop);
        QCOMPARE(startUp.run(), 0);
        // Neither "drag off" nor "drag on" may appear: switching on at the end would change a
        // desktop whose user keeps dragging off.
        QCOMPARE(desktop.calls, QStringList({ "help file", "read drag" }));
    }

    void aUserWithoutTheProgramsAccessIsToldAndTheProgramEnds()
    {
        prepare();
        RecordingDesktop desktop(true);
        Long handle = 0;
        signOnAs("almacenero", ClerkPassword, &handle);
        // Starts as true so that the case fails if the messenger never calls whenTold, not only if
        // the frame was up.
        bool frameUpWhenTold = true;
        QString companyWhenTold;
        // Samples the state at the moment of the message. After run() it would be too late to tell
        // whether the frame was up or the company already loaded.
        messenger->whenTold = [&] {
            frameUpWhenTold = WindowDriver::shown<MainFrame>() != nullptr;
            companyWhenTold = QString::fromStdString(Gd_CFG_Empresa.str());
        };
        StartUp startUp(desktop);
        QCOMPARE(startUp.run(), 0);
        QCOMPARE(startUp.end(), RunEnd::AccessRefused);
        QCOMPARE(messenger->said.size(), std::size_t { 1 });
        QCOMPARE(messenger->said[0].title, QStringLiteral("Acceso restringido"));
        // He chose no option: he is told that Velmor is closed to him and what the supervisor grants.
        const QString told = messenger->said[0].text;
        QVERIFY2(told.contains(QStringLiteral("almacenero no tiene permiso para abrir Velmor")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Derechos, le marque en «Main» el derecho «Access»")), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("esta opción")), qPrintable(told));
        QVERIFY(!frameUpWhenTold);
        QCOMPARE(companyWhenTold, Company); // the configuration was loaded before the refusal
        // A handle other than 0 shows that the password was accepted and only the program's right
        // was missing; the next check shows that the refused user was signed off again.
        QVERIFY(handle != 0);
        QVERIFY(!accessControl().signedOn(handle));
        QCOMPARE(desktop.calls.last(), QStringLiteral("drag on"));
    }

    void aUserWithAccessWorksInTheFrameUntilHeClosesIt()
    {
        prepare();
        RecordingDesktop desktop(false);
        Long handle = 0;
        signOnAs("cajera", ClerkPassword, &handle);
        QString title;
        std::uint32_t maskWhileRunning = 0;
        QImage frameIcon;
        driver->when<MainFrame>([&](MainFrame* frame) {
            title = frame->windowTitle();
            // Read while the frame is up, because the rights go with the sign-off: 33 here, 0 once
            // run() has returned.
            maskWhileRunning = rightsService().allowed("Main");
            frameIcon = frame->windowIcon().pixmap(32, 32).toImage();
            frame->close();
        });
        StartUp startUp(desktop);
        QCOMPARE(startUp.run(), 0);
        QCOMPARE(startUp.end(), RunEnd::FrameClosed);
        QCOMPARE(title, QStringLiteral("Control de Almacén - COMERCIAL ANDINA SAC Usuario : MARÍA QUISPE"));
        QCOMPARE(maskWhileRunning, 33u);
        // The program's own icon, not the toolkit's (which a frame shows when given none).
        QCOMPARE(frameIcon, programIcon().pixmap(32, 32).toImage());
        // Comparing with programIcon() alone would also pass if both images were empty, so one
        // pixel is checked against a fixed colour.
        QCOMPARE(frameIcon.pixelColor(16, 3), QColor(0x1f, 0x6f, 0x4a));
        QVERIFY(!accessControl().signedOn(handle));
        QCOMPARE(rightsService().allowed("Main"), 0u); // signed off: the windows are refused again
        QVERIFY(messenger->said.empty());
    }

    // The server stopped while a clerk works: the frame keeps her name and her menus, and the rights
    // it cannot read are the ones it read last, never none.
    void aServerAwayLeavesTheFrameItsUserAndMenus()
    {
        if (!TemporaryInstallation::onServer())
            QSKIP("a server store's case");
        prepare();
        RecordingDesktop desktop(false);
        signOnAs("cajera", ClerkPassword);
        const std::string server = std::getenv("VELMOR_TEST_SERVER");
        QString titleBefore, titleAway;
        QStringList menusBefore, menusAway;
        std::uint32_t maskAway = 0;
        // Counts the menus the user sees. The menu bar's actions include hidden ones, which must
        // be left out for the comparison to mean anything.
        const auto visibleMenus = [](MainFrame* frame) {
            QStringList shown;
            for (const QAction* menu : frame->menuBar()->actions())
                if (menu->isVisible())
                    shown << menu->text();
            return shown;
        };
        driver->when<MainFrame>([&](MainFrame* frame) {
            titleBefore = frame->windowTitle();
            menusBefore = visibleMenus(frame);
            // New connections are refused before the sessions are ended; in the other order the
            // program could connect again between the two steps and never notice the server was
            // away.
            QVERIFY(allowConnections(server, installation->database(), false));
            QVERIFY(endSessions(server, installation->database()));
            QEvent activated(QEvent::WindowActivate); // back to the front: the frame reads its rights again
            // sendEvent() returns after the frame has handled the event, so the title, menus and
            // mask read next are those left by the failed reading.
            QApplication::sendEvent(frame, &activated);
            titleAway = frame->windowTitle();
            menusAway = visibleMenus(frame);
            maskAway = rightsService().allowed("Main");
            // The server is opened again before the frame closes, so that the end of the program
            // and the cleanup can reach the database.
            QVERIFY(allowConnections(server, installation->database(), true));
            frame->close();
        });
        StartUp startUp(desktop);
        QCOMPARE(startUp.run(), 0);
        QCOMPARE(titleAway, titleBefore);
        QCOMPARE(menusAway, menusBefore);
        // Two empty lists would also be equal; this makes sure there were menus to lose.
        QVERIFY(menusAway.size() > 1);
        QCOMPARE(maskAway, 33u);
        QVERIFY(messenger->said.empty());
    }

    void aChangeToAUserWithoutAccessEndsTheProgram()
    {
        prepare();
        RecordingDesktop desktop(false);
        Long handle = 0;
        signOnAs("jefe", BossPassword, &handle);
        QStringList titles;
        driver->when<MainFrame>([&](MainFrame* frame) {
            titles << frame->windowTitle();
            // Queued from inside the frame's handler, just before the changeUser() whose dialog it
            // answers. Each change needs an answer of its own.
            signOnAs("cajera", ClerkPassword);
            frame->changeUser(); // one with access: the frame stays, under her name
            titles << frame->windowTitle();
            signOnAs("almacenero", ClerkPassword);
            frame->changeUser(); // one without: told, and the frame closes after this event
            titles << frame->windowTitle();
        });
        StartUp startUp(desktop);
        QCOMPARE(startUp.run(), 0);
        // The refusal came after the frame was up, so the run ends as a closed frame and not as
        // AccessRefused, which is the end of a refusal at the first sign-on.
        QCOMPARE(startUp.end(), RunEnd::FrameClosed);
        // The third title is read before the frame closes. almacenero was added with an empty
        // name, so the login stands in its place, in capitals like the names.
        QCOMPARE(titles,
            QStringList({
                "Control de Almacén - COMERCIAL ANDINA SAC Usuario : JUAN PÉREZ",
                "Control de Almacén - COMERCIAL ANDINA SAC Usuario : MARÍA QUISPE",
                "Control de Almacén - COMERCIAL ANDINA SAC Usuario : ALMACENERO",
            }));
        QCOMPARE(messenger->said.size(), std::size_t { 1 });
        QCOMPARE(messenger->said[0].title, QStringLiteral("Acceso restringido"));
        // Told as at sign-on: who, and which right of which entry the supervisor grants.
        QCOMPARE(messenger->said[0].text.toStdString(), programRefusalText("almacenero"));
        QVERIFY(messenger->said[0].text.contains(QStringLiteral("«Main» el derecho «Access»")));
        QVERIFY(!accessControl().signedOn(handle));
    }

    void theFrameRegistersItsRightListWithCtrlF8()
    {
        prepare();
        // Registers a list of one name first, so that the 32 names found at the end can only come
        // from the key press.
        QVERIFY(accessControl().store().registerRightList("Main", "Access").isOk());
        RecordingDesktop desktop(false);
        signOnAs("cajera", ClerkPassword);
        driver->when<MainFrame>([&](MainFrame* frame) {
            frame->activateWindow();
            // The key reaches the frame once the desktop has made it the active window.
            driver->when<MainFrame>([&](MainFrame* active) {
                QCOMPARE(QApplication::activeWindow(), active);
                // Sent to the active window, which the line above confirms is the frame; closing
                // it afterwards lets run() return.
                QTest::keyClick(active, Qt::Key_F8, Qt::ControlModifier);
                active->close();
            });
        });
        StartUp startUp(desktop);
        QCOMPARE(startUp.run(), 0);
        Derecho main;
        QVERIFY(accessControl().store().rightList("Main", main).isOk());
        QCOMPARE(
            QString::fromStdString(main.LISTA.str()), QString::fromUtf8(MainRightList.data(), MainRightList.size()));
        QCOMPARE(RightList(main.LISTA.view()).names().size(), std::size_t { 32 });
        // The cashier was signed off when the program ended, so she signs on again to have her
        // mask read. It is still 33, though the list behind it grew.
        const Long cajera = accessControl().signOn("cajera", ClerkPassword).handle;
        QCOMPARE(ds_Allowed(cajera, 0, "Main"), 33u); // registering granted nothing
    }

    void theFirstStartMakesTheSupervisorAndOpensTheFrame()
    {
        bool made = false;
        QVERIFY(prepareInstallation(made).isOk());
        RecordingDesktop desktop(false);
        driver->when<FirstSupervisorDialog>([&](FirstSupervisorDialog* dialog) {
            type(dialog, "login", QStringLiteral("jefe"));
            type(dialog, "name", QStringLiteral("Juan Pérez"));
            // The ñ tests the path of the text: typed here as a QString, it must match the UTF-8
            // bytes given to signOn() at the end of the case.
            type(dialog, "password", QStringLiteral("Contraseña con ñ"));
            type(dialog, "repeated", QStringLiteral("Contraseña con ñ"));
            pressOk(dialog);
        });
        QString title;
        driver->when<MainFrame>([&](MainFrame* frame) {
            title = frame->windowTitle();
            frame->close();
        });
        StartUp startUp(desktop);
        QCOMPARE(startUp.run(), 0);
        QCOMPARE(startUp.end(), RunEnd::FrameClosed);
        QCOMPARE(title,
            QStringLiteral("Control de Almacén - Usuario : JUAN PÉREZ")); // a new installation has no company yet
        QVERIFY(accessControl().signOn("jefe", "Contraseña con ñ").ok);
    }

    // Nobody is asked to become the first supervisor of a folder that was never prepared, and nothing
    // is written there.
    void anUnpreparedFolderIsRefusedBeforeAnybodySignsOn()
    {
        RecordingDesktop desktop(true);
        bool dialogShown = false;
        driver->when<CredentialDialog>(
            [&](CredentialDialog* dialog) {
                dialogShown = true;
                // A dialog that did appear is dismissed, so the case fails on dialogShown instead
                // of leaving run() waiting for an answer.
                dialog->reject();
            },
            50);
        StartUp startUp(desktop);
        QCOMPARE(startUp.run(), 1);
        QCOMPARE(startUp.end(), RunEnd::CannotStart);
        QVERIFY(!dialogShown);
        QCOMPARE(messenger->said.size(), std::size_t { 1 });
        QVERIFY2(
            messenger->said[0].text.contains(QStringLiteral("velmor --instalar")), qPrintable(messenger->said[0].text));
        // The refusal comes after the help file is set but before dragging is read, so there is
        // nothing to put back.
        QCOMPARE(desktop.calls, QStringList({ "help file" }));
        QVERIFY(std::filesystem::is_empty(installation->folder()));
    }

    // On a new installation every window can be granted at once: nobody opened Lineas or pressed
    // Ctrl+F8 in it before the supervisor grants it and the user opens it.
    void everyWindowCanBeGrantedFromTheFirstStart()
    {
        registerAllLibraries(ProcedureRegistry::instance());
        Long handle = 0;
        installAndAwaitTheFirstSupervisor(&handle);
        RecordingDesktop desktop(false);
        QStringList unregistered;
        QString opened;
        driver->when<MainFrame>([&](MainFrame* frame) {
            // By the time the frame shows, the first supervisor's dialog has filled handle, so
            // this administration acts as jefe.
            UserAdministration admin(accessControl(), handle);
            std::vector<Derecho> lists;
            QVERIFY(admin.rightLists(lists).ok);
            // Missing names are gathered instead of failing at the first, so the message after
            // run() lists them all at once.
            for (const auto& [rightName, list] : ProcedureRegistry::instance().rightLists())
                if (std::ranges::none_of(lists, [&](const Derecho& d) { return d.DERECHO.str() == rightName; }))
                    unregistered << QString::fromStdString(rightName);
            QVERIFY(admin.addUser("almacenero", "", 5, ClerkPassword, ClerkPassword).ok);
            QVERIFY(admin.setGrant("almacenero", "Main", RightList::Access | 2).ok); // the Tablas menu
            const AccessResult granted = admin.setGrant("almacenero", "BrowseLinea", RightList::Access);
            QVERIFY2(granted.ok, granted.message.c_str());
            signOnAs("almacenero", ClerkPassword);
            frame->changeUser();
            QAction* lineas = actionAt(*frame, { "&Tablas", "Lineas" });
            QVERIFY(lineas && lineas->isEnabled());
            lineas->trigger();
            const QList<QMdiSubWindow*> children = frame->workspace()->subWindowList();
            // With no child window, or more than one, opened stays empty and the comparison after
            // run() fails.
            if (children.size() == 1)
                opened = QString::fromStdString(children[0]->findChild<Procedure*>()->procedureName());
            frame->close();
        });
        StartUp startUp(desktop);
        QCOMPARE(startUp.run(), 0);
        QVERIFY2(unregistered.isEmpty(), qPrintable(unregistered.join(", ")));
        QCOMPARE(opened, QStringLiteral("BROWSELINEA"));
        QVERIFY(!messenger->saidSomething(QStringLiteral("Acceso")));
    }

    // What `velmor --instalar` prepares is enough for a firm of two stations: the first start makes the
    // supervisor, who lets a clerk into the lines; the clerk signs on at a second program, another
    // process, and opens Tablas > Lineas; each program sees the line the other added. With a server
    // named, the users, the rights and the lines are all on it.
    void twoStationsShareUsersRightsAndData()
    {
        registerAllLibraries(ProcedureRegistry::instance());
        Long handle = 0;
        installAndAwaitTheFirstSupervisor(&handle);
        RecordingDesktop desktop(false);
        QProcess station;
        QStringList linesAfter;
        driver->when<MainFrame>([&](MainFrame* frame) {
            UserAdministration admin(accessControl(), handle);
            QVERIFY(admin.addUser("almacenero", "Rosa Ñahui", 5, ClerkPassword, ClerkPassword).ok);
            QVERIFY(admin.setGrant("almacenero", "Main", RightList::Access | 2).ok); // the Tablas menu
            QVERIFY(admin.setGrant("almacenero", "BrowseLinea", RightList::Access).ok);
            // Added before the second program starts, so the clerk's list must already show it.
            addLine("FER", "FERRETERIA");
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The child inherits this environment plus the folder's path; its init() finds the
            // variable and works in this installation instead of making one.
            environment.insert(
                QString::fromLatin1(StationVariable), QString::fromStdString(installation->folder().string()));
            station.setProcessEnvironment(environment);
            // Both output channels are read as one, so a failure in the child can be shown whole
            // in this case's message.
            station.setProcessChannelMode(QProcess::MergedChannels);
            // The same executable, told to run the single slot clerkAtASecondStation.
            station.start(QCoreApplication::applicationFilePath(),
                { QString::fromLatin1(vlm::test::runningTestProgram()), QStringLiteral("clerkAtASecondStation") });
            // Blocks for up to two minutes inside the frame's handler, so the first station stays
            // open with its supervisor signed on while the clerk works.
            QVERIFY(station.waitForFinished(120000));
            linesAfter = lineCodes();
            frame->close();
        });
        StartUp startUp(desktop);
        QCOMPARE(startUp.run(), 0);
        QVERIFY2(
            station.exitStatus() == QProcess::NormalExit && station.exitCode() == 0, station.readAll().constData());
        // Exit code 0 alone would not prove the clerk worked, since a skipped slot also ends with
        // 0. The line ABA, which only the second process adds, does.
        QCOMPARE(linesAfter, QStringList({ "ABA", "FER" }));
        // With a server named no station keeps users of its own.
        QCOMPARE(std::filesystem::exists(installation->accessFolder()), !TemporaryInstallation::onServer());
    }

    // The second station of the test above, run by it in a process of its own.
    void clerkAtASecondStation()
    {
        // In an ordinary run of the whole program this slot is reached like the others, but
        // without the variable there is no first station to join.
        if (qEnvironmentVariableIsEmpty(StationVariable))
            QSKIP("the second station of twoStationsShareUsersRightsAndData, started by it");
        registerAllLibraries(ProcedureRegistry::instance());
        RecordingDesktop desktop(false);
        signOnAs("almacenero", ClerkPassword);
        QString title;
        QString opened;
        QStringList shown;
        driver->when<MainFrame>([&](MainFrame* frame) {
            title = frame->windowTitle();
            QAction* lineas = actionAt(*frame, { "&Tablas", "Lineas" });
            QVERIFY(lineas && lineas->isEnabled());
            lineas->trigger();
            // Gives pending events a turn, so the window just opened can finish showing its list
            // before the rows are read.
            QApplication::processEvents();
            const QList<QMdiSubWindow*> children = frame->workspace()->subWindowList();
            // On a mismatch QCOMPARE leaves the handler here, so children[0] is never taken from
            // an empty list.
            QCOMPARE(children.size(), 1);
            opened = QString::fromStdString(children[0]->findChild<Procedure*>()->procedureName());
            if (auto* list = children[0]->findChild<QTableView*>())
                shown = rowsOf(*list);
            // Added after the rows were read, which is why one row is expected below; the first
            // station looks for this line when the process has ended.
            addLine("ABA", "ABARROTES");
            frame->close();
        });
        StartUp startUp(desktop);
        QCOMPARE(startUp.run(), 0);
        QCOMPARE(startUp.end(), RunEnd::FrameClosed);
        QCOMPARE(title, QStringLiteral("Control de Almacén - Usuario : ROSA ÑAHUI"));
        QCOMPARE(opened, QStringLiteral("BROWSELINEA"));
        QVERIFY2(shown.size() == 1 && shown[0].contains(QStringLiteral("FERRETERIA")),
            qPrintable(shown.join(QLatin1Char('\n'))));
        QVERIFY(messenger->said.empty());
    }

    void aDamagedUserStoreStopsTheProgramBeforeTheSignOn()
    {
        if (TemporaryInstallation::onServer())
            QSKIP("the bytes of a file of this machine");
        bool made = false;
        QVERIFY(prepareInstallation(made).isOk());
        std::filesystem::create_directories(installation->accessFolder());
        {
            // The braces close the stream, and so write out its buffer, before the program opens
            // the file.
            std::ofstream out(installation->accessFolder() / "velmor.db", std::ios::binary);
            out << "Esto no es una base de datos" << std::string(5000, 'x');
        }
        RecordingDesktop desktop(true);
        bool signOnShown = false;
        driver->when<CredentialDialog>(
            [&](CredentialDialog* dialog) {
                signOnShown = true;
                dialog->reject();
            },
            50);
        StartUp startUp(desktop);
        QCOMPARE(startUp.run(), 1);
        QCOMPARE(startUp.end(), RunEnd::CannotStart);
        QVERIFY(!signOnShown);
        QCOMPARE(messenger->said.size(), std::size_t { 1 });
        // Checks that the message blames the user file, so that a stop for another reason, such as
        // an unprepared folder, does not pass.
        QVERIFY2(messenger->said[0].text.startsWith(QStringLiteral("El archivo de usuarios ")),
            qPrintable(messenger->said[0].text));
        QCOMPARE(desktop.calls, QStringList({ "help file" })); // the desktop was never touched
    }
};

} // namespace start_up_cases

// The class is named with its namespace because the macro stands outside it. The moc file included
// below holds the meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
VELMOR_QT_TEST_MAIN(tst_start_up, start_up_cases::StartUpTest)
#include "start_up_test.moc"
