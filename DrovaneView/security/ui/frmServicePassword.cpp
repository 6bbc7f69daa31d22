#include "security/ui/frmServicePassword.h"

#include <QLineEdit>

namespace dv::security {

frmServicePassword::frmServicePassword(UserManagement& management, QWidget* parent)
    : FormDialog("frmServicePassword", "dialog-password", parent), management(management),
      password(AddPasswordBox("txtPassword", "&Password:")), repeated(AddPasswordBox("txtRepeatPassword", "&Repeat:"))
{
    setWindowTitle("Service Password");
    SetPrompt(QString("Setup asks for it before the UV parameters are reset. It must have at least %1 characters.")
                  .arg(MinPasswordLength));
    password->setFocus();
}

void frmServicePassword::Submit()
{
    if (ShowOutcome(management.SetServicePassword(password->text(), repeated->text())))
        accept();
}

} // namespace dv::security
