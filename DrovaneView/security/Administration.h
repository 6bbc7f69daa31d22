#pragma once

#include "common/ErrorLog.h"
#include "security/UsersFile.h"

#include <QObject>

namespace dv::security {

/// What the start-up and the User Administration window say while the built-in account is active.
inline const QString EveryRightIsOpen = QStringLiteral(
    "Every right is open to everybody, without a login, until a user with the right User Administration is created.");

/// Who is logged in, what they may do, and the audit trail of what they did.
///
/// Until there is a user with "User Administration" the built-in account is active: it is the current user and
/// holds every right.
class Administration : public QObject {
    Q_OBJECT
public:
    Administration(const ProgramFolder& folder, const Clock& clock, Operator& user, ErrorLog& errors);

    /// Once, at start-up. A damaged file is reported and left as it is, and then nobody can log in.
    void LoadAdministration();
    /// At start-up, after the load: a box and a line in the error log while the built-in account is active.
    void WarnOfOpenRights();
    /// At shut-down. What the file cannot take is kept beside it, and the box says where.
    void SaveAdministration();

    /// The first step of every guarded action. It records the outcome and shows a refusal itself.
    [[nodiscard]] bool CheckAuthority(Authority right);
    /// Only asks: no message and no audit entry.
    bool Holds(Authority right) const;
    /// An entry of the current user, on disk on return. The text is cut to 256 characters; a failure is reported.
    void AppendAuditTrail(const QString& text) { AppendAuditTrail(CurrentUserName(), text); }

    /// `BuiltInName` until a user has logged in.
    QString CurrentUserName() const { return currentUser; }
    bool IsBuiltInActive() const;

    // For the login and the user administration.

    const UsersFile& File() const { return file; }
    /// Takes in what the other programs of the folder have changed in the users file since the last change here.
    void TakeInOtherPrograms();
    void SetCurrentUser(const QString& name);
    void AppendAuditTrail(const QString& userName, const QString& text);
    /// A change that the current user makes. When it cannot be stored it does not happen; the caller reports that.
    Status ChangeAccounts(const Accounts& changed, const QString& auditText);
    /// What a login did to its user. It holds even when it cannot be stored, so a full disk unlocks no account.
    void RecordLogin(const UserRecord& record, const QString& auditText);

signals:
    /// The users, their rights or the current user have changed.
    void UsersChanged();
    void TrailGrew();

private:
    AuditEntry EntryOf(const QString& userName, const QString& text) const;
    void ReportWrite(const Status& status, const QString& procedure);

    const Clock& clock;
    Operator& user;
    ErrorLog& errors;
    UsersFile file;
    QString currentUser = BuiltInName;
};

} // namespace dv::security
