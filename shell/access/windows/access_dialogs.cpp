/*
 * Builds each access dialog on the stack, runs it modally over the active window and turns its
 * outcome into what the caller gets back: a handle, a bool or a message. The dialogs work on the
 * one AccessControl that accessControl() returns, and what has to be told to the user goes through
 * accessMessenger(). The dialogs do the checking of logins and passwords through that object; here
 * it is only decided which dialog opens.
 */
#include "shell/access/windows/access_dialogs.h"

#include <QApplication>

#include "dictionary/globals.h"
#include "shell/access/access_library.h"
#include "shell/access/windows/access_messenger.h"
#include "shell/access/windows/change_password_dialog.h"
#include "shell/access/windows/first_supervisor_dialog.h"
#include "shell/access/windows/lock_screen_dialog.h"
#include "shell/access/windows/sign_on_dialog.h"
#include "shell/access/windows/user_list_dialog.h"

namespace vlm {

namespace {

QString text(std::string_view s)
{
    // The length goes along because a string_view need not end in a zero.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString applicationTitle(std::string_view what)
{
    return text(clip(AppNameDesc.view())) + QStringLiteral(" | ") + text(what);
}

} // namespace

// Asks the store first whether a supervisor has to be made, since that picks the dialog. A store
// that cannot be read ends here with 0, so a failed read is never taken for a first start.
Long ds_LoginText(Long, std::string_view title, std::string_view, std::string_view)
{
    AccessControl& access = accessControl();
    QWidget* parent = QApplication::activeWindow();
    bool firstStart = false;
    if (Status s = access.needsFirstSupervisor(firstStart); !s) {
        accessMessenger().inform(parent, text(title),
            QStringLiteral("No se puede leer el archivo de usuarios: %1").arg(QString::fromStdString(s.message)));
        return 0;
    }
    if (firstStart) {
        FirstSupervisorDialog dialog(text(title), access, parent);
        return dialog.exec() == QDialog::Accepted ? dialog.handle() : 0;
    }
    SignOnDialog dialog(
        text(title),
        [&access](const std::string& login, const std::string& password) { return access.signOn(login, password); },
        parent);
    return dialog.exec() == QDialog::Accepted ? dialog.handle() : 0;
}

void showAccessMessage(QWidget* parent, std::string_view message)
{
    // Only this exact word is replaced by the Spanish sentence; any other text is shown as it
    // came.
    const QString said = message == "AccessRestricted"
        ? QStringLiteral("Usted no tiene acceso a esta opción. Pida al supervisor que le conceda el derecho.")
        : text(message);
    accessMessenger().inform(parent, QStringLiteral("Acceso restringido"), said);
}

void ds_AccessMessage(std::string_view message)
{
    showAccessMessage(QApplication::activeWindow(), message);
}

void ds_operatorbrowse(Long handle)
{
    QWidget* parent = QApplication::activeWindow();
    // Asked before the dialog is built, so a refused user gets the message and no list opens.
    if (!accessControl().isSupervisor(handle)) {
        accessMessenger().inform(parent, QStringLiteral("Usuarios"),
            QStringLiteral("Solo un supervisor puede consultar los usuarios y sus derechos."));
        return;
    }
    UserListDialog dialog(accessControl(), handle, parent);
    dialog.exec();
}

void ds_changepassword(Long handle)
{
    QWidget* parent = QApplication::activeWindow();
    ChangePasswordDialog dialog(accessControl(), handle, parent);
    if (dialog.exec() == QDialog::Accepted)
        accessMessenger().inform(parent, dialog.windowTitle(), QStringLiteral("Su contraseña fue cambiada."));
}

// The dialog signs on through changeLogin with the caller's handle, so the handle stays the same
// for whoever holds it. Nothing is returned: after a cancel no change has been asked for.
void ds_ChangeLoginEx(Long handle, Long, Long, Long, Long, std::string_view, std::string_view)
{
    AccessControl& access = accessControl();
    SignOnDialog dialog(
        applicationTitle("Cambiar usuario"),
        [&access, handle](const std::string& login, const std::string& password) {
            return access.changeLogin(handle, login, password);
        },
        QApplication::activeWindow());
    dialog.exec();
}

bool ds_LockScreen(Long handle)
{
    LockScreenDialog dialog(accessControl(), handle, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vlm
