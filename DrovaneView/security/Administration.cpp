#include "security/Administration.h"

namespace dv::security {
namespace {

const QString FileName = QStringLiteral("UserAdministration.cfg");
const QString UnsavedName = FileName + QString::fromLatin1(UnsavedSuffix);

} // namespace

Administration::Administration(const ProgramFolder& folder, const Clock& clock, Operator& user, ErrorLog& errors)
    : clock(clock), user(user), errors(errors), file(ToPath(folder.File(FileName)))
{}

void Administration::LoadAdministration()
{
    const QString procedure = "ModSecurity - LoadAdministration";
    const Result<UsersFile::Loaded> loaded = file.Load();
    if (!loaded) {
        errors.Report("Error while loading " + FileName + "\rNobody can log in until it is restored from a backup.",
                      procedure, loaded.Error());
    } else {
        const auto tell = [&](const QString& text) {
            errors.LogError(procedure, text);
            AppendAuditTrail(BuiltInName, text);
        };
        if (loaded->TornEntryDropped)
            tell("The last audit trail entry was incomplete and has been dropped.");
        if (!loaded->BesideSetAsideAs.empty()) {
            const QString headline = UnsavedName + " is damaged and has been set aside as " +
                                     ToQString(loaded->BesideSetAsideAs) + ".\r" + FileName +
                                     " is in force as it stands.";
            const QString damage = ToQString(loaded->DamageBeside);
            errors.LogError(procedure, headline + " (" + damage + ")");
            errors.Show(headline, FailureOf(damage));
        }
        if (loaded->UnsavedTakenBack)
            tell("The entries and changes that " + FileName + " could not take have been taken back from " +
                 UnsavedName + ".");
    }
    SetCurrentUser(BuiltInName);
}

void Administration::WarnOfOpenRights()
{
    if (!IsBuiltInActive())
        return;
    const QString text = FileName + " is missing or holds no administrator.\r" + EveryRightIsOpen;
    errors.LogError("ModSecurity - LoadAdministration", QString(text).replace('\r', ' '));
    user.Notify({text, Severity::Warning});
}

void Administration::SaveAdministration()
{
    if (!file.IsLoaded())
        return;
    const Status status = file.Save(clock.Now());
    if (!status)
        errors.Report("Error while saving " + FileName + "\r" +
                          (file.KeptBeside() ? "What it has not taken is kept in " + UnsavedName +
                                                   ", and goes back into it at the next start."
                                             : "It could not be kept beside it either: the audit trail entries and "
                                               "failed logins that it has not taken are lost."),
                      "ModSecurity - SaveAdministration", status.Error());
}

bool Administration::CheckAuthority(Authority right)
{
    if (IsBuiltInActive())
        return true;
    const AuthorityTexts& texts = *std::ranges::find(AuthorityTable, right, &AuthorityTexts::Right);
    const bool granted = Holds(right);
    AppendAuditTrail(QString(granted ? "Access to %1 granted." : "Access to %1 denied!").arg(texts.Subject));
    if (!granted)
        user.Notify({texts.Refusal, Severity::Warning});
    return granted;
}

bool Administration::Holds(Authority right) const
{
    const UserRecord* record = file.Users().Find(currentUser);
    return record ? record->Rights.testFlag(right) : IsBuiltInActive();
}

bool Administration::IsBuiltInActive() const
{
    return file.IsLoaded() && !file.Users().HasAdministrator();
}

void Administration::TakeInOtherPrograms()
{
    if (!file.IsLoaded())
        return;
    // What is in memory is still what the file held a moment ago, and a failure here is told by the next write.
    if (const Status status = file.Refresh(); !status)
        errors.LogError("ModSecurity - LoadAdministration", ToQString(status.Error().Description));
    emit TrailGrew();
    emit UsersChanged();
}

void Administration::SetCurrentUser(const QString& name)
{
    currentUser = name;
    emit UsersChanged();
}

void Administration::AppendAuditTrail(const QString& userName, const QString& text)
{
    if (!file.IsLoaded())
        return;
    ReportWrite(file.Append(EntryOf(userName, text)), "ModAuditTrail - AppendAuditTrail");
    emit TrailGrew();
}

Status Administration::ChangeAccounts(const Accounts& changed, const QString& auditText)
{
    const Status status = file.Commit(changed, EntryOf(currentUser, auditText), UsersFile::OnFailure::Undo);
    if (!status) {
        errors.LogError("ModSecurity - SaveAdministration", ToQString(status.Error().Description));
        return FailureOf("Error while saving " + FileName + " (" + ToQString(status.Error().Description) + ")");
    }
    emit TrailGrew();
    emit UsersChanged();
    return {};
}

void Administration::RecordLogin(const UserRecord& record, const QString& auditText)
{
    Accounts changed = file.Users();
    std::ranges::replace_if(
        changed.UserTable, [&](const UserRecord& old) { return old.Name == record.Name; }, record);
    ReportWrite(file.Commit(changed, EntryOf(record.Name, auditText), UsersFile::OnFailure::Keep),
                "ModSecurity - SaveAdministration");
    emit TrailGrew();
    emit UsersChanged();
}

AuditEntry Administration::EntryOf(const QString& userName, const QString& text) const
{
    return {OnOneLine(userName).toStdString(), clock.Now(), OnOneLine(text).toStdString()};
}

void Administration::ReportWrite(const Status& status, const QString& procedure)
{
    if (!status)
        errors.Report("Error while saving " + FileName, procedure, status.Error());
}

} // namespace dv::security
