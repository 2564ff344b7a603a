#pragma once

// Qt first: moc reads the standard headers correctly only after Qt has set up its macros.
#include <QDialog>

#include "shell/access/records/usuario.h"
#include "shell/access/windows/credential_dialog.h"

class QSpinBox;

namespace vlm {

class UserAdministration;

// Adds a user, or changes the name, level or password of one (the login of a user stays).
class UserFormDialog final : public CredentialDialog {
    Q_OBJECT
public:
    // Without a user the form adds one.
    UserFormDialog(UserAdministration& administration, const Usuario* user, QWidget* parent = nullptr);

protected:
    AccessResult attempt() override;

private:
    UserAdministration& administration_;
    bool adding_;
    QLineEdit* login_;
    QLineEdit* name_;
    QSpinBox* level_;
    QLineEdit* password_;
    QLineEdit* repeated_;
};

} // namespace vlm
