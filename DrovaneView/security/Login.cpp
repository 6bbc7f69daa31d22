#include "security/Login.h"

#include "formats/ResultRecords.h"

namespace dv::security {
namespace {

constexpr int MaxSignatureLength = sizeof(formats::ProtocolLine::Text);

const Failure OutOfStep{"No login is waiting for this."};
/// The same for an unknown name, a wrong password and a locked account, so that it gives none of them away.
const Failure Refusal{"Login refused. Check the user name and the password. After five failures in a row an "
                      "administrator must set a new password; the last administrator must wait 30 s."};

QString SignatureOf(const QString& name, const QString& comment)
{
    return comment.isEmpty() ? name : name + ": " + comment;
}

QString AuditTextOf(LoginState state, const QString& comment)
{
    if (state == LoginState::Signature)
        return SignatureOf("Login for a signature", comment);
    return state == LoginState::Keylock ? "Login, keylock deactivated." : "Login.";
}

} // namespace

Login::Login(Administration& administration, const Passwords& passwords, const Clock& clock, Operator& user)
    : administration(administration), passwords(passwords), clock(clock), user(user), startedAt(clock.Monotonic())
{}

void Login::ShowLogin(const QString& caption, LoginState state, QObject* context,
                      std::function<void(LoginOutcome)> then)
{
    auto guarded = [then = std::move(then), bound = context != nullptr,
                    alive = QPointer(context)](LoginOutcome outcome) {
        if (then && (!bound || alive))
            then(std::move(outcome));
    };
    if (const std::optional<LoginOutcome> outcome = DecideAtOnce(state))
        return guarded(*outcome);

    continuation = std::move(guarded);
    const bool service = state == LoginState::EnterServicePassword;
    pending = {caption, state, service ? LoginStep::ServicePassword : LoginStep::NameAndPassword};
    if (KeylockActive()) {
        administration.AppendAuditTrail("Keylock activated.");
        emit KeylockChanged(true);
    }
    emit Changed();
}

std::optional<LoginOutcome> Login::DecideAtOnce(LoginState state)
{
    const auto refuse = [this](const QString& reason) {
        user.Notify({reason, Severity::Warning});
        return LoginOutcome{};
    };
    if (pending) {
        user.Beep();
        return LoginOutcome{};
    }
    if (!administration.IsBuiltInActive())
        return std::nullopt;
    if (state == LoginState::StartUp || state == LoginState::ChangeUser)
        return LoginOutcome{.LoginPassed = true};
    if (state == LoginState::Keylock)
        return refuse("Keylock needs a password to end it.\rCreate a user with the right User Administration first !");
    if (state == LoginState::Signature && administration.File().Users().UserTable.empty())
        return refuse("A signature needs a user name and a password.\rCreate a user first !");
    return std::nullopt;
}

Status Login::EnterPassword(const QString& name, const QString& password, const QString& comment)
{
    if (!pending || pending->Step != LoginStep::NameAndPassword)
        return OutOfStep;
    if (!administration.File().IsLoaded())
        return Failure{"The users file is damaged. Nobody can log in until it is restored from a backup."};
    signedComment = comment.simplified();
    if (const qsizetype excess = SignatureOf(name.trimmed(), signedComment).size() - MaxSignatureLength;
        excess > 0 && !signedComment.isEmpty())
        return FailureOf(QString("The comment is too long for a protocol line. Characters too many: %1").arg(excess));

    // Another program of the folder may have changed the password, locked the account or removed the user.
    administration.TakeInOtherPrograms();
    const Result<UserRecord> record = Authenticate(name.trimmed(), password);
    if (!record)
        return record.Error();
    candidate = record->Name;
    if (record->State == PasswordState::MustBeChanged || record->HasExpired(clock.Now()))
        GoTo(LoginStep::NewPassword);
    else
        Admit(*record);
    return {};
}

Status Login::EnterNewPassword(const QString& password, const QString& repeated)
{
    const UserRecord* stored = administration.File().Users().Find(candidate);
    if (!pending || pending->Step != LoginStep::NewPassword || !stored)
        return OutOfStep;
    const Result<PasswordHash> hash = passwords.Accept(password, repeated);
    if (!hash)
        return hash.Error();
    if (passwords.Matches(stored->Password, password))
        return Failure{"The new password must differ from the old one."};

    UserRecord record = *stored;
    record.Password = *hash;
    record.PasswordSetAt = clock.Now();
    record.State = PasswordState::Valid;
    administration.RecordLogin(record, "Password changed.");
    Admit(record);
    return {};
}

Status Login::EnterServicePassword(const QString& password)
{
    if (!pending || pending->Step != LoginStep::ServicePassword)
        return OutOfStep;
    administration.TakeInOtherPrograms();
    const PasswordHash hash = administration.File().Users().ServicePassword;
    if (!passwords.Matches(hash, password)) {
        administration.AppendAuditTrail("Service login failed: " + pending->Caption);
        return Failure{hash.IsEmpty() ? "There is no service password yet. An administrator can set one."
                                      : "The service password is wrong."};
    }
    administration.AppendAuditTrail("Service login: " + pending->Caption);
    Finish({.LoginPassed = true});
    return {};
}

void Login::Cancel()
{
    if (KeylockActive())
        GoTo(LoginStep::NameAndPassword);
    else if (pending)
        Finish({});
}

Result<UserRecord> Login::Authenticate(const QString& name, const QString& password)
{
    const UserRecord* record = administration.File().Users().Find(name);
    const bool matches = passwords.Matches(record ? record->Password : PasswordHash(), password);
    // The attempt is recorded under no name: the one typed is as often as not a password in the wrong box, and
    // whoever is logged in did not make it.
    if (!record)
        administration.AppendAuditTrail(QString(), "Login failed: unknown user name.");
    else if (record->State == PasswordState::Locked)
        administration.AppendAuditTrail(record->Name, "Login failed: the account is locked.");
    else if (MustWait(*record))
        administration.AppendAuditTrail(record->Name, "Login failed: the waiting time has not passed.");
    else if (!matches)
        CountFailure(*record);
    else
        return *record;
    return Refusal;
}

bool Login::MustWait(const UserRecord& record) const
{
    const auto failure = lastFailures.find(record.Name);
    const Milliseconds failedAt = failure == lastFailures.end() ? startedAt : failure->second;
    return record.FailedLogins >= MaxFailedLogins && clock.Monotonic() - failedAt < LastAdministratorsWait;
}

void Login::CountFailure(UserRecord record)
{
    lastFailures[record.Name] = clock.Monotonic();
    if (record.FailedLogins < MaxFailedLogins)
        ++record.FailedLogins;
    const bool locks =
        record.FailedLogins == MaxFailedLogins && !administration.File().Users().IsLastAdministrator(record);
    if (locks)
        record.State = PasswordState::Locked;
    administration.RecordLogin(record, locks ? "Login failed: wrong password. The account is now locked."
                                             : "Login failed: wrong password.");
}

void Login::Admit(UserRecord record)
{
    if (!pending)
        return;
    record.FailedLogins = 0;
    record.LastLogin = clock.Now();
    administration.RecordLogin(record, AuditTextOf(pending->State, signedComment));
    if (pending->State == LoginState::Signature)
        return Finish({true, SignatureOf(record.Name, signedComment)});
    administration.SetCurrentUser(record.Name);
    Finish({.LoginPassed = true});
}

void Login::GoTo(LoginStep step)
{
    if (!pending)
        return;
    pending->Step = step;
    emit Changed();
}

void Login::Finish(const LoginOutcome& outcome)
{
    const bool endsKeylock = KeylockActive();
    const auto then = std::exchange(continuation, {});
    pending.reset();
    emit Changed();
    if (endsKeylock)
        emit KeylockChanged(false);
    then(outcome);
}

} // namespace dv::security
