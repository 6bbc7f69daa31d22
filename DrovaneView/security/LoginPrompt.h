#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace dv::security {

/// What a login is for.
enum class LoginState {
    /// Locks the program until any user logs in, who then is the current user. It cannot be cancelled, and is
    /// refused with a message while the built-in account is active.
    Keylock,
    /// This and StartUp pass without a dialog while the built-in account is active.
    ChangeUser,
    StartUp,
    EnterServicePassword,
    /// Name, password and a comment. The current user stays who it is.
    Signature,
};

struct LoginOutcome {
    bool LoginPassed = false;
    /// Of a signature: the signer's name and then the comment, ready for `Protocol::AddLoginMessage`.
    QString Signature{};
};

/// How logic asks for a login.
class LoginPrompt {
public:
    virtual ~LoginPrompt() = default;

    /// Never waits. `then` is called once, passed or not: before the return when no dialog is needed, otherwise when
    /// the dialog ends. It is dropped when `context` is destroyed first; nullptr stands for the program's lifetime.
    virtual void ShowLogin(const QString& caption, LoginState state, QObject* context,
                           std::function<void(LoginOutcome)> then) = 0;
};

} // namespace dv::security
