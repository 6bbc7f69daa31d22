#pragma once

#include "security/Administration.h"
#include "security/Passwords.h"

namespace dv::security {

/// A user as the administrator fills them in.
struct UserDraft {
    QString Name;
    Authorities Rights{};
    /// 0 is for ever.
    int ValidityDays = 0;
    /// The user must replace it at the next login. When both are empty, a changed user keeps the old one.
    QString Password{};
    QString RepeatedPassword{};
};

/// What an administrator can do to the users. Each change is stored at once, with its audit entry; the text of a
/// failure is for the administrator, and then nothing has changed.
class UserManagement {
public:
    UserManagement(Administration& administration, const Passwords& passwords, const Clock& clock);

    /// The first administrator ends the built-in account, and with it the rights of whoever is using that.
    Status AddUser(const UserDraft& draft);
    /// A new password also unlocks the account.
    Status ChangeUser(const UserDraft& draft);
    Status RemoveUser(const QString& name);
    Status SetServicePassword(const QString& password, const QString& repeated);

private:
    Status Fill(UserRecord& record, const UserDraft& draft) const;
    Status Store(const Accounts& changed, const QString& auditText);

    Administration& administration;
    const Passwords& passwords;
    const Clock& clock;
};

} // namespace dv::security
