/*
 * Puts a login and a password field on the shared credential form and passes both typed texts to
 * the given check, whose answer becomes the try's result.
 */
#include "shell/access/windows/sign_on_dialog.h"

#include <QLineEdit>

namespace vlm {

SignOnDialog::SignOnDialog(const QString& title, Check check, QWidget* parent)
    : CredentialDialog(title, parent)
    , check_(std::move(check))
    , login_(addField(QStringLiteral("&Usuario:"), QStringLiteral("login"), false))
    , password_(addField(QStringLiteral("&Contraseña:"), QStringLiteral("password"), true))
{
    setTryLimit(Tries);
}

AccessResult SignOnDialog::attempt()
{
    return check_(typed(login_), typed(password_));
}

} // namespace vlm
