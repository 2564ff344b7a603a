#pragma once

#include "shell/access/windows/credential_dialog.h"

namespace vlm {

class AccessControl;

// Covers the screen and blocks every window of the program until the signed-on user types his
// password again. It cannot be cancelled or closed.
class LockScreenDialog final : public CredentialDialog {
    Q_OBJECT
public:
    LockScreenDialog(AccessControl& access, Long handle, QWidget* parent = nullptr);

    void reject() override;

protected:
    AccessResult attempt() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AccessControl& access_;
    Long user_;
    QLineEdit* password_;
};

} // namespace vlm
