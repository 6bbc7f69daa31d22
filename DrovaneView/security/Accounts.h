#pragma once

#include "common/Text.h"
#include "security/Authority.h"

#include <optional>
#include <vector>

namespace dv::security {

inline constexpr int MaxUsers = 100;
inline constexpr int MaxNameLength = 64;
inline constexpr int MaxValidityDays = 3650;

/// No user can have this name. It also stands in the audit trail for what happens before anybody has logged in.
inline const QString BuiltInName = QStringLiteral("DROVANEVIEW");

/// Argon2id in its usual text form, which holds the salt and the cost. Empty while there is no password.
using PasswordHash = formats::FixedText<128>;

enum class PasswordState : std::int16_t { MustBeChanged, Valid, Locked };

struct UserRecord {
    QString Name;
    PasswordHash Password{};
    Authorities Rights{};
    /// How long a password lasts; 0 is for ever.
    std::int16_t ValidityDays = 0;
    Date PasswordSetAt{};
    PasswordState State = PasswordState::MustBeChanged;
    /// In a row.
    std::int16_t FailedLogins = 0;
    /// Day 0 before the first one.
    Date LastLogin{};

    std::optional<Date> PasswordValidUntil() const;
    bool HasExpired(Date now) const;
    bool IsAdministrator() const { return Rights.testFlag(Authority::UserAdministration); }
};

struct Accounts {
    std::vector<UserRecord> UserTable;
    PasswordHash ServicePassword;

    /// Names match without case. Null when there is no such user.
    const UserRecord* Find(const QString& name) const;
    UserRecord* Find(const QString& name);
    bool HasAdministrator() const;
    /// Whether this is the only administrator who is not locked out.
    bool IsLastAdministrator(const UserRecord& record) const;
};

/// The names of the rights, separated by commas, or "none".
QString DescribeRights(Authorities rights);

} // namespace dv::security
