#include "security/ui/frmUser.h"

#include "common/ui/Widgets.h"

#include <QCheckBox>
#include <QSpinBox>

namespace dv::security {
namespace {

constexpr int UsualValidityDays = 90;

} // namespace

frmUser::frmUser(UserManagement& management, const UserRecord* existing, QWidget* parent)
    : FormDialog("frmUser", "user-identity", parent), management(management), isNew(!existing),
      name(AddBox("txtUserName", "&User name:")), password(AddPasswordBox("txtPassword", "&Password:")),
      repeated(AddPasswordBox("txtRepeatPassword", "&Repeat:")), validity(Named<QSpinBox>("updValidity"))
{
    const UserRecord shown = existing ? *existing : UserRecord{.Name = {}, .ValidityDays = UsualValidityDays};
    setWindowTitle(isNew ? "Add User" : "Change User");
    SetPrompt(isNew ? "The user must replace this password at the first login."
                    : "A new password unlocks the account. The user must replace it at the next login.");
    name->setMaxLength(MaxNameLength);
    name->setText(shown.Name);
    name->setEnabled(isNew);
    password->setPlaceholderText(isNew ? QString("At least %1 characters").arg(MinPasswordLength) : "Unchanged");

    validity->setRange(0, MaxValidityDays);
    validity->setSuffix(" days");
    validity->setSpecialValueText("Unlimited");
    validity->setToolTip("How long a password lasts before it must be changed; 0 is unlimited");
    validity->setValue(shown.ValidityDays);
    AddRow("&Validity period:", validity);

    for (const AuthorityTexts& texts : AuthorityTable) {
        auto* box = Named<QCheckBox>(Indexed("chkAuthority", static_cast<int>(texts.Right)), texts.Name);
        box->setChecked(shown.Rights.testFlag(texts.Right));
        AddRow(rights.empty() ? "Rights:" : "", box);
        rights[texts.Right] = box;
    }
    (isNew ? name : password)->setFocus();
}

void frmUser::Submit()
{
    UserDraft draft{name->text(), {}, validity->value(), password->text(), repeated->text()};
    for (const auto& [right, box] : rights)
        draft.Rights.setFlag(right, box->isChecked());
    if (ShowOutcome(isNew ? management.AddUser(draft) : management.ChangeUser(draft)))
        accept();
}

} // namespace dv::security
