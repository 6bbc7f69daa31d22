#include "common/ConfigurationStore.h"

#include "common/BoardLibrary.h"
#include "common/PresentState.h"
#include "common/Settings.h"
#include "common/SetupFile.h"
#include "common/Text.h"

#include <QFile>
#include <QFileInfo>

namespace dv {
namespace {

Result<SetupFile> ReadSetupFile(const QString& path)
{
    const auto bytes = ReadSetupFileBytes(ToPath(path));
    return bytes ? DecodeSetupFile(*bytes) : bytes.Error();
}

} // namespace

ConfigurationStore::ConfigurationStore(Configuration& config, const Settings& settings, const ProgramFolder& folder,
                                       BoardLibrary& board, Operator& user, ErrorLog& errors)
    : config(config), settings(settings), folder(folder), board(board), user(user), errors(errors)
{}

void ConfigurationStore::LoadConfiguration(SetupSource source, QObject* context, std::function<void(LoadOutcome)> then)
{
    const auto file = ReadSetupFile(PathOf(source));
    if (!file) {
        setupFileUnreadable |= source == SetupSource::SetupFile && QFileInfo::exists(PathOf(source));
        errors.Report("Error while loading " + ExeName() + "-Setup-File !", "ModSetup - LoadConfiguration",
                      file.Error());
        return then(LoadOutcome::Failed);
    }
    auto finish = [this, source, records = file->Records, then = std::move(then)](Answer answer) {
        if (answer == Answer::Yes)
            TakeOver(records, source);
        then(answer == Answer::Yes ? LoadOutcome::Loaded : LoadOutcome::Declined);
    };
    if (file->Version <= ProgramVersion)
        return finish(Answer::Yes);
    user.Ask({"This Configuration File was saved by a newer Version of DrovaneView!\rContinue anyway?",
              Severity::Warning, "Warning"},
             Buttons::YesNo, context, std::move(finish));
}

void ConfigurationStore::TakeOver(Configuration records, SetupSource source)
{
    if (source == SetupSource::Backup)
        KeepPresentState(records, config);
    else
        validated = records.ValidatedFlag;
    config = std::move(records);
    DefineBoards();
    emit ValidatedChanged();
    emit Loaded(source);
}

bool ConfigurationStore::SaveConfiguration(SetupSource target)
{
    return SaveConfiguration(target, validated && WithoutPendingEdits ? WithoutPendingEdits() : config);
}

bool ConfigurationStore::SaveConfiguration(SetupSource target, const Configuration& records)
{
    Status status = target == SetupSource::SetupFile ? SetUnreadableFileAside() : Status();
    if (status)
        status = formats::ReplaceFile(ToPath(PathOf(target)), EncodeSetupFile({ProgramVersion, records}));
    if (!status) {
        errors.Report("Error while saving " + ExeName() + "-Setup-File !", "ModSetup - SaveConfiguration",
                      status.Error());
        return false;
    }
    emit Saved(target);
    return true;
}

Status ConfigurationStore::SetUnreadableFileAside()
{
    if (!setupFileUnreadable)
        return {};
    const std::string path = ToPath(PathOf(SetupSource::SetupFile)).native();
    const formats::NamePattern names{
        [&path](int copy) { return formats::Path(path + ".damaged" + (copy == 1 ? "" : std::to_string(copy))); }};
    if (QFileInfo::exists(PathOf(SetupSource::SetupFile)))
        if (const Result<formats::Published> moved = formats::MoveFile(path, formats::Destination::NextFree(names));
            !moved)
            return moved.Error();
    setupFileUnreadable = false;
    return {};
}

QString ConfigurationStore::ValidatedCaption() const
{
    return validated ? "Validated!" : "";
}

bool ConfigurationStore::SetValidated(bool on)
{
    const ValidationResult result = board.Validation(on);
    if (result == ValidationResult::Failed) {
        user.Notify({on ? "Validation was not successful." : "Could not invalidate system."});
        return false;
    }
    if (on && result == ValidationResult::DoneWithDefaults)
        user.Notify({"No ini files found, validated using defaults."});
    validated = config.ValidatedFlag = on;
    emit ValidatedChanged();
    return true;
}

void ConfigurationStore::CheckValidatedState(bool userIsAdministrator, std::function<void(bool)> then)
{
    if (!config.ValidatedFlag || QFileInfo(folder.File("DrovaneView.dat")).isReadable())
        return then(true);
    validated = false;
    emit ValidatedChanged();
    user.Notify(ErrorMessage("Parameters Lost, " + ExeName() + " is no more valid"), this, [=, this] {
        if (userIsAdministrator)
            return then(true);
        user.Notify({"Revalidation not permitted, please contact your Admin", Severity::Critical, ExeName() + " Error"},
                    this, [then] { then(false); });
    });
}

void ConfigurationStore::DefineBoards()
{
    if (!settings.DemoMode)
        board.DefineBoardex(std::span(config.BoardTable).subspan(1));
}

QString ConfigurationStore::PathOf(SetupSource source) const
{
    return folder.File(source == SetupSource::Backup ? "Backup.cfg" : ExeName() + ".cfg");
}

} // namespace dv
