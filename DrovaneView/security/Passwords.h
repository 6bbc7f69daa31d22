#pragma once

#include "security/Accounts.h"

namespace dv::security {

inline constexpr int MinPasswordLength = 8;

struct HashingCost {
    int Passes;
    std::size_t MemoryBytes;
};

/// Makes guessing dear, yet a login during a run holds the ticks up for no more than a moment.
inline constexpr HashingCost InteractiveCost{2, std::size_t{64} * 1024 * 1024};

/// The rules for a password, and its Argon2id hash.
class Passwords {
public:
    explicit Passwords(HashingCost cost = InteractiveCost);

    /// The hash of a new password that was typed twice. The failure tells the user what is wrong with it.
    Result<PasswordHash> Accept(const QString& password, const QString& repeated) const;
    /// An empty hash matches nothing, and takes as long to say so as any other.
    bool Matches(const PasswordHash& hash, const QString& password) const;

private:
    Result<PasswordHash> Hash(const QString& password) const;

    HashingCost cost;
};

} // namespace dv::security
