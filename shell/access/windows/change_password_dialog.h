#pragma once

#include "shell/access/windows/credential_dialog.h"

namespace vlm {

class AccessControl;

// The signed-on user changes his own password: the current one, then the new one twice.
class ChangePasswordDialog final : public CredentialDialog {
    Q_OBJECT
public:
    ChangePasswordDialog(AccessControl& access, Long handle, QWidget* parent = nullptr);

protected:
    AccessResult attempt() override;

private:
    AccessControl& access_;
    Long user_;
    QLineEdit* current_;
    QLineEdit* password_;
    QLineEdit* repeated_;
};

} // namespace vlm
