/*
 * Collects login, full name and a password typed twice, and passes them to
 * AccessControl::createFirstSupervisor when the base class calls attempt(). On success the base
 * keeps the handle from the result, which is how the new supervisor is signed on without a second
 * dialog.
 */
#include "shell/access/windows/first_supervisor_dialog.h"

#include <QLineEdit>

#include "shell/access/access_control.h"

namespace vlm {

FirstSupervisorDialog::FirstSupervisorDialog(const QString& title, AccessControl& access, QWidget* parent)
    : CredentialDialog(title, parent)
    , access_(access)
{
    addExplanation(QStringLiteral(
        "No hay usuarios registrados. Cree el usuario supervisor: tendrá todos los derechos y será quien "
        "registre a los demás usuarios."));
    login_ = addField(QStringLiteral("&Usuario:"), QStringLiteral("login"), false);
    name_ = addField(QStringLiteral("&Nombre completo:"), QStringLiteral("name"), false);
    password_ = addField(QStringLiteral("&Contraseña:"), QStringLiteral("password"), true);
    repeated_ = addField(QStringLiteral("&Repita la contraseña:"), QStringLiteral("repeated"), true);
}

// After a refusal only the two passwords have to be typed again; login and name keep their text.
AccessResult FirstSupervisorDialog::attempt()
{
    return access_.createFirstSupervisor(typed(login_), typed(name_), typed(password_), typed(repeated_));
}

} // namespace vlm
