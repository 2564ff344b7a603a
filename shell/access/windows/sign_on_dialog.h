#pragma once

#include "shell/access/windows/credential_dialog.h"

#include <functional>
#include <string>

namespace vlm {

// Login and password. What OK does with them is given: a sign-on, or the change of user on a handle.
class SignOnDialog final : public CredentialDialog {
    Q_OBJECT
public:
    using Check = std::function<AccessResult(const std::string& login, const std::string& password)>;

    static constexpr int Tries = 3;

    SignOnDialog(const QString& title, Check check, QWidget* parent = nullptr);

protected:
    AccessResult attempt() override;

private:
    Check check_;
    QLineEdit* login_;
    QLineEdit* password_;
};

} // namespace vlm
