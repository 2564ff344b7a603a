#pragma once

#include "shell/access/windows/credential_dialog.h"

namespace vlm {

class AccessControl;

// The sign-on of the very first start, when no user exists: it makes the first supervisor.
class FirstSupervisorDialog final : public CredentialDialog {
    Q_OBJECT
public:
    FirstSupervisorDialog(const QString& title, AccessControl& access, QWidget* parent = nullptr);

protected:
    AccessResult attempt() override;

private:
    AccessControl& access_;
    QLineEdit* login_;
    QLineEdit* name_;
    QLineEdit* password_;
    QLineEdit* repeated_;
};

} // namespace vlm
