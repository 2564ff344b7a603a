#pragma once

#include "shell/access/windows/credential_dialog.h"

namespace vlm {

class AccessControl;

// Covers the screen and blocks every window of the program until the signed-on user types his
// password again. It cannot be cancelled or closed. Should that user be removed meanwhile, a
// supervisor's sign-on unlocks it instead, and the supervisor then owns the session.
class LockScreenDialog final : public CredentialDialog {
    Q_OBJECT
public:
    // As at the sign-on: three refused passwords and the dialog gives up, unlocking nothing.
    static constexpr int Tries = 3;

    LockScreenDialog(AccessControl& access, Long handle, QWidget* parent = nullptr);

    void reject() override;

protected:
    AccessResult attempt() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool lockedUserExists();
    void askForASupervisor();

    AccessControl& access_;
    Long user_;
    QLabel* explanation_;
    QLineEdit* login_;
    QLineEdit* password_;
    bool supervisorAsked_ = false;
};

} // namespace vlm
