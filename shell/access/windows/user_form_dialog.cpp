/*
 * One form serves two jobs, and the constructor settles which: without a user it adds, with one it
 * changes. It fills the fields from the given record and does not keep the pointer, so attempt()
 * works from the fields alone and leaves the verdict to the administration.
 */
#include "shell/access/windows/user_form_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include "shell/access/credential_rules.h"
#include "shell/access/user_administration.h"
#include "shell/access/user_level.h"

namespace vlm {

UserFormDialog::UserFormDialog(UserAdministration& administration, const Usuario* user, QWidget* parent)
    : CredentialDialog(user ? QStringLiteral("Cambiar usuario") : QStringLiteral("Agregar usuario"), parent)
    , administration_(administration)
    , adding_(user == nullptr)
{
    login_ = addField(QStringLiteral("&Usuario:"), QStringLiteral("login"), false);
    login_->setMaxLength(LoginWidth);
    name_ = addField(QStringLiteral("&Nombre completo:"), QStringLiteral("name"), false);
    name_->setMaxLength(NameWidth);
    level_ = new QSpinBox(this);
    level_->setObjectName(QStringLiteral("level"));
    level_->setRange(SupervisorLevel, LowestLevel);
    // Rank falls as the number rises, so a new user starts with the lowest one unless another is
    // picked.
    level_->setValue(LowestLevel);
    addChoice(QStringLiteral("N&ivel (%1 = supervisor):").arg(SupervisorLevel), level_);
    if (!adding_)
        addExplanation(QStringLiteral("Deje la contraseña en blanco para conservar la que tiene."));
    password_ = addField(QStringLiteral("&Contraseña:"), QStringLiteral("password"), true);
    repeated_ = addField(QStringLiteral("&Repita la contraseña:"), QStringLiteral("repeated"), true);

    if (user) {
        login_->setText(QString::fromStdString(user->LOGIN.str()));
        // changeUser() gets no other key than this login, so the field must still hold it as
        // loaded when attempt() reads it.
        login_->setReadOnly(true);
        name_->setText(QString::fromStdString(user->NOMBRE.str()));
        level_->setValue(user->NIVEL);
    }
}

AccessResult UserFormDialog::attempt()
{
    const std::string login = typed(login_);
    const std::string name = typed(name_);
    const Long level = level_->value();
    return adding_ ? administration_.addUser(login, name, level, typed(password_), typed(repeated_))
                   : administration_.changeUser(login, name, level, typed(password_), typed(repeated_));
}

} // namespace vlm
