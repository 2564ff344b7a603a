/*
 * Covers the screen and stays until a password is accepted or the tries run out. Normally
 * attempt() confirms the password of the user behind the handle; once that user turns out to be
 * removed, the dialog switches for good to asking a supervisor for login and password. The usual
 * ways out of a dialog are closed by having no Cancel button, an empty reject() and a closeEvent()
 * that ignores the request.
 */
#include "shell/access/windows/lock_screen_dialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "shell/access/access_control.h"

namespace vlm {

namespace {

const char* const RemovedUser
    = "El usuario que bloqueó el sistema ya no existe: un supervisor puede desbloquearlo con su "
      "usuario y contraseña.";

} // namespace

LockScreenDialog::LockScreenDialog(AccessControl& access, Long handle, QWidget* parent)
    : CredentialDialog(QStringLiteral("Sistema bloqueado"), parent)
    , access_(access)
    , user_(handle)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowState(Qt::WindowFullScreen);
    explanation_
        = addExplanation(QStringLiteral("El sistema está bloqueado por %1 (%2). Escriba su contraseña para continuar.")
                             .arg(QString::fromStdString(access.currentName(handle)),
                                 QString::fromStdString(access.currentLogin(handle))));
    login_ = addField(QStringLiteral("&Usuario:"), QStringLiteral("login"), false);
    password_ = addField(QStringLiteral("&Contraseña:"), QStringLiteral("password"), true);
    // The login field exists from the start but stays hidden until askForASupervisor() needs it;
    // firstToType() passes over it meanwhile.
    form()->setRowVisible(login_, false);
    // This replaces the base's OK and Cancel with a new OK button, so its caption has to be set
    // again.
    buttons()->setStandardButtons(QDialogButtonBox::Ok);
    buttons()->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Desbloquear"));
    setTryLimit(Tries);
    // The user may already be gone when the lock opens; then the supervisor is asked for at once,
    // without a wasted try.
    if (lockedUserRemoved())
        askForASupervisor();
}

// Left empty so that Escape does not open the lock. Running out of tries still closes it, since
// the base calls QDialog::reject() by name.
void LockScreenDialog::reject()
{
}

// A user the store could not be read for is not a removed one: the password is tried again, and the
// store's failure is what the user reads.
bool LockScreenDialog::lockedUserRemoved()
{
    Usuario user;
    // unreadable() is consulted only after currentUser() has failed, to tell a missing user from a
    // failed read.
    return !access_.currentUser(user_, user) && access_.unreadable().isOk();
}

void LockScreenDialog::askForASupervisor()
{
    supervisorAsked_ = true;
    explanation_->setText(QString::fromUtf8(RemovedUser));
    form()->setRowVisible(login_, true);
    login_->setFocus();
}

AccessResult LockScreenDialog::attempt()
{
    if (supervisorAsked_)
        return access_.takeOverFromRemovedUser(user_, typed(login_), typed(password_));
    // The user can be removed while the screen is locked, so this is asked at each try. The
    // password just typed is then not checked; the refusal explains the change and the
    // supervisor's login is typed next.
    if (lockedUserRemoved()) {
        askForASupervisor();
        return AccessResult::refused(RemovedUser);
    }
    return access_.confirmPassword(user_, typed(password_));
}

void LockScreenDialog::showEvent(QShowEvent* event)
{
    CredentialDialog::showEvent(event);
    // Not every desktop honours full screen for a dialog: the lock takes the whole screen in any case.
    if (QScreen* shownOn = screen())
        setGeometry(shownOn->geometry());
}

void LockScreenDialog::closeEvent(QCloseEvent* event)
{
    // Until a try is accepted, a close request from the desktop is ignored.
    if (result() != QDialog::Accepted)
        event->ignore();
}

} // namespace vlm
