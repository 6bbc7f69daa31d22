#pragma once

#include "security/UserManagement.h"
#include "security/ui/FormDialog.h"

#include <map>

class QCheckBox;
class QSpinBox;

namespace dv::security {

/// Adds a user, or changes the one given.
class frmUser final : public FormDialog {
public:
    frmUser(UserManagement& management, const UserRecord* existing, QWidget* parent);

private:
    void Submit() override;

    UserManagement& management;
    const bool isNew;
    QLineEdit* name;
    QLineEdit* password;
    QLineEdit* repeated;
    QSpinBox* validity;
    std::map<Authority, QCheckBox*> rights;
};

} // namespace dv::security
