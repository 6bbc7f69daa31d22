#include "security/Accounts.h"

#include <QStringList>

namespace dv::security {

std::optional<Date> UserRecord::PasswordValidUntil() const
{
    if (ValidityDays == 0)
        return std::nullopt;
    return Date{PasswordSetAt.Days + ValidityDays};
}

bool UserRecord::HasExpired(Date now) const
{
    const std::optional<Date> end = PasswordValidUntil();
    return end && now >= *end;
}

const UserRecord* Accounts::Find(const QString& name) const
{
    const auto found = std::ranges::find_if(
        UserTable, [&](const UserRecord& record) { return record.Name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == UserTable.end() ? nullptr : &*found;
}

UserRecord* Accounts::Find(const QString& name)
{
    return const_cast<UserRecord*>(std::as_const(*this).Find(name));
}

bool Accounts::HasAdministrator() const
{
    return std::ranges::any_of(UserTable, &UserRecord::IsAdministrator);
}

bool Accounts::IsLastAdministrator(const UserRecord& record) const
{
    return record.IsAdministrator() && std::ranges::none_of(UserTable, [&](const UserRecord& other) {
               return other.Name != record.Name && other.IsAdministrator() && other.State != PasswordState::Locked;
           });
}

QString DescribeRights(Authorities rights)
{
    QStringList names;
    for (const AuthorityTexts& texts : AuthorityTable) {
        if (rights.testFlag(texts.Right))
            names += texts.Name;
    }
    return names.isEmpty() ? "none" : names.join(", ");
}

} // namespace dv::security
