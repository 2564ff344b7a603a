#pragma once

#include "shell/access/windows/credential_dialog.h"
#include "shell/access/windows/sign_on_dialog.h"

namespace vlm {

class AccessControl;

// Covers the screen and blocks every window of the program until the signed-on user types his
// password again. It cannot be cancelled or closed. Should that user be removed meanwhile, a
// supervisor's sign-on unlocks it instead, and the supervisor then owns the session. A try refused
// because the users' store could not be read is no wrong password.
class LockScreenDialog final : public CredentialDialog {
    Q_OBJECT
public:
    // As many refused passwords as the sign-on takes, and the dialog gives up, unlocking nothing.
    static constexpr int Tries = SignOnDialog::Tries;

    LockScreenDialog(AccessControl& access, Long handle, QWidget* parent = nullptr);

    void reject() override;

protected:
    AccessResult attempt() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool lockedUserRemoved();
    void askForASupervisor();

    AccessControl& access_;
    Long user_;
    QLabel* explanation_;
    QLineEdit* login_;
    QLineEdit* password_;
    bool supervisorAsked_ = false;
};

} // namespace vlm
