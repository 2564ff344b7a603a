/*
 * Asks for the current password and twice for the new one, and hands all three to
 * AccessControl::changePassword. The base class runs attempt() on OK, shows a refusal and empties
 * the fields, which are all secret here.
 */
#include "shell/access/windows/change_password_dialog.h"

#include <QLineEdit>

#include "shell/access/access_control.h"

namespace vlm {

ChangePasswordDialog::ChangePasswordDialog(AccessControl& access, Long handle, QWidget* parent)
    : CredentialDialog(QStringLiteral("Cambiar contraseña"), parent)
    , access_(access)
    , user_(handle)
{
    addExplanation(QStringLiteral("Usuario: %1").arg(QString::fromStdString(access.currentLogin(handle))));
    current_ = addField(QStringLiteral("Contraseña &actual:"), QStringLiteral("current"), true);
    password_ = addField(QStringLiteral("&Nueva contraseña:"), QStringLiteral("password"), true);
    repeated_ = addField(QStringLiteral("&Repita la nueva contraseña:"), QStringLiteral("repeated"), true);
}

// The two new passwords are not compared here; changePassword gets both and its message is what
// the user reads.
AccessResult ChangePasswordDialog::attempt()
{
    return access_.changePassword(user_, typed(current_), typed(password_), typed(repeated_));
}

} // namespace vlm
