#include "security/UserManagement.h"

#include "common/Limits.h"

namespace dv::security {
namespace {

const Failure NoSuchUser{"There is no such user."};

Status CheckNewName(const Accounts& accounts, const QString& name)
{
    if (name.isEmpty() || name.size() > MaxNameLength)
        return FailureOf(QString("A user name must have 1 to %1 characters.").arg(MaxNameLength));
    if (FromBytes(ToBytes(name)) != name || !std::ranges::all_of(name, [](QChar each) { return each.isPrint(); }))
        return Failure{"The user name has a character that cannot be stored."};
    if (accounts.Find(name) || name.compare(BuiltInName, Qt::CaseInsensitive) == 0)
        return FailureOf("The user name " + name + " is already in use.");
    return {};
}

QString Describe(const UserRecord& record)
{
    const QString validity = record.ValidityDays == 0 ? "unlimited" : QString("%1 days").arg(record.ValidityDays);
    return "Validity: " + validity + ". Rights: " + DescribeRights(record.Rights) + '.';
}

} // namespace

UserManagement::UserManagement(Administration& administration, const Passwords& passwords, const Clock& clock)
    : administration(administration), passwords(passwords), clock(clock)
{}

Status UserManagement::AddUser(const UserDraft& draft)
{
    Accounts accounts = administration.File().Users();
    if (std::ssize(accounts.UserTable) >= MaxUsers)
        return FailureOf(QString("There can be no more than %1 users.").arg(MaxUsers));
    UserRecord record{.Name = draft.Name.simplified()};
    if (Status named = CheckNewName(accounts, record.Name); !named)
        return named;
    if (Status filled = Fill(record, draft); !filled)
        return filled;
    accounts.UserTable.push_back(record);
    return Store(accounts, "User " + record.Name + " added. " + Describe(record));
}

Status UserManagement::ChangeUser(const UserDraft& draft)
{
    Accounts accounts = administration.File().Users();
    UserRecord* record = accounts.Find(draft.Name);
    if (!record)
        return NoSuchUser;
    if (accounts.IsLastAdministrator(*record) && !draft.Rights.testFlag(Authority::UserAdministration))
        return Failure{"The last administrator cannot lose the right User Administration."};
    const PasswordHash oldPassword = record->Password;
    if (Status filled = Fill(*record, draft); !filled)
        return filled;
    const QString text = "User " + record->Name + " changed. " +
                         (record->Password == oldPassword ? "" : "New password. ") + Describe(*record);
    return Store(accounts, text);
}

Status UserManagement::RemoveUser(const QString& name)
{
    Accounts accounts = administration.File().Users();
    const UserRecord* record = accounts.Find(name);
    if (!record)
        return NoSuchUser;
    if (accounts.IsLastAdministrator(*record))
        return Failure{"The last administrator cannot be removed."};
    if (record->Name == administration.CurrentUserName())
        return Failure{"The user who is logged in cannot be removed."};
    const QString text = "User " + record->Name + " removed.";
    accounts.UserTable.erase(accounts.UserTable.begin() + (record - accounts.UserTable.data()));
    return Store(accounts, text);
}

Status UserManagement::SetServicePassword(const QString& password, const QString& repeated)
{
    const Result<PasswordHash> hash = passwords.Accept(password, repeated);
    if (!hash)
        return hash.Error();
    Accounts accounts = administration.File().Users();
    accounts.ServicePassword = *hash;
    return Store(accounts, "Service password set.");
}

Status UserManagement::Fill(UserRecord& record, const UserDraft& draft) const
{
    if (!InRange(draft.ValidityDays, 0, MaxValidityDays))
        return FailureOf(QString("The validity period can be at most %1 days.").arg(MaxValidityDays));
    record.Rights = draft.Rights;
    record.ValidityDays = static_cast<std::int16_t>(draft.ValidityDays);
    if (!record.Password.IsEmpty() && draft.Password.isEmpty() && draft.RepeatedPassword.isEmpty())
        return {};

    const Result<PasswordHash> hash = passwords.Accept(draft.Password, draft.RepeatedPassword);
    if (!hash)
        return hash.Error();
    record.Password = *hash;
    record.PasswordSetAt = clock.Now();
    record.State = PasswordState::MustBeChanged;
    record.FailedLogins = 0;
    return {};
}

Status UserManagement::Store(const Accounts& changed, const QString& auditText)
{
    // The right was checked when the window opened, but somebody else may have logged in since.
    if (!administration.Holds(Authority::UserAdministration))
        return Failure{"Only a user with the right User Administration can do this."};
    return administration.ChangeAccounts(changed, auditText);
}

} // namespace dv::security
