#pragma once

#include "security/Administration.h"
#include "security/LoginPrompt.h"
#include "security/Passwords.h"

#include <QPointer>

#include <map>

namespace dv::security {

inline constexpr int MaxFailedLogins = 5;
/// What the last administrator gets in place of a locked account.
inline constexpr std::chrono::seconds LastAdministratorsWait{30};

enum class LoginStep { NameAndPassword, NewPassword, ServicePassword };

/// The one login that can be in progress. `frmLogin` shows it and passes on what is typed.
class Login final : public QObject, public LoginPrompt {
    Q_OBJECT
public:
    struct Request {
        QString Caption;
        LoginState State;
        LoginStep Step;
    };

    Login(Administration& administration, const Passwords& passwords, const Clock& clock, Operator& user);

    void ShowLogin(const QString& caption, LoginState state, QObject* context,
                   std::function<void(LoginOutcome)> then) override;

    /// Empty while nobody is asked to log in.
    const std::optional<Request>& Pending() const { return pending; }
    bool KeylockActive() const { return pending && pending->State == LoginState::Keylock; }

    // One for each step. After a failure, whose text is for the user, the login stays at that step.
    Status EnterPassword(const QString& name, const QString& password, const QString& comment = {});
    Status EnterNewPassword(const QString& password, const QString& repeated);
    Status EnterServicePassword(const QString& password);
    /// Ends the login as not passed. A keylock only goes back to its first step.
    void Cancel();

signals:
    /// A login has begun, has gone to another step or has ended.
    void Changed();
    void KeylockChanged(bool active);

private:
    /// The outcome of a login that needs no dialog or cannot have one.
    std::optional<LoginOutcome> DecideAtOnce(LoginState state);
    Result<UserRecord> Authenticate(const QString& name, const QString& password);
    bool MustWait(const UserRecord& record) const;
    void CountFailure(UserRecord record);
    void Admit(UserRecord record);
    void GoTo(LoginStep step);
    void Finish(const LoginOutcome& outcome);

    Administration& administration;
    const Passwords& passwords;
    const Clock& clock;
    Operator& user;

    std::optional<Request> pending;
    std::function<void(LoginOutcome)> continuation;
    /// Who has given the right password, and what they sign with.
    QString candidate;
    QString signedComment;
    /// Counts as the last failure of those who have had none since, so that a restart does not shorten a wait.
    const Milliseconds startedAt;
    std::map<QString, Milliseconds> lastFailures;
};

} // namespace dv::security
