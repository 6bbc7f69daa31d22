#pragma once

#include "security/Login.h"
#include "security/ui/FormDialog.h"

namespace dv::security {

/// Shows itself whenever a login is pending; it only has to exist. It is modal, except for the keylock: then it
/// waits minimised and cannot be closed, and whoever owns the other windows disables them.
class frmLogin final : public FormDialog {
public:
    explicit frmLogin(Login& login);

    void reject() override;

private:
    void Submit() override;
    void closeEvent(QCloseEvent* event) override;

    void Follow();
    void Prepare(const Login::Request& request);
    Status PassOn(LoginStep step);
    void ClearPasswords();
    void FocusFirstEmptyBox();

    Login& login;
    QLineEdit* name;
    QLineEdit* password;
    QLineEdit* newPassword;
    QLineEdit* repeated;
    QLineEdit* comment;
};

} // namespace dv::security
