/*
 * Drives the access dialogs as a user would, in a temporary installation of its own for each test.
 * The calls that open a dialog return only when it has closed, so a test first hands the driver a
 * function for the dialog it expects and then makes the call. That function types, presses and
 * copies what it sees into locals, which are checked once the call is back. Messages shown outside
 * the dialogs are caught by the messenger. The tests that stop the server are skipped where the
 * store is not on one.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>

#include "dictionary/engine/file.h"
#include "dictionary/engine/server_admin.h"
#include "dictionary/globals.h"
#include "dictionary/records/config.h"
#include "shell/access/access_library.h"
#include "shell/access/records/usuario.h"
#include "shell/access/user_administration.h"
#include "shell/access/user_level.h"
#include "shell/access/windows/access_dialogs.h"
#include "shell/access/windows/change_password_dialog.h"
#include "shell/access/windows/credential_dialog.h"
#include "shell/access/windows/first_supervisor_dialog.h"
#include "shell/access/windows/grants_dialog.h"
#include "shell/access/windows/lock_screen_dialog.h"
#include "shell/access/windows/sign_on_dialog.h"
#include "shell/access/windows/user_form_dialog.h"
#include "shell/access/windows/user_list_dialog.h"
#include "shell/support/tests/qt_test_program.h"
#include "temporary_installation.h"
#include "window_test_support.h"

#include <cstdlib>
#include <memory>

using namespace vlm;
using namespace vlm::test;

namespace {

// Several tests write this text out again, or with one letter changed ("clave del jefa") as a
// wrong password, so a change here has to be made there too.
constexpr const char* BossPassword = "clave del jefe";

// Makes the first supervisor without a dialog and answers the handle he is signed on with. It
// counts on the store without users that init leaves, so a test calls it at most once.
Long makeBoss()
{
    const AccessResult made = accessControl().createFirstSupervisor("jefe", "Juan Pérez", BossPassword, BossPassword);
    return made.handle;
}

// Types as a clerk does, into whatever has the focus: "\t" is the Tab key, "\n" the Enter key. Where the
// focus stands after each Enter that leaves the dialog open is written down.
QStringList typeAsAClerk(QWidget* dialog, const QString& keys)
{
    QStringList focusAfterEnter;
    QString pending;
    // Letters wait in pending until a Tab, an Enter or the end of the keys, and then go one by one
    // to the widget that has the focus. For "jefe\tclave\n" the login gets four letters, and after
    // the Tab the password gets five.
    const auto flush = [&] {
        // A key of a Spanish keyboard (é, ñ) carries its letter as text, as the desktop sends it.
        for (const QChar letter : std::as_const(pending))
            QTest::sendKeyEvent(QTest::Click, dialog->focusWidget(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
        pending.clear();
    };
    for (const QChar key : keys) {
        // With no focus there is no widget to type into. The marker goes into the answer, so the
        // caller's comparison fails and shows it instead of a null widget being used.
        if (!dialog->focusWidget())
            return focusAfterEnter << QStringLiteral("(nada)");
        if (key != QLatin1Char('\t') && key != QLatin1Char('\n')) {
            pending += key;
            continue;
        }
        flush();
        QTest::keyClick(dialog->focusWidget(), key == QLatin1Char('\t') ? Qt::Key_Tab : Qt::Key_Return);
        // A dialog that accepted the Enter is hidden by now, so only refused tries add an entry.
        if (key == QLatin1Char('\n') && dialog->isVisible())
            focusAfterEnter << dialog->focusWidget()->objectName();
    }
    // Sends the letters typed after the last Tab or Enter; when the keys end in one of those,
    // nothing is left to send.
    flush();
    return focusAfterEnter;
}

} // namespace

// Qt Test runs init and cleanup around each test slot, and around each row of a data-driven one,
// so no case sees the users, grants or messages of another.
class AccessDialogsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TemporaryInstallation> installation;
    std::unique_ptr<RecordingMessenger> messenger;
    std::unique_ptr<WindowDriver> driver;

    Long signOnThroughTheDialog(const QString& login, const QString& password)
    {
        driver->when<SignOnDialog>([=](SignOnDialog* dialog) {
            type(dialog, "login", login);
            type(dialog, "password", password);
            pressOk(dialog);
        });
        return ds_LoginText(96, "VEZUDU | Main", "", "");
    }

private slots:
    void init()
    {
        installation = std::make_unique<TemporaryInstallation>();
        messenger = std::make_unique<RecordingMessenger>();
        driver = std::make_unique<WindowDriver>();
        // The test of the change of user expects this name at the head of the dialog's title,
        // although it passes no title itself.
        AppNameDesc = "VEZUDU";
        // The access store has to be ready before a dialog opens. It holds no user yet, which is
        // what the first supervisor's test starts from.
        QVERIFY(ds_CreSec().isOk());
    }
    void cleanup()
    {
        // The reverse of the order in init, so the installation is still there while the driver
        // and the messenger are let go.
        driver.reset();
        messenger.reset();
        installation.reset();
    }

    // While the store has no user, the sign-on call opens the first supervisor's dialog instead of
    // the sign-on one. The first try repeats the password with one letter changed, and the second
    // puts it right.
    void theFirstSignOnMakesTheFirstSupervisor()
    {
        QString title;
        QString firstRefusal;
        bool stayedOpen = false;
        driver->when<FirstSupervisorDialog>([&](FirstSupervisorDialog* dialog) {
            title = dialog->windowTitle();
            type(dialog, "login", QStringLiteral("jefe"));
            type(dialog, "name", QStringLiteral("Juan Pérez"));
            type(dialog, "password", QStringLiteral("clave del jefe"));
            type(dialog, "repeated", QStringLiteral("clave del jefa"));
            pressOk(dialog);
            firstRefusal = dialog->refusal();
            // The refusal must blank both password fields. The login and the name must stay, since
            // the second try types only the passwords and still has to succeed.
            stayedOpen = dialog->isVisible() && fieldText(dialog, "password").isEmpty()
                && fieldText(dialog, "repeated").isEmpty();
            type(dialog, "password", QStringLiteral("clave del jefe"));
            type(dialog, "repeated", QStringLiteral("clave del jefe"));
            pressOk(dialog);
        });
        const Long handle = ds_LoginText(96, "VEZUDU | Main", "", "");
        QCOMPARE(title, QStringLiteral("VEZUDU | Main"));
        QVERIFY2(firstRefusal.contains(QStringLiteral("no coinciden")), qPrintable(firstRefusal));
        QVERIFY(stayedOpen);
        QVERIFY(handle != 0);
        QCOMPARE(ds_CurrentLogin(handle), std::string("jefe"));
        QCOMPARE(ds_CurrentLevel(handle), SupervisorLevel);
        // All 32 bits are set although the test registers no right list and makes no grant: a
        // supervisor's rights do not come from grants.
        QCOMPARE(ds_Allowed(handle, 0, "Main"), 0xFFFFFFFFu);
    }

    // A wrong password for a login that exists and a right password for one that does not must be
    // refused in the same words, or the dialog would tell which logins exist.
    void aWrongPasswordIsRefusedWithoutSayingWhichPartWasWrong()
    {
        makeBoss();
        QString title;
        QStringList refusals;
        bool passwordCleared = false;
        driver->when<SignOnDialog>([&](SignOnDialog* dialog) {
            title = dialog->windowTitle();
            type(dialog, "login", QStringLiteral("jefe"));
            type(dialog, "password", QStringLiteral("clave del jefa"));
            pressOk(dialog);
            refusals << dialog->refusal();
            // The login is kept so that only the password needs typing again.
            passwordCleared
                = fieldText(dialog, "password").isEmpty() && fieldText(dialog, "login") == QStringLiteral("jefe");
            type(dialog, "login", QStringLiteral("jefa"));
            type(dialog, "password", QStringLiteral("clave del jefe"));
            pressOk(dialog);
            refusals << dialog->refusal();
            // Logins are matched without regard to case, so "JEFE" signs on the user filed as
            // "jefe".
            type(dialog, "login", QStringLiteral("JEFE"));
            type(dialog, "password", QStringLiteral("clave del jefe"));
            pressOk(dialog);
        });
        const Long handle = ds_LoginText(96, "VEZUDU | Main", "", "");
        QCOMPARE(title, QStringLiteral("VEZUDU | Main"));
        QCOMPARE(refusals,
            QStringList({ QStringLiteral("Usuario o contraseña incorrectos."),
                QStringLiteral("Usuario o contraseña incorrectos.") }));
        QVERIFY(passwordCleared);
        QVERIFY(handle != 0);
        QCOMPARE(ds_CurrentName(handle), std::string("Juan Pérez"));
        // The refusals belong inside the dialog; none of them may come as a message of its own.
        QVERIFY(messenger->said.empty());
    }

    // The loop never closes the dialog, so the handle of 0 and the message can only come from the
    // last refused try. Counting up to the dialog's own constant keeps the test valid when the
    // limit changes.
    void threeRefusedTriesEndTheSignOn()
    {
        makeBoss();
        driver->when<SignOnDialog>([&](SignOnDialog* dialog) {
            for (int i = 0; i < SignOnDialog::Tries; ++i) {
                type(dialog, "login", QStringLiteral("jefe"));
                type(dialog, "password", QStringLiteral("no es"));
                pressOk(dialog);
            }
        });
        QCOMPARE(ds_LoginText(96, "VEZUDU | Main", "", ""), 0);
        QVERIFY(messenger->saidSomething(QStringLiteral("Se agotaron los intentos")));
    }

    void anEmptyLoginIsAskedFor()
    {
        makeBoss();
        QString refusal;
        driver->when<SignOnDialog>([&](SignOnDialog* dialog) {
            // Blanks alone count as no login, so the dialog asks for one instead of refusing the
            // pair as wrong.
            type(dialog, "login", QStringLiteral("   "));
            type(dialog, "password", QStringLiteral("clave del jefe"));
            pressOk(dialog);
            refusal = dialog->refusal();
            // The refusal leaves the dialog open, and the call below would not return unless it
            // were closed here.
            dialog->reject();
        });
        QCOMPARE(ds_LoginText(96, "VEZUDU | Main", "", ""), 0);
        QCOMPARE(refusal, QStringLiteral("Ingrese su usuario."));
    }

    // The store is spoiled in one way on a server and in another as a file, and both must end in a
    // handle of 0 and the same message.
    void aDamagedUserStoreIsSaidAndNobodySignsOn()
    {
        if (TemporaryInstallation::onServer()) {
            // A firm at work whose users were all taken away: no first supervisor may be made over it.
            makeBoss();
            File<Config> firm;
            QVERIFY(firm.open().isOk());
            firm.rec.CFGCIA = "COMERCIAL ANDINA SAC";
            QVERIFY(firm.add().isOk());
            File<Usuario> users;
            // The file is emptied as a whole, so it is opened for this station alone.
            QVERIFY(users.open(OpenMode::Exclusive).isOk());
            QVERIFY(users.empty().isOk());
        } else {
            // The old folder has to go first: create_directories does not replace a velmor.db that
            // is still there as a file.
            std::filesystem::remove_all(installation->accessFolder());
            std::filesystem::create_directories(
                installation->accessFolder() / "velmor.db"); // a folder where the store should be
        }
        QCOMPARE(ds_LoginText(96, "VEZUDU | Main", "", ""), 0);
        QVERIFY(messenger->saidSomething(QStringLiteral("No se puede leer el archivo de usuarios")));
    }

    // The user is added at level 5, which is not the supervisor's, so his call must end in a
    // message and show no list.
    void theUserListIsOnlyForSupervisors()
    {
        const Long boss = makeBoss();
        QVERIFY(
            UserAdministration(accessControl(), boss).addUser("cajero", "", 5, "clave secreta", "clave secreta").ok);
        const Long clerk = accessControl().signOn("cajero", "clave secreta").handle;
        bool listShown = false;
        driver->when<UserListDialog>(
            [&](UserListDialog* list) {
                // This function is here only to catch a list that should not appear. It notes the
                // list and closes it, so the test fails at its check instead of waiting on an open
                // window.
                listShown = true;
                list->reject();
            },
            50);
        ds_operatorbrowse(clerk);
        QVERIFY(!listShown);
        QVERIFY(messenger->saidSomething(QStringLiteral("Solo un supervisor")));
    }

    // Two dialogs are opened out of a third. The functions for the form and for the grants are
    // handed over inside the list's own function, each before the press that opens its dialog.
    void aSupervisorAddsAUserAndGrantsHimARight()
    {
        const Long boss = makeBoss();
        // Registered before the list opens, because the grants dialog shows the names of
        // registered lists. By their places Access is 1, Tablas 2, Compras 4 and Almacen 8.
        ds_SetAccess(boss, "Main", "Access|Tablas|Compras|Almacen");
        int rowsAfterAdding = 0;
        QStringList namesShown;
        driver->when<UserListDialog>([&](UserListDialog* list) {
            driver->when<UserFormDialog>([&](UserFormDialog* form) {
                type(form, "login", QStringLiteral("cajero"));
                type(form, "name", QStringLiteral("María Quispe"));
                form->findChild<QSpinBox*>(QStringLiteral("level"))->setValue(5);
                type(form, "password", QStringLiteral("clave secreta"));
                type(form, "repeated", QStringLiteral("clave secreta"));
                pressOk(form);
            });
            press(list, "add");
            auto* table = list->findChild<QTableWidget*>(QStringLiteral("users"));
            // Read while the list is still open, so it also shows that the list took in the new
            // user by itself: the supervisor and the clerk make 2.
            rowsAfterAdding = table->rowCount();
            table->selectRow(0); // "cajero" sorts before "jefe"

            driver->when<GrantsDialog>([&](GrantsDialog* grants) {
                auto* rights = grants->findChild<QListWidget*>(QStringLiteral("rights"));
                auto* names = grants->findChild<QListWidget*>(QStringLiteral("names"));
                rights->setCurrentRow(0);
                for (int i = 0; i < names->count(); ++i)
                    namesShown << names->item(i)->text();
                names->item(0)->setCheckState(Qt::Checked); // Access
                names->item(3)->setCheckState(Qt::Checked); // Almacen
                // Leaving by reject takes nothing back: a tick is stored when it is made, as the
                // mask checked at the end shows.
                grants->reject();
            });
            press(list, "grants");
            list->reject();
        });
        ds_operatorbrowse(boss);

        QCOMPARE(rowsAfterAdding, 2);
        QCOMPARE(namesShown, QStringList({ "Access", "Tablas", "Compras", "Almacen" }));
        const AccessResult clerk = accessControl().signOn("cajero", "clave secreta");
        QVERIFY(clerk.ok);
        QCOMPARE(ds_CurrentName(clerk.handle), std::string("María Quispe"));
        QCOMPARE(ds_CurrentLevel(clerk.handle), 5);
        // Places 0 and 3 were ticked, so the mask is 1 + 8 = 9.
        QCOMPARE(ds_Allowed(clerk.handle, 0, "Main"), 1u | 8u);
    }

    // A locked screen gives way to the user's password and to nothing else, and his session goes
    // on under the same handle afterwards.
    void theLockHoldsUntilTheUsersPasswordIsTyped()
    {
        const Long boss = makeBoss();
        bool heldThroughEscapeAndClose = false;
        bool coversTheScreen = false;
        QString refusal;
        driver->when<LockScreenDialog>([&](LockScreenDialog* lock) {
            // The full geometry hides the windows below, and application modality keeps them from
            // taking input.
            coversTheScreen
                = lock->geometry() == lock->screen()->geometry() && lock->windowModality() == Qt::ApplicationModal;
            // Escape, reject and close are each a way out of an ordinary Qt dialog, so all three
            // are tried before the lock is found still visible.
            QTest::keyClick(lock, Qt::Key_Escape);
            lock->reject();
            lock->close();
            heldThroughEscapeAndClose = lock->isVisible();
            type(lock, "password", QStringLiteral("clave del jefa"));
            pressOk(lock);
            refusal = lock->refusal();
            type(lock, "password", QString::fromUtf8(BossPassword));
            pressOk(lock);
        });
        ds_LockScreen(boss);
        QVERIFY(heldThroughEscapeAndClose);
        QVERIFY(coversTheScreen);
        QCOMPARE(refusal, QStringLiteral("La contraseña no es correcta."));
        QVERIFY(accessControl().signedOn(boss));
    }

    // The server stopped at a locked screen: the right password, typed more often than the tries allow,
    // is told the server's failure each time and counts as no wrong try; once the server is back the
    // same password unlocks, and the program goes on with its windows.
    void aServerAwayAtALockedScreenIsNoWrongTryAndItUnlocksWhenBack()
    {
        if (!TemporaryInstallation::onServer())
            QSKIP("a server store's case");
        const Long boss = makeBoss();
        const std::string server = std::getenv("VELMOR_TEST_SERVER");
        QStringList refusals;
        bool openWhileAway = false;
        driver->when<LockScreenDialog>([&](LockScreenDialog* lock) {
            // New connections are barred before the open sessions are ended. The other way round,
            // the program could connect again between the two steps.
            QVERIFY(allowConnections(server, installation->database(), false));
            QVERIFY(endSessions(server, installation->database()));
            // The <= makes one try more than the limit. Had these counted as wrong tries, the lock
            // would have given up before the last one.
            for (int tries = 0; tries <= LockScreenDialog::Tries; ++tries) {
                type(lock, "password", QString::fromUtf8(BossPassword));
                pressOk(lock);
                refusals << lock->refusal();
            }
            openWhileAway = lock->isVisible();
            QVERIFY(allowConnections(server, installation->database(), true));
            // The dialog that was open during the failure takes the password now; neither the lock
            // nor the session is begun again.
            type(lock, "password", QString::fromUtf8(BossPassword));
            pressOk(lock);
        });
        QVERIFY(ds_LockScreen(boss));
        QVERIFY(openWhileAway);
        QCOMPARE(refusals.size(), LockScreenDialog::Tries + 1);
        for (const QString& refusal : std::as_const(refusals)) {
            // Naming the database and the server sets this refusal apart from the one for a wrong
            // password.
            QVERIFY2(refusal.contains(QString::fromStdString(installation->database())), qPrintable(refusal));
            QVERIFY2(refusal.contains(QStringLiteral("servidor")), qPrintable(refusal));
        }
        // This message would mean that the failures had been counted as tries.
        QVERIFY(!messenger->saidSomething(QStringLiteral("Se agotaron los intentos")));
        QVERIFY(accessControl().signedOn(boss));
        QCOMPARE(ds_CurrentLogin(boss), std::string("jefe"));
    }

    // A grant that cannot be read while the server is away is shown but cannot be ticked: a tick would
    // store the unread mask, taking away every other right of the list.
    void aGrantTheServerCouldNotReadCannotBeTicked()
    {
        if (!TemporaryInstallation::onServer())
            QSKIP("a server store's case");
        const Long boss = makeBoss();
        // Two lists are registered so that the dialog has a second row to stand on while the
        // server still answers.
        ds_SetAccess(boss, "Main", "Access|Tablas|Compras|Almacen");
        ds_SetAccess(boss, "BrowseLinea", "Access|Agregar");
        UserAdministration admin(accessControl(), boss);
        QVERIFY(admin.addUser("cajero", "", 5, "clave secreta", "clave secreta").ok);
        // Access and Almacen, 1 + 8 = 9: the mask that must still be stored at the end.
        QVERIFY(admin.setGrant("cajero", "Main", 1 | 8).ok);
        QVERIFY(admin.setGrant("cajero", "BrowseLinea", 1).ok);
        Usuario clerk;
        QVERIFY(accessControl().store().findUser("cajero", clerk).isOk());
        const std::string server = std::getenv("VELMOR_TEST_SERVER");

        // The dialog is built here and never run, so the test can stop and restart the server
        // between two changes of row.
        GrantsDialog grants(admin, clerk);
        auto* rights = grants.findChild<QListWidget*>(QStringLiteral("rights"));
        auto* names = grants.findChild<QListWidget*>(QStringLiteral("names"));
        const int mainRow = rights->row(rights->findItems(QStringLiteral("Main"), Qt::MatchExactly).front());
        // Qt announces a row only when it changes, so the later move to "Main" reads its grant
        // only if another row is current before it. The choice works wherever "Main" is sorted.
        rights->setCurrentRow(mainRow == 0 ? 1 : 0);
        // Shows that names can be ticked while the server answers; without this, the check after
        // the stop would prove nothing.
        QVERIFY(names->item(0)->flags().testFlag(Qt::ItemIsUserCheckable));
        QVERIFY(allowConnections(server, installation->database(), false));
        QVERIFY(endSessions(server, installation->database()));
        // This move makes the dialog read the grant of "Main" while the server is away. It must
        // tell the failure and leave every name without a check box to tick.
        rights->setCurrentRow(mainRow);
        QVERIFY(messenger->saidSomething(QString::fromStdString(installation->database())));
        for (int i = 0; i < names->count(); ++i)
            QVERIFY2(!names->item(i)->flags().testFlag(Qt::ItemIsUserCheckable), qPrintable(names->item(i)->text()));
        QVERIFY(allowConnections(server, installation->database(), true));
        // Read through the administration and not from the dialog, to see what the store really
        // holds.
        std::uint32_t mask = 0;
        QVERIFY(admin.grant("cajero", "Main", mask).ok);
        QCOMPARE(mask, 1u | 8u);
    }

    // The user who locked the screen is removed meanwhile (from another station): his password opens
    // nothing any more, a clerk's sign-on neither, and a supervisor's unlocks it and owns the session.
    void aScreenLockedByARemovedUserOpensToASupervisor()
    {
        const Long boss = makeBoss();
        // The supervisor stays signed on beside the clerk, and this object plays the part of the
        // other station.
        UserAdministration admin(accessControl(), boss);
        QVERIFY(admin.addUser("cajero", "", 5, "clave secreta", "clave secreta").ok);
        QVERIFY(admin.addUser("vendedor", "", 5, "clave vendedor", "clave vendedor").ok);
        const Long clerk = accessControl().signOn("cajero", "clave secreta").handle;

        // Both flags start at the value that fails, so the test cannot pass if the lock never
        // appears.
        bool loginAskedAtFirst = true;
        bool loginAskedLater = false;
        QStringList refusals;
        driver->when<LockScreenDialog>([&](LockScreenDialog* lock) {
            loginAskedAtFirst = lock->findChild<QLineEdit*>(QStringLiteral("login"))->isVisible();
            // The user is removed while the lock is already up, so the dialog learns of it from
            // the next try.
            QVERIFY(admin.removeUser("cajero").ok);
            type(lock, "password", QStringLiteral("clave secreta"));
            pressOk(lock);
            refusals << lock->refusal();
            // The field was hidden while the locked user could still open the screen himself. The
            // first refusal brings it out, because somebody else has to sign now.
            loginAskedLater = lock->findChild<QLineEdit*>(QStringLiteral("login"))->isVisible();
            // This clerk's login and password are both right, so the refusal can only be for his
            // level.
            type(lock, "login", QStringLiteral("vendedor"));
            type(lock, "password", QStringLiteral("clave vendedor"));
            pressOk(lock);
            refusals << lock->refusal();
            type(lock, "login", QStringLiteral("jefe"));
            type(lock, "password", QString::fromUtf8(BossPassword));
            pressOk(lock);
        });
        ds_LockScreen(clerk);
        QVERIFY(!loginAskedAtFirst);
        QVERIFY(loginAskedLater);
        QCOMPARE(refusals.size(), 2);
        QVERIFY2(refusals[0].contains(QStringLiteral("ya no existe")), qPrintable(refusals[0]));
        QVERIFY2(refusals[1].contains(QStringLiteral("Solo un supervisor")), qPrintable(refusals[1]));
        // The last try was the supervisor's, and it must have taken the lock off the screen.
        QVERIFY(WindowDriver::shown<LockScreenDialog>() == nullptr);
        // The handle is still the one the clerk got, but it now answers for the supervisor, with
        // his login and all 32 bits.
        QCOMPARE(ds_CurrentLogin(clerk), std::string("jefe"));
        QCOMPARE(ds_Allowed(clerk, 0, "Main"), 0xFFFFFFFFu);
    }

    // A supervisor cannot unlock the screen of a user who still exists: only that user's password does.
    void aSupervisorCannotTakeOverTheScreenOfAUserWhoExists()
    {
        const Long boss = makeBoss();
        QVERIFY(
            UserAdministration(accessControl(), boss).addUser("cajero", "", 5, "clave secreta", "clave secreta").ok);
        const Long clerk = accessControl().signOn("cajero", "clave secreta").handle;
        // Asked of the access control directly, because the lock shows no login field for a user
        // who exists. The rule must hold without the dialog's help.
        const AccessResult taken = accessControl().takeOverFromRemovedUser(clerk, "jefe", BossPassword);
        QVERIFY(!taken.ok);
        // The refused attempt must leave the session with its own user.
        QCOMPARE(ds_CurrentLogin(clerk), std::string("cajero"));
    }

    // The first try gives a wrong current password with a good new one, so the refusal can only be
    // about the current one.
    void theUserChangesHisPassword()
    {
        const Long boss = makeBoss();
        QString refusal;
        driver->when<ChangePasswordDialog>([&](ChangePasswordDialog* dialog) {
            type(dialog, "current", QStringLiteral("mala"));
            // The "ñ" is typed here as Qt text and given at the last sign-on as UTF-8, so the test
            // also shows that both forms lead to the same password.
            type(dialog, "password", QStringLiteral("nueva clave ñ"));
            type(dialog, "repeated", QStringLiteral("nueva clave ñ"));
            pressOk(dialog);
            refusal = dialog->refusal();
            // All three fields are typed again, so the test does not depend on what the dialog
            // keeps after a refusal.
            type(dialog, "current", QString::fromUtf8(BossPassword));
            type(dialog, "password", QStringLiteral("nueva clave ñ"));
            type(dialog, "repeated", QStringLiteral("nueva clave ñ"));
            pressOk(dialog);
        });
        ds_changepassword(boss);
        QCOMPARE(refusal, QStringLiteral("La contraseña actual no es correcta."));
        QVERIFY(messenger->saidSomething(QStringLiteral("Su contraseña fue cambiada.")));
        // The old password has to stop working; the new one being accepted would not show that by
        // itself.
        QVERIFY(!accessControl().signOn("jefe", BossPassword).ok);
        QVERIFY(accessControl().signOn("jefe", "nueva clave ñ").ok);
    }

    // The same handle goes through a cancelled change and then a completed one. Code that holds
    // the handle keeps it, while the user behind it changes only in the second case.
    void aChangeOfUserKeepsTheHandleAndCancellingKeepsTheUser()
    {
        const Long boss = makeBoss();
        QVERIFY(
            UserAdministration(accessControl(), boss).addUser("cajero", "", 5, "clave secreta", "clave secreta").ok);

        QString title;
        driver->when<SignOnDialog>([&](SignOnDialog* dialog) {
            title = dialog->windowTitle();
            // The dialog is cancelled before anything is typed, so the supervisor must still be
            // the one signed on.
            dialog->reject();
        });
        ds_ChangeLoginEx(boss, 0, 0, 0, 0, "", "");
        QCOMPARE(title, QStringLiteral("VEZUDU | Cambiar usuario"));
        QCOMPARE(ds_CurrentLogin(boss), std::string("jefe"));

        driver->when<SignOnDialog>([&](SignOnDialog* dialog) {
            type(dialog, "login", QStringLiteral("cajero"));
            type(dialog, "password", QStringLiteral("clave secreta"));
            pressOk(dialog);
        });
        ds_ChangeLoginEx(boss, 0, 0, 0, 0, "", "");
        QCOMPARE(ds_CurrentLogin(boss), std::string("cajero"));
        // The clerk has no grants, so the mask is 0. Any bit here would be left over from the
        // supervisor who held the handle before.
        QCOMPARE(ds_Allowed(boss, 0, "Main"), 0u);
    }

    // Every start begins here: what a clerk types at once goes into the login (or the password when the
    // login is known), Tab goes from field to field and Enter accepts; a refused try leaves the
    // focus where the typing must begin again.
    void theAccessDialogsTakeTypingAtOnce_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("openedOn");
        // One entry for each Enter that leaves the dialog open, naming the field with the focus
        // then. A row whose only Enter is accepted expects an empty list.
        QTest::addColumn<QStringList>("afterRefusals");
        QTest::newRow("sign-on") << "sign-on"
                                 << "jefe\tclave del jefe\n"
                                 << "login" << QStringList {};
        QTest::newRow("sign-on with a wrong password") << "sign-on"
                                                       << "jefe\tclave\nclave del jefe\n"
                                                       << "login" << QStringList { "password" };
        // The Tab at the start leaves the login empty. After the refusal the focus must be on the
        // login, not on the password, so the second pass types both.
        QTest::newRow("sign-on with the login left out") << "sign-on"
                                                         << "\tclave del jefe\njefe\tclave del jefe\n"
                                                         << "login" << QStringList { "login" };
        QTest::newRow("first supervisor") << "first supervisor"
                                          << "jefe\tJuan Pérez\tclave del jefe\tclave del jefe\n"
                                          << "login" << QStringList {};
        // The two passwords differ in one letter, "jefe" and "jafe". The focus goes back to the
        // first of them, and only those two are typed again.
        QTest::newRow("first supervisor, passwords that differ")
            << "first supervisor"
            << "jefe\tJuan Pérez\tclave del jefe\tclave del jafe\nclave del jefe\tclave del jefe\n"
            << "login" << QStringList { "password" };
        QTest::newRow("lock") << "lock"
                              << "clave del jefe\n"
                              << "password" << QStringList {};
        // The lock knows its user, so after a refusal the focus returns to the password.
        QTest::newRow("lock with a wrong password") << "lock"
                                                    << "clave\nclave del jefe\n"
                                                    << "password" << QStringList { "password" };
    }

    void theAccessDialogsTakeTypingAtOnce()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, keys);
        QFETCH(QString, openedOn);
        QFETCH(QStringList, afterRefusals);
        // A store with a user would open the sign-on dialog, so the rows of the first supervisor
        // leave it empty. Their 0 is not used, since only the lock takes this handle.
        const Long boss = dialog == "first supervisor" ? 0 : makeBoss();
        QString focused;
        QStringList refocused;
        // The sign-on, first supervisor and lock dialogs are all found through this one type, so a
        // single function serves every row.
        driver->when<CredentialDialog>([&](CredentialDialog* shown) {
            // Taken before any key is sent, so it is the place where the dialog itself put the
            // focus.
            focused = shown->focusWidget() ? shown->focusWidget()->objectName() : QStringLiteral("(nada)");
            refocused = typeAsAClerk(shown, keys);
            // A dialog still open after the last key would keep the call below from returning, so
            // the driver is told to give up.
            if (shown->isVisible())
                WindowDriver::giveUp();
        });
        if (dialog == "lock") {
            ds_LockScreen(boss);
            QVERIFY(accessControl().signedOn(boss));
        } else {
            QVERIFY(ds_LoginText(96, "VEZUDU | Main", "", "") != 0);
        }
        QCOMPARE(focused, openedOn);
        QCOMPARE(refocused, afterRefusals);
    }

    // A supervisor adding a user by keys reaches every field, the level included, in the order shown.
    void addingAUserByTabStopsAtEveryFieldTheLevelIncluded()
    {
        const Long boss = makeBoss();
        UserAdministration admin(accessControl(), boss);
        // Shown here and not run from the list, so the test itself goes on and can send the keys.
        UserFormDialog form(admin, nullptr, nullptr);
        form.show();
        // Qt gives the keyboard focus only within the active window.
        QApplication::setActiveWindow(&form);
        QStringList stops;
        // One stop for each of the five fields. If the focus is lost the loop ends early, and the
        // shorter list fails the comparison.
        for (int field = 0; field < 5 && form.focusWidget(); ++field) {
            // Noted before the Tab is sent, so the first entry is the field the form opened on.
            stops << form.focusWidget()->objectName();
            QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(stops, QStringList({ "login", "name", "level", "password", "repeated" }));

        // The Tabs above have carried the focus past the last field, so the typing starts again
        // from the login.
        form.findChild<QLineEdit*>(QStringLiteral("login"))->setFocus();
        typeAsAClerk(&form, QStringLiteral("cajero\tMaría Ñúñez\t5\tclave secreta\tclave secreta\n"));
        // The form was shown and not run, so its outcome is read from result(); on failure its own
        // refusal is printed.
        QVERIFY2(form.result() == QDialog::Accepted, qPrintable(form.refusal()));
        Usuario added;
        QVERIFY(accessControl().store().findUser("cajero", added).isOk());
        // The typed 5 has to replace the number the level field showed. Had it been added to it,
        // another level would be stored.
        QCOMPARE(added.NIVEL, Long { 5 });
        QCOMPARE(QString::fromStdString(added.NOMBRE.str()), QStringLiteral("María Ñúñez"));
    }

    void theRefusalNamesNoDetail()
    {
        // The argument is a code and not the text to show: the user must get one message, with a
        // title and a sentence in Spanish.
        ds_AccessMessage("AccessRestricted");
        QCOMPARE(messenger->said.size(), std::size_t { 1 });
        QCOMPARE(messenger->said[0].title, QStringLiteral("Acceso restringido"));
        QVERIFY(messenger->said[0].text.startsWith(QStringLiteral("Usted no tiene acceso")));
    }
};

// The include after this line brings in the meta-object code of the class, which Qt needs there
// because a Q_OBJECT class is declared in a .cpp file.
VELMOR_QT_TEST_MAIN(tst_access_dialogs, AccessDialogsTest)
#include "access_dialogs_test.moc"
