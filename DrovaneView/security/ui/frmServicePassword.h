#pragma once

#include "security/UserManagement.h"
#include "security/ui/FormDialog.h"

namespace dv::security {

class frmServicePassword final : public FormDialog {
public:
    frmServicePassword(UserManagement& management, QWidget* parent);

private:
    void Submit() override;

    UserManagement& management;
    QLineEdit* password;
    QLineEdit* repeated;
};

} // namespace dv::security
