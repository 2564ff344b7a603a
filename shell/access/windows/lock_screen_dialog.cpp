#include "shell/access/windows/lock_screen_dialog.h"

#include "shell/access/access_control.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace vlm {

LockScreenDialog::LockScreenDialog(AccessControl& access, Long handle, QWidget* parent)
    : CredentialDialog(QStringLiteral("Sistema bloqueado"), parent)
    , access_(access)
    , user_(handle)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowState(Qt::WindowFullScreen);
    addExplanation(QStringLiteral("El sistema está bloqueado por %1 (%2). Escriba su contraseña para continuar.")
                       .arg(QString::fromStdString(access.currentName(handle)),
                           QString::fromStdString(access.currentLogin(handle))));
    password_ = addField(QStringLiteral("&Contraseña:"), QStringLiteral("password"), true);
    buttons()->setStandardButtons(QDialogButtonBox::Ok);
    buttons()->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Desbloquear"));
}

void LockScreenDialog::reject()
{
}

AccessResult LockScreenDialog::attempt()
{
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
    if (result() != QDialog::Accepted)
        event->ignore();
}

} // namespace vlm
