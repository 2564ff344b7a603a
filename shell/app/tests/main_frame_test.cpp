/*
 * Runs the main frame against a temporary installation and checks its menus, rights, child
 * windows, title, clock and closing. Before a test, init() sets up recorders, a driver for modal
 * dialogs, an empty procedure registry, one supervisor and two clerks. A test then usually grants
 * a mask on "Main", signs a user on in a MainFrame, and picks menu items by their path of texts.
 * Sketch windows stand in the registry under the names that the menu starts, so a test sees what
 * opens without any real window. A handler for a modal dialog has to be registered before the step
 * that opens it, because that step returns only once the dialog is gone.
 */
#include <QDialogButtonBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtPrintSupport/QPrintDialog>

#include "dictionary/globals.h"
#include "dictionary/tests/support/source_folder.h"
#include "shell/access/access_library.h"
#include "shell/access/tests/temporary_installation.h"
#include "shell/access/tests/window_test_support.h"
#include "shell/access/user_administration.h"
#include "shell/access/windows/access_rights_service.h"
#include "shell/access/windows/change_password_dialog.h"
#include "shell/access/windows/lock_screen_dialog.h"
#include "shell/access/windows/sign_on_dialog.h"
#include "shell/access/windows/user_list_dialog.h"
#include "shell/app/frame_clock.h"
#include "shell/app/main_frame.h"
#include "shell/app/menu_table.h"
#include "shell/app/spanish_language.h"
#include "shell/app/tests/menu_path.h"
#include "shell/support/procedure.h"
#include "shell/support/procedure_call.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/tests/qt_test_program.h"
#include "shell/support/tests/support_test_kit.h"

#include <algorithm>
#include <memory>

// A namespace of its own: the window tests of this folder are compiled together.
namespace main_frame_cases {

using namespace vlm;
using namespace vlm::test;

namespace {

constexpr const char* BossPassword = "clave del jefe";
constexpr const char* ClerkPassword = "clave secreta";
// Eleven ones, bits 0 to 10: bit 0 is Access and bits 1 to 10 are those listed in governedMenus().
// A test takes one right away with EveryMenu & ~(1u << bit).
constexpr std::uint32_t EveryMenu = 0x7FF; // Access and the ten menu rights

// A window of the kind the menu starts, without files: enough to be a child of the frame. One told
// to stay open refuses to close, as a window with unfinished work does.
class SketchWindow final : public Procedure {
public:
    SketchWindow(std::string name, QString title, WindowKind kind)
        : Procedure(std::move(name),
            { .kind = kind,
                .title = std::move(title),
                .controls = { staticText("Ventana de prueba"), button("&Cerrar") } })
    {
    }
    // Read at each attempt to close, so a test can turn it on, see the frame refuse to close, and
    // turn it off again.
    bool staysOpen = false;

protected:
    // Returning false vetoes the closing. The frame has to respect that veto when it closes its
    // children, which aWindowThatWillNotCloseKeepsTheFrameOpen checks.
    bool closingWindow() override { return !staysOpen; }
};

// A window with one button that rights guard, pressed also by the Insert key and a menu item.
class GuardedSketch final : public Procedure {
public:
    // The numbers follow the order of the controls list in the constructor, from 1: "&Agregar" is
    // 1 and "&Cerrar" is 2. A control inserted before them there shifts both.
    enum Control { Add = 1, Close };

    GuardedSketch()
        : Procedure("BROWSESKETCH",
            { .kind = WindowKind::Child,
                .title = QStringLiteral("Ventana con derechos"),
                .controls = { button("&Agregar"), button("&Cerrar") } })
    {
        // The place of a name in the list gives its bit: Access is mask 1 and Agregar is mask 2,
        // which are the values that the tests pass to setGrant for "BrowseSketch".
        setRights("BrowseSketch", "Access|Agregar");
        guard(Add, "Agregar");
        // The key and the menu item both lead to the guarded button rather than to a slot of their
        // own, so the single guard on Add governs them too.
        routeKey(Add, QKeySequence(Qt::Key_Insert));
        addItem = menuRoute(QStringLiteral("&Agregar"), Add);
        // Counting the button's own clicked signal covers all the routes at once: whichever way
        // the press came, it adds one here, and a press that was stopped adds nothing.
        connect(control<QPushButton>(Add), &QPushButton::clicked, this, [this] { ++adds; });
    }

    // Kept so that a test can trigger the item and ask whether it is enabled without opening a
    // menu.
    QAction* addItem = nullptr;
    int adds = 0;
};

void addSketch(
    ProcedureRegistry& registry, const std::string& name, const QString& title, WindowKind kind = WindowKind::Child)
{
    // The factory runs later, when a menu item starts the procedure, so it captures copies and not
    // references to the arguments. Each run builds a new window, which is why choosing an item
    // twice gives two.
    registry.add(name, [name, title, kind] { return std::make_unique<SketchWindow>(name, title, kind); });
}

// Reads the visible flag of the actions on the bar, not of widgets, so it also works on a frame
// that was never shown. Submenus are not looked into.
QStringList visibleMenus(MainFrame& frame)
{
    QStringList shown;
    for (QAction* action : frame.menuBar()->actions())
        if (action->isVisible())
            shown << action->text();
    return shown;
}

struct Governed {
    // A bit position, not a mask: bit 4, "&Ventas", is mask 16 in the tests that write their masks
    // out.
    int bit;
    // The texts from the menu bar down, with their ampersands, as actionAt() takes them. Bits 8
    // and 10 govern submenus of "&Archivo", so their paths have two steps.
    QStringList path;
};

// The menu each bit of the frame's right list governs.
const std::vector<Governed>& governedMenus()
{
    static const std::vector<Governed> menus = {
        { 1, { "&Tablas" } },
        { 2, { "C&ompras" } },
        { 3, { "Al&macen" } },
        { 4, { "&Ventas" } },
        { 5, { "&Caja" } },
        { 6, { "&Informes" } },
        { 7, { "&Seguridad" } },
        { 8, { "&Archivo", "SISTEMAS" } },
        { 9, { "Co&ncesionario" } },
        { 10, { "&Archivo", "UTILITARIOS" } },
    };
    return menus;
}

// Entries that no menu right governs: they are expected whichever single right is missing, and
// also with Access alone.
const QList<QStringList> alwaysThere = {
    { "&Archivo" },
    { "&Archivo", "Configuracion de la Impresora" },
    { "&Archivo", "Configuracion del Sistema" },
    { "&Archivo", "Salir del Sistema" },
};

// The window a child of the workspace holds.
template <class W> W* windowIn(QMdiSubWindow* child)
{
    // Searches the whole tree below the child and gives null when it holds no window of type W, so
    // a wrong kind of window shows up as a null pointer.
    return child->findChild<W*>();
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// The frame shown with a user signed on through the access layer, whose rights every window asks for
// while it stands.
struct FrameSignedOn {
    // The members are built in the order of their declaration: the service for this handle, its
    // installation, then the frame. The service is therefore in place before any window can ask it
    // for rights.
    FrameSignedOn(ProcedureRegistry& registry, Long handle)
        : rights(handle)
        , frame(registry)
    {
        frame.signOn(handle);
        frame.show();
        frame.activateWindow();
    }

    // Ties the global service pointer to a scope. On the way out the frame is destroyed first,
    // then the pointer is set back to null, and the service itself goes last, so the pointer never
    // refers to a destroyed service.
    struct Installed {
        explicit Installed(RightsService* service) { installRightsService(service); }
        ~Installed() { installRightsService(nullptr); }
    };
    AccessRightsService rights;
    Installed installed { &rights }; // declared before the frame: the frame goes first
    MainFrame frame;
};

} // namespace

// The helpers up to choose() stand outside the slots, so Qt Test does not run them as tests. A
// slot whose name ends in _data supplies the rows for the test of the same name, and init() and
// cleanup() run around each row.
class MainFrameTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TemporaryInstallation> installation;
    std::unique_ptr<RecordingMessenger> messenger;
    std::unique_ptr<WarningRecorder> warnings;
    std::unique_ptr<WindowDriver> driver;
    std::unique_ptr<ProcedureRegistry> registry;
    // The supervisor's handle, obtained in prepareUsers(). It stays in use all through a test to
    // change the clerks' grants, also while a clerk is signed on in the frame.
    Long boss = 0;

    // A supervisor and two clerks; the clerks' rights on the frame are set by each test.
    void prepareUsers()
    {
        // A failed QVERIFY leaves only this function, but it marks init() as failed, and Qt Test
        // then skips the test itself. A test can therefore count on all three users being there.
        QVERIFY(ds_CreSec().isOk());
        boss = accessControl().createFirstSupervisor("jefe", "Juan Pérez", BossPassword, BossPassword).handle;
        QVERIFY(boss != 0);
        UserAdministration admin(accessControl(), boss);
        QVERIFY(admin.addUser("cajera", "María Quispe", 5, ClerkPassword, ClerkPassword).ok);
        QVERIFY(admin.addUser("almacenero", "Pedro Soto", 5, ClerkPassword, ClerkPassword).ok);
        // Registers the frame's right list up front, so that a test can grant bits of it before it
        // has built any frame.
        ds_SetAccess(boss, MainRightName, MainRightList);
    }

    // Replaces the whole mask and adds nothing to it: after 1 | 16, granting 1 | 32 gives "&Caja"
    // and takes "&Ventas" away. An open frame does not notice until it is activated or
    // readRights() is called.
    void grant(const char* login, std::uint32_t mask)
    {
        QVERIFY(UserAdministration(accessControl(), boss).setGrant(login, "Main", mask).ok);
    }

    Long signOnAs(const char* login, std::uint32_t mask)
    {
        // The grant comes before the sign-on, so the mask is already stored when a frame reads the
        // rights of the handle returned here.
        grant(login, mask);
        return accessControl().signOn(login, ClerkPassword).handle;
    }

    void whenSignOnAsks(const char* login)
    {
        // The handler runs after this function has returned, hence the capture by value. Only the
        // pointer of login is copied, not its characters, so the string must live on until the
        // dialog opens; the callers pass literals.
        driver->when<SignOnDialog>([=](SignOnDialog* dialog) {
            type(dialog, "login", QString::fromUtf8(login));
            type(dialog, "password", QString::fromUtf8(ClerkPassword));
            pressOk(dialog);
        });
    }

    void choose(MainFrame& frame, const QStringList& path)
    {
        QAction* item = actionAt(frame, path);
        QVERIFY(item);
        // Triggers the action itself without opening the menus above it. When the item shows a
        // modal dialog, control comes back only after it has closed, so the caller can check the
        // result on its next line.
        item->trigger();
    }

private slots:
    void init()
    {
        // Made first and removed last, because the users created below live in it.
        installation = std::make_unique<TemporaryInstallation>();
        messenger = std::make_unique<RecordingMessenger>();
        warnings = std::make_unique<WarningRecorder>();
        driver = std::make_unique<WindowDriver>();
        registry = std::make_unique<ProcedureRegistry>();
        // A global that several tests overwrite; setting it here keeps one test's company out of
        // the title that the next one expects.
        Gd_CFG_Empresa = "COMERCIAL ANDINA SAC";
        prepareUsers();
    }
    void cleanup()
    {
        // Clears the handler for modal calls. The one set in theAccountsReminderIsCalledNotStarted
        // refers to local variables of that test, which no longer exist once it has ended.
        driveModalCalls({});
        driver.reset();
        registry.reset();
        warnings.reset();
        messenger.reset();
        installation.reset();
    }

    void opensWithItsWorkspaceAndCloses()
    {
        // Built without a registry and without a sign-on: the workspace, the start of the title
        // and the closing must not depend on either.
        MainFrame frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(frame.workspace() != nullptr);
        QCOMPARE(frame.centralWidget(), frame.workspace());
        QVERIFY(frame.windowTitle().startsWith(QStringLiteral("Control de Almacén")));
        QVERIFY(frame.close());
        QVERIFY(!frame.isVisible());
    }

    void theMenuBarShowsTheTableInOrder()
    {
        MainFrame frame(*registry);
        frame.signOn(boss);
        // Nine menus although the list has ten menu rights: two of those govern submenus of
        // "&Archivo", which leaves eight, and "&Archivo" itself makes nine.
        QCOMPARE(visibleMenus(frame),
            QStringList({ "&Archivo", "&Tablas", "Co&ncesionario", "C&ompras", "Al&macen", "&Ventas", "&Caja",
                "&Informes", "&Seguridad" }));
        // Each action stands where its entry stands: text, separators, status text, shortcut, submenus.
        std::function<void(const QList<QAction*>&, const std::vector<MenuEntry>&)> compare
            = [&](const QList<QAction*>& actions, const std::vector<MenuEntry>& entries) {
                  // Comes before the loop because the loop indexes the actions by the position of
                  // the entries. A failed comparison leaves only this level of the recursion, yet
                  // the test still counts as failed.
                  QCOMPARE(actions.size(), qsizetype(entries.size()));
                  for (std::size_t i = 0; i < entries.size(); ++i) {
                      const MenuEntry& entry = entries[i];
                      QAction* action = actions[qsizetype(i)];
                      QCOMPARE(action->isSeparator(), entry.kind == MenuEntry::Kind::Separator);
                      if (entry.kind == MenuEntry::Kind::Separator)
                          continue;
                      QCOMPARE(action->text(), text(entry.text));
                      QCOMPARE(action->statusTip(), text(entry.statusTip));
                      // Checked in both directions: an entry of kind Menu must have a submenu, and
                      // a plain item must not have one. The recursion below then goes into the
                      // submenu with the entries of that same entry.
                      QCOMPARE(action->menu() != nullptr, entry.kind == MenuEntry::Kind::Menu);
                      if (action->menu())
                          compare(action->menu()->actions(), entry.entries);
                  }
              };
        compare(frame.menuBar()->actions(), mainMenu());
        // The walk compares the frame with its own table; these lines compare two items with fixed
        // values, so a wrong entry in the table is noticed as well.
        QCOMPARE(actionAt(frame, { "&Tablas", "Consultar Articulos" })->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QCOMPARE(actionAt(frame, { "&Archivo", "Salir del Sistema" })->statusTip(),
            QStringLiteral("Salir de la aplicacion"));
    }

    void eachRightGovernsItsMenu_data()
    {
        QTest::addColumn<int>("bit");
        for (const Governed& g : governedMenus())
            QTest::newRow(qPrintable(QStringLiteral("bit %1 %2").arg(g.bit).arg(g.path.join(" > ")))) << g.bit;
    }
    void eachRightGovernsItsMenu()
    {
        QFETCH(int, bit);
        MainFrame frame(*registry);
        // For bit 4 the mask is 0x7FF without 16, which is 0x7EF: everything but "&Ventas". Taking
        // away one right at a time shows that each bit governs its own menu and no other in the
        // list.
        frame.signOn(signOnAs("cajera", EveryMenu & ~(1u << bit)));
        for (const Governed& g : governedMenus()) {
            QAction* menu = actionAt(frame, g.path);
            QVERIFY(menu);
            if (g.bit != bit) {
                QVERIFY2(menu->isVisible() && menu->isEnabled(), qPrintable(g.path.join(" > ")));
                continue;
            }
            QVERIFY2(!menu->isVisible(), qPrintable(g.path.join(" > ")));
            // Without its right a menu is disabled as well, except "UTILITARIOS", which is only hidden:
            // shown again by other means, it is the only one that works.
            menu->setVisible(true);
            // Qt may report an action as disabled merely because it is hidden, so the question is
            // asked after showing it. The answer should be true for bit 10 only.
            QCOMPARE(menu->isEnabled(), bit == 10);
        }
        for (const QStringList& path : alwaysThere) {
            QAction* action = actionAt(frame, path);
            QVERIFY(action);
            QVERIFY(action->isVisible() && action->isEnabled());
        }
    }

    void onlyTheAccessRightLeavesOnlyArchivo()
    {
        MainFrame frame(*registry);
        // Mask 1 is bit 0 alone: the user may enter the program but has none of the menu rights.
        frame.signOn(signOnAs("cajera", 1));
        QCOMPARE(visibleMenus(frame), QStringList({ "&Archivo" }));
        QVERIFY(!actionAt(frame, { "&Archivo", "UTILITARIOS" })->isVisible());
        QVERIFY(!actionAt(frame, { "&Archivo", "SISTEMAS" })->isVisible());
        for (const QStringList& path : alwaysThere)
            QVERIFY(actionAt(frame, path)->isVisible());
    }

    void aChangeOfUserAppliesTheNewUsersRights()
    {
        MainFrame frame(*registry);
        frame.signOn(signOnAs("cajera", 1 | 2 | 128)); // Tablas and Seguridad
        grant("almacenero", 1 | 8); // Almacen
        QCOMPARE(visibleMenus(frame), QStringList({ "&Archivo", "&Tablas", "&Seguridad" }));

        // The answer is prepared first, because the menu item below opens the sign-on dialog and
        // waits for it.
        whenSignOnAsks("almacenero");
        choose(frame, { "&Seguridad", "Cambiar Usuario" });
        QCOMPARE(visibleMenus(frame), QStringList({ "&Archivo", "Al&macen" }));
        // Hiding alone is not enough when the user changes: the menu that the earlier user had
        // must be disabled too, so that its shortcuts stop working.
        QVERIFY(!actionAt(frame, { "&Tablas" })->isEnabled());
        QCOMPARE(frame.windowTitle(), QStringLiteral("Control de Almacén - COMERCIAL ANDINA SAC Usuario : PEDRO SOTO"));

        // The way back checks that rights are restored and not only removed: "&Tablas" has to be
        // enabled again, not just visible. This time the change is called directly and not through
        // the menu.
        whenSignOnAsks("cajera");
        frame.changeUser();
        QCOMPARE(visibleMenus(frame), QStringList({ "&Archivo", "&Tablas", "&Seguridad" }));
        QVERIFY(actionAt(frame, { "&Tablas" })->isEnabled());
        QVERIFY(!actionAt(frame, { "Al&macen" })->isEnabled());
        // The name was stored as "María Quispe"; the capitals must reach the accented letter too,
        // giving "MARÍA" with its accent.
        QCOMPARE(
            frame.windowTitle(), QStringLiteral("Control de Almacén - COMERCIAL ANDINA SAC Usuario : MARÍA QUISPE"));
        QVERIFY(messenger->said.empty());
    }

    // The guarded sketch window, with "Agregar" under its own right, open to the cashier.
    void grantSketch()
    {
        registry->add("BROWSESKETCH", [] { return std::make_unique<GuardedSketch>(); });
        ds_SetAccess(boss, "BrowseSketch", "Access|Agregar");
        // Mask 3 is Access and Agregar together. The window's right list is registered just
        // before, as prepareUsers() does for the frame.
        QVERIFY(UserAdministration(accessControl(), boss).setGrant("cajera", "BrowseSketch", 1 | 2).ok);
    }

    // Every way to press a guarded button of a window left open follows the user signed on now.
    void anOpenWindowFollowsTheRightsOfTheUserWhoTookOver_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("change of user") << "change";
        QTest::newRow("the supervisor takes Access away") << "revoke";
    }
    void anOpenWindowFollowsTheRightsOfTheUserWhoTookOver()
    {
        QFETCH(QString, how);
        grantSketch();
        // The other clerk holds "Agregar" but not the window itself.
        QVERIFY(UserAdministration(accessControl(), boss).setGrant("almacenero", "BrowseSketch", 2).ok);
        grant("almacenero", EveryMenu);
        // The sketch asks the installed rights service whether its button is allowed, so a
        // MainFrame alone would not do here.
        FrameSignedOn signedOn(*registry, signOnAs("cajera", EveryMenu));
        MainFrame& frame = signedOn.frame;
        // Qt delivers shortcuts only in an active window, and the Insert key below depends on one.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QVERIFY(registry->start("BROWSESKETCH", &frame));
        QCOMPARE(frame.workspace()->subWindowList().size(), 1);
        auto* window = windowIn<GuardedSketch>(frame.workspace()->subWindowList()[0]);
        QVERIFY(window);
        auto* add = window->control<QPushButton>(GuardedSketch::Add);
        // Each route presses the button while the right is there.
        QVERIFY(add->isEnabled());
        QVERIFY(window->press(GuardedSketch::Add));
        window->addItem->trigger();
        QTest::keyClick(window, Qt::Key_Insert);
        QTest::mouseClick(add, Qt::LeftButton);
        // One press for each route: press(), the menu item, the Insert key and the mouse. This
        // proves that the routes work before the right is lost; otherwise the same count at the
        // end would mean nothing.
        QCOMPARE(window->adds, 4);

        if (how == QLatin1String("change")) {
            whenSignOnAsks("almacenero");
            frame.changeUser();
        } else {
            QVERIFY(UserAdministration(accessControl(), boss).setGrant("cajera", "BrowseSketch", 2).ok);
        }
        // The window reads its rights when it is activated again.
        QEvent activated(QEvent::WindowActivate);
        // sendEvent() delivers at once, so the checks below already see the new rights, and no
        // real change of focus is needed.
        QApplication::sendEvent(window, &activated);
        // Both rows end with mask 2 on this window: Agregar is still set but Access is gone. The
        // button must be disabled even though its own bit is there.
        QVERIFY(!add->isEnabled());
        QVERIFY(!window->addItem->isEnabled());
        // A refused press() returns false, as the earlier accepted one returned true.
        QVERIFY(!window->press(GuardedSketch::Add));
        window->addItem->trigger();
        QTest::keyClick(window, Qt::Key_Insert);
        QTest::mouseClick(add, Qt::LeftButton);
        // Still 4, so none of the four routes got through.
        QCOMPARE(window->adds, 4);
    }

    void theRightsAreReadAgainWhenTheFrameIsActivated()
    {
        MainFrame frame(*registry);
        frame.signOn(signOnAs("cajera", 1 | 16));
        QVERIFY(actionAt(frame, { "&Ventas" })->isVisible());
        grant("cajera", 1 | 32); // a supervisor changed her rights meanwhile
        // The new grant is stored but the frame still works with the mask it read before; it is
        // the activation below that makes it read again.
        QVERIFY(actionAt(frame, { "&Ventas" })->isVisible());
        QEvent activated(QEvent::WindowActivate);
        QApplication::sendEvent(&frame, &activated);
        QVERIFY(!actionAt(frame, { "&Ventas" })->isVisible());
        QVERIFY(actionAt(frame, { "&Caja" })->isVisible());
        // 33 is 1 + 32, Access and "&Caja": the mask is taken over whole, with nothing left of the
        // old 16.
        QCOMPARE(frame.rights(), 33u);
    }

    // A window behind another reads the new user's rights before a click can press its button.
    void aWindowBehindAnotherFollowsTheNewUserBeforeItsButtonIsClicked()
    {
        grantSketch();
        addSketch(*registry, "BROWSEBOLETAS", QStringLiteral("Boletas de Venta"));
        grant("almacenero", EveryMenu);
        FrameSignedOn signedOn(*registry, signOnAs("cajera", EveryMenu));
        MainFrame& frame = signedOn.frame;
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QVERIFY(registry->start("BROWSESKETCH", &frame));
        auto* window = windowIn<GuardedSketch>(frame.workspace()->subWindowList()[0]);
        QVERIFY(registry->start("BROWSEBOLETAS", &frame));
        // The list is in order of creation, so entry 0 is the guarded sketch and entry 1 the
        // window opened after it, which is now in front.
        QCOMPARE(frame.workspace()->activeSubWindow(), frame.workspace()->subWindowList()[1]);
        auto* add = window->control<QPushButton>(GuardedSketch::Add);
        QVERIFY(add->isEnabled());

        whenSignOnAsks("almacenero");
        frame.changeUser();
        // The sign-on dialog took the activation, so the frame asks for it back before the click.
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // The click first activates the sub-window, and the sketch reads its rights at that
        // moment. By the time the press reaches the button it is already disabled, so nothing is
        // counted; without that order the new user would get one press through.
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(window->adds, 0);
        QCOMPARE(frame.workspace()->activeSubWindow(), frame.workspace()->subWindowList()[0]);
        QVERIFY(!add->isEnabled());
    }

    void withoutAccessNoMenuRightCounts()
    {
        // Registered so that Ctrl+A would open a window if it still worked. An empty workspace at
        // the end then proves that the shortcut is off, not that the procedure is missing.
        addSketch(*registry, "BROWSEARTICULO_GENERAL", QStringLiteral("Consultar Articulos"));
        MainFrame frame(*registry);
        frame.signOn(signOnAs("cajera", EveryMenu));
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // The mask is 0x7FE: all ten menu bits are still set, and yet none of their menus may
        // show, because without bit 0 the others do not count.
        grant("cajera", EveryMenu & ~1u); // the supervisor takes the program away, not the menus
        QEvent activated(QEvent::WindowActivate);
        QApplication::sendEvent(&frame, &activated);
        QCOMPARE(visibleMenus(frame), QStringList({ "&Archivo" }));
        for (const Governed& g : governedMenus())
            QVERIFY2(!actionAt(frame, g.path)->isVisible(), qPrintable(g.path.join(" > ")));
        QVERIFY(!actionAt(frame, { "&Tablas" })->isEnabled());
        QTest::keyClick(&frame, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(frame.workspace()->subWindowList().isEmpty());
    }

    // The company is clipped and the user's full name is in capitals; a fresh installation, without a
    // company yet, leaves no gap for it.
    void theTitleNamesTheCompanyAndTheUser_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("title");
        QTest::newRow("a company") << "FERRETERIA EL SOL"
                                   << "Control de Almacén - FERRETERIA EL SOL Usuario : MARÍA QUISPE";
        QTest::newRow("a fresh installation") << ""
                                              << "Control de Almacén - Usuario : MARÍA QUISPE";
    }
    void theTitleNamesTheCompanyAndTheUser()
    {
        QFETCH(QString, company);
        QFETCH(QString, title);
        // Set before the sign-on, because the title is read right after it.
        Gd_CFG_Empresa = company.toStdString();
        MainFrame frame(*registry);
        frame.signOn(signOnAs("cajera", 1));
        QCOMPARE(frame.windowTitle(), title);
    }

    void aCompanyChangedInAWindowShowsInTheTitleWhenTheWindowCloses()
    {
        addSketch(*registry, "BROWSECONFIG", QStringLiteral("Configuracion"));
        MainFrame frame(*registry);
        frame.signOn(signOnAs("cajera", 1));
        frame.show();
        choose(frame, { "&Archivo", "Configuracion del Sistema" });
        QCOMPARE(frame.workspace()->subWindowList().size(), 1);
        // Written directly, since the sketch has no field for it. The frame has to write its title
        // again when the child closes, without a new sign-on.
        Gd_CFG_Empresa = "FERRETERIA EL SOL";
        QVERIFY(frame.workspace()->subWindowList()[0]->close());
        QVERIFY(frame.windowTitle().contains(QStringLiteral("FERRETERIA EL SOL")));
    }

    void choosingAnItemTwiceOpensTwoIndependentWindows()
    {
        addSketch(*registry, "BROWSEBOLETAS", QStringLiteral("Boletas de Venta"));
        MainFrame frame(*registry);
        frame.signOn(signOnAs("cajera", 1 | 16));
        frame.show();
        choose(frame, { "&Ventas", "Boletas de Venta" });
        choose(frame, { "&Ventas", "Boletas de Venta" });
        const QList<QMdiSubWindow*> children = frame.workspace()->subWindowList();
        QCOMPARE(children.size(), 2);
        for (QMdiSubWindow* child : children) {
            auto* window = windowIn<SketchWindow>(child);
            QVERIFY(window);
            QCOMPARE(window->procedureName(), std::string("BROWSEBOLETAS"));
            QVERIFY(child->isVisible());
        }
        // The closed child may be deleted after this, so only the second pointer of the list is
        // used from here on.
        QVERIFY(children[0]->close());
        QVERIFY(children[1]->isVisible()); // each lives on its own
        QVERIFY(warnings->shown.empty());
    }

    void anItemWhoseProcedureIsNotBuiltNamesItAndDoesNothingElse_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("procedure");
        // The rows take the different ways to a procedure: one started as a window, one called and
        // waited for, and one deep inside submenus. The registry is empty, so none of the names is
        // found.
        QTest::newRow("started") << QStringList({ "&Ventas", "Boletas de Venta" }) << "BROWSEBOLETAS";
        QTest::newRow("called") << QStringList({ "&Informes", "Cuentas Corrientes general" }) << "AVISOS_CTACTE";
        QTest::newRow("in a submenu") << QStringList({ "&Archivo", "SISTEMAS", "SisCont", "Origenes" })
                                      << "BROWSEORIGEN_SISCONT";
    }
    void anItemWhoseProcedureIsNotBuiltNamesItAndDoesNothingElse()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, procedure);
        MainFrame frame(*registry);
        frame.signOn(boss);
        choose(frame, path);
        // Exactly one warning, and the check also protects the access to shown[0] below, since a
        // failed QCOMPARE leaves the test.
        QCOMPARE(warnings->shown.size(), std::size_t { 1 });
        QVERIFY2(text(warnings->shown[0].text).contains(procedure), warnings->shown[0].text.c_str());
        QVERIFY(frame.workspace()->subWindowList().isEmpty());
    }

    void theAccountsReminderIsCalledNotStarted()
    {
        addSketch(*registry, "AVISOS_CTACTE", QStringLiteral("CUENTAS CORRIENTES"));
        QStringList driven;
        // Starts as true so that the test fails if the handler never runs: only a look at an empty
        // workspace during the call can make it false.
        bool openAsChild = true;
        MainFrame frame(*registry);
        frame.signOn(boss);
        frame.show();
        // Handles the called window while the menu item is waiting. procedureReturn() ends the
        // call, so choose() can come back.
        driveModalCalls([&](Procedure& called) {
            driven << text(called.procedureName());
            openAsChild = !frame.workspace()->subWindowList().isEmpty();
            called.procedureReturn();
        });
        choose(frame, { "&Informes", "Cuentas Corrientes general" });
        QCOMPARE(driven, QStringList({ "AVISOS_CTACTE" })); // the menu waited for its answer
        QVERIFY(!openAsChild);
        QVERIFY(frame.workspace()->subWindowList().isEmpty());
    }

    void ctrlAOpensTheArticleQueryOnlyWithTablas()
    {
        addSketch(*registry, "BROWSEARTICULO_GENERAL", QStringLiteral("Consultar Articulos"));
        MainFrame frame(*registry);
        // Mask 17 is Access and "&Ventas"; bit 1, which "&Tablas" needs, is missing.
        frame.signOn(signOnAs("cajera", 1 | 16));
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(&frame, Qt::Key_A, Qt::ControlModifier);
        actionAt(frame, { "&Tablas", "Consultar Articulos" })->trigger(); // nor by any other way
        QVERIFY(frame.workspace()->subWindowList().isEmpty()); // "&Tablas" is not hers

        // The new mask is 3, so "&Tablas" arrives and "&Ventas" goes. readRights() stands in for
        // the activation used in other tests, and the same key must now open the window.
        grant("cajera", 1 | 2);
        frame.readRights();
        QTest::keyClick(&frame, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(frame.workspace()->subWindowList().size(), 1);
        QCOMPARE(windowIn<SketchWindow>(frame.workspace()->subWindowList()[0])->procedureName(),
            std::string("BROWSEARTICULO_GENERAL"));
    }

    void theSecurityItemsOpenTheAccessDialogs()
    {
        MainFrame frame(*registry);
        frame.signOn(boss);
        QStringList opened;
        driver->when<UserListDialog>([&](UserListDialog* dialog) {
            opened << QStringLiteral("usuarios");
            // Closing the dialog from inside the handler lets choose() return; a handler that left
            // it open would hold up the test.
            dialog->reject();
        });
        choose(frame, { "&Seguridad", "Consultar Usuarios" });
        driver->when<ChangePasswordDialog>([&](ChangePasswordDialog* dialog) {
            opened << QStringLiteral("contraseña");
            dialog->reject();
        });
        choose(frame, { "&Seguridad", "Cambiar Password" });
        driver->when<LockScreenDialog>([&](LockScreenDialog* dialog) {
            opened << QStringLiteral("bloqueo");
            // The lock opens with the password of the user signed on in the frame, here the
            // supervisor.
            type(dialog, "password", QString::fromUtf8(BossPassword));
            pressOk(dialog);
        });
        choose(frame, { "&Seguridad", "Bloquear Sistema" });
        QCOMPARE(opened, QStringList({ "usuarios", "contraseña", "bloqueo" }));
        // Locking and unlocking must leave the supervisor's session standing.
        QVERIFY(accessControl().signedOn(boss));
    }

    // A locked screen takes three passwords, as the sign-on does: then it gives up and the program ends,
    // with the frame still locked behind it.
    void aLockedScreenEndsTheProgramAfterThreeWrongPasswords()
    {
        MainFrame frame(*registry);
        frame.signOn(boss);
        // Records the end of the program while it exists, and the test goes on to check it. It has
        // to be there before the lock gives up.
        EndRecorder end;
        int refused = 0;
        driver->when<LockScreenDialog>([&](LockScreenDialog* dialog) {
            // Allows four tries, one more than the lock should take. If a fourth were accepted,
            // refused would reach 4 and the comparison with 3 would fail; normally the loop ends
            // because the dialog has gone.
            for (int tries = 0; tries < 4 && dialog->isVisible(); ++tries) {
                // Differs from BossPassword only in its last letter, so a comparison that is not
                // exact would let it in.
                type(dialog, "password", QStringLiteral("clave del jefa"));
                pressOk(dialog);
                refused += dialog->refusal().isEmpty() ? 0 : 1;
            }
        });
        choose(frame, { "&Seguridad", "Bloquear Sistema" });
        QCOMPARE(refused, 3);
        QVERIFY(messenger->saidSomething(QStringLiteral("Se agotaron los intentos")));
        QCOMPARE(end.ends.size(), std::size_t { 1 });
        QVERIFY(WindowDriver::shown<LockScreenDialog>() == nullptr);
    }

    void theUserListIsRefusedToAClerk()
    {
        MainFrame frame(*registry);
        // She holds the right to "&Seguridad", so the item can be chosen; the refusal comes after
        // that and depends on her not being a supervisor.
        frame.signOn(signOnAs("cajera", 1 | 128));
        choose(frame, { "&Seguridad", "Consultar Usuarios" });
        QVERIFY(messenger->saidSomething(QStringLiteral("Solo un supervisor")));
    }

    void thePrinterSetUpOpensThePrintDialog()
    {
        MainFrame frame(*registry);
        frame.signOn(signOnAs("cajera", 1));
        QString title;
        driver->when<QPrintDialog>([&](QPrintDialog* dialog) {
            // Copied inside the handler, because the dialog no longer exists when choose()
            // returns.
            title = dialog->windowTitle();
            dialog->reject();
        });
        choose(frame, { "&Archivo", "Configuracion de la Impresora" });
        QCOMPARE(title, QStringLiteral("Configuracion de la Impresora"));
    }

    void exitClosesTheFrameWithItsWindows()
    {
        addSketch(*registry, "BROWSEBOLETAS", QStringLiteral("Boletas de Venta"));
        // The other kind of window: a dialog that stands as a window of its own and not inside the
        // workspace. Closing the frame must take both kinds with it.
        addSketch(*registry, "WINREPCJA_DIARIO", QStringLiteral("Reporte Diario"), WindowKind::Dialog);
        MainFrame frame(*registry);
        frame.signOn(boss);
        frame.show();
        int closed = 0;
        connect(&frame, &MainFrame::closed, this, [&] { ++closed; });
        choose(frame, { "&Ventas", "Boletas de Venta" });
        choose(frame, { "&Ventas", "Boletas de Venta" });
        choose(frame, { "&Caja", "Rep Diario" });
        // Closing may delete these widgets. A QPointer turns null when that happens, whereas a
        // plain pointer would be left dangling for the checks at the end.
        QList<QPointer<QWidget>> windows;
        for (SketchWindow* window : frame.findChildren<SketchWindow*>())
            windows << window->hostWindow();
        QCOMPARE(windows.size(), 3);
        // Only the dialog is a top-level window; the two "Boletas de Venta" are children of the
        // workspace. This makes sure that the closing below is tried on both kinds.
        QVERIFY(std::ranges::count_if(windows, [](const QPointer<QWidget>& w) { return w->isWindow(); }) == 1);

        choose(frame, { "&Archivo", "Salir del Sistema" });
        QCOMPARE(closed, 1);
        QVERIFY(!frame.isVisible());
        // A window that was deleted and one that is only hidden both count as closed.
        for (const QPointer<QWidget>& window : windows)
            QVERIFY(!window || !window->isVisible());
    }

    void aWindowThatWillNotCloseKeepsTheFrameOpen()
    {
        addSketch(*registry, "BROWSEBOLETAS", QStringLiteral("Boletas de Venta"));
        MainFrame frame(*registry);
        frame.signOn(boss);
        frame.show();
        int closed = 0;
        connect(&frame, &MainFrame::closed, this, [&] { ++closed; });
        choose(frame, { "&Ventas", "Boletas de Venta" });
        auto* window = windowIn<SketchWindow>(frame.workspace()->subWindowList()[0]);
        window->staysOpen = true;
        // The refusal of one child must reach the frame: close() gives false, closed is not
        // emitted and the frame stays visible.
        QVERIFY(!frame.close());
        QCOMPARE(closed, 0);
        QVERIFY(frame.isVisible());
        window->staysOpen = false;
        // The earlier refusal leaves nothing behind: the same frame closes at the next attempt and
        // emits closed once.
        QVERIFY(frame.close());
        QCOMPARE(closed, 1);
    }

    void theClockWritesWeekdayDateAndTime_data()
    {
        QTest::addColumn<int>("date");
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QString>("timeText");
        // Day number 4 is 1 January 1801, so day 0 would be 28 December 1800. Midnight is written
        // as 12 a. m., not as 0.
        QTest::newRow("the first day of 1801") << 4 << toStdTime(0, 0, 0) << "jueves, 1 de enero de 1801"
                                               << "12:00:00 a. m.";
        // 15:05:07 becomes 3:05:07: the hour loses 12 and takes no leading zero, while minutes and
        // seconds keep two digits.
        QTest::newRow("a Saturday afternoon")
            << int(toStdDate(2024, 3, 2)) << toStdTime(15, 5, 7) << "sábado, 2 de marzo de 2024"
            << "3:05:07 p. m.";
        // Noon is the other edge of the twelve-hour clock: 12:30 stays 12 and is already p. m.
        QTest::newRow("a Sunday at noon")
            << int(toStdDate(2026, 11, 29)) << toStdTime(12, 30, 0) << "domingo, 29 de noviembre de 2026"
            << "12:30:00 p. m.";
    }
    void theClockWritesWeekdayDateAndTime()
    {
        QFETCH(int, date);
        QFETCH(int, time);
        QFETCH(QString, dateText);
        QFETCH(QString, timeText);
        QCOMPARE(FrameClock::dateText(date), dateText);
        QCOMPARE(FrameClock::timeText(time), timeText);
    }

    // Qt's own buttons and dialogs speak the firm's language once the program has loaded it.
    void qtsOwnTextsAreSpanish()
    {
        QVERIFY(installSpanish());
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
        // The ampersand that marks the access key is removed, so the test depends on the word
        // alone and not on where the mark stands.
        QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sí"));
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
        // A default QLocale takes the language of the program, so this shows that the locale was
        // changed as well as the texts of the buttons.
        QCOMPARE(QLocale().toString(QDate(2026, 12, 14), QLocale::LongFormat),
            QStringLiteral("lunes, 14 de diciembre de 2026"));
    }

    void theDateTurnsAtMidnightWithTheNextTick()
    {
        QLabel date;
        QLabel time;
        FrameClock::Moment now { toStdDate(2024, 12, 31), toStdTime(23, 59, 59) };
        // The clock asks this function for the time, and it reads now by reference: assigning to
        // now moves the clock without waiting.
        FrameClock clock(&date, &time, nullptr, [&] { return now; });
        QCOMPARE(clock.timer()->interval(), 1000);
        QVERIFY(clock.timer()->isActive());
        // Called directly in place of the timer's tick, so the test does not depend on a second
        // passing.
        clock.write();
        QCOMPARE(date.text(), QStringLiteral("martes, 31 de diciembre de 2024"));
        // One second later both the day and the year change. The date label has to be written
        // again along with the time, not only when the clock starts.
        now = { toStdDate(2025, 1, 1), toStdTime(0, 0, 0) };
        clock.write();
        QCOMPARE(date.text(), QStringLiteral("miércoles, 1 de enero de 2025"));
        QCOMPARE(time.text(), QStringLiteral("12:00:00 a. m."));
    }

    void theStatusBarShowsTheClockAndTheHighlightedItemsText()
    {
        MainFrame frame(*registry);
        frame.signOn(boss);
        auto* date = frame.statusBar()->findChild<QLabel*>(QStringLiteral("date"));
        auto* time = frame.statusBar()->findChild<QLabel*>(QStringLiteral("time"));
        QVERIFY(date && time);
        QCOMPARE(date->text(), FrameClock::dateText(today()));
        // The time changes every second, so it is only required to be there, unlike the date
        // above, which is compared.
        QVERIFY(!time->text().isEmpty());
        // Sends the item's status text to the frame, as happens when the pointer is over the item,
        // without opening the menu.
        actionAt(frame, { "&Tablas", "Lineas" })->showStatusText(&frame);
        QCOMPARE(frame.statusBar()->currentMessage(), QStringLiteral("Consulta Lineas"));
    }

    void aPictureOfTheFrameWithTwoWindows()
    {
        addSketch(*registry, "BROWSEBOLETAS", QStringLiteral("Boletas de Venta"));
        addSketch(*registry, "BROWSEARTICULO", QStringLiteral("Articulos"));
        MainFrame frame(*registry);
        frame.signOn(boss);
        frame.show();
        // The frame must be on screen before its picture is taken, or the layout of its parts
        // could still be missing from it.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        choose(frame, { "&Tablas", "Articulos" });
        choose(frame, { "&Ventas", "Boletas de Venta" });
        const QList<QMdiSubWindow*> children = frame.workspace()->subWindowList();
        QCOMPARE(children.size(), 2);
        // The first window covers x from 30 to 490 and y from 30 to 330, and the second begins at
        // 300, 180. They overlap by 190 by 150 pixels, so the picture shows one in front of the
        // other.
        children[0]->setGeometry(30, 30, 460, 300);
        children[1]->setGeometry(300, 180, 460, 300);
        const QString file = QString::fromStdString((vlm::testing::programFolder() / "main_frame.png").string());
        QVERIFY(frame.grab().save(file, "PNG"));
        QVERIFY(QFileInfo(file).size() > 0);
    }
};

} // namespace main_frame_cases

// The test class is declared in a .cpp file with Q_OBJECT, so the output of moc has to be included
// after it; without that, the meta-object that Qt Test uses to find the slots would not be
// defined.
VELMOR_QT_TEST_MAIN(tst_main_frame, main_frame_cases::MainFrameTest)
#include "main_frame_test.moc"
