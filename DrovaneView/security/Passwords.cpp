#include "security/Passwords.h"

#include <sodium.h>

namespace dv::security {
namespace {

/// An accented letter is the same password whether the keyboard sends it as one character or as two.
QString Normalised(const QString& password)
{
    return password.normalized(QString::NormalizationForm_C);
}

} // namespace

Passwords::Passwords(HashingCost cost) : cost(cost)
{
    if (sodium_init() < 0)
        qFatal("The system offers no random numbers");
}

Result<PasswordHash> Passwords::Accept(const QString& password, const QString& repeated) const
{
    if (Normalised(password).toUcs4().size() < MinPasswordLength)
        return FailureOf(QString("A password must have at least %1 characters.").arg(MinPasswordLength));
    if (password != repeated)
        return Failure{"The two passwords are not the same."};
    return Hash(password);
}

bool Passwords::Matches(const PasswordHash& hash, const QString& password) const
{
    if (hash.IsEmpty()) {
        std::ignore = Hash(password);
        return false;
    }
    const QByteArray bytes = Normalised(password).toUtf8();
    return crypto_pwhash_str_verify(hash.Text().c_str(), bytes.constData(), bytes.size()) == 0;
}

Result<PasswordHash> Passwords::Hash(const QString& password) const
{
    static_assert(sizeof(PasswordHash) == crypto_pwhash_STRBYTES);
    const QByteArray bytes = Normalised(password).toUtf8();
    PasswordHash hash;
    if (crypto_pwhash_str_alg(hash.Bytes.data(), bytes.constData(), bytes.size(), cost.Passes, cost.MemoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return Failure{"There is not enough memory to store the password."};
    return hash;
}

} // namespace dv::security
