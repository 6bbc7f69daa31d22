#pragma once

#include "common/Configuration.h"
#include "common/ErrorLog.h"

namespace dv {

class BoardLibrary;
struct Settings;

/// The program's own setup file, as "DrovaneView.cfg", or "Backup.cfg".
enum class SetupSource { SetupFile, Backup };

enum class LoadOutcome {
    Loaded,
    /// Reported; the configuration is as it was.
    Failed,
    /// The file is of a newer version and the user would not go on. At start-up the program ends without saving.
    Declined,
};

/// Loads and saves the configuration and keeps its validated state. It reports its own failures.
class ConfigurationStore : public QObject {
    Q_OBJECT
public:
    ConfigurationStore(Configuration& config, const Settings& settings, const ProgramFolder& folder,
                       BoardLibrary& board, Operator& user, ErrorLog& errors);

    /// `then` is called before this returns, unless the user has to be asked. The backup brings back settings only: the
    /// validated state and what KeepPresentState names stay as they are.
    void LoadConfiguration(SetupSource source, QObject* context, std::function<void(LoadOutcome)> then);
    /// False when the old file has stayed.
    bool SaveConfiguration(SetupSource target = SetupSource::SetupFile);
    /// Saves other records than those in force: the setup window's edits, or what stood before them.
    bool SaveConfiguration(SetupSource target, const Configuration& records);

    bool Validated() const { return validated; }
    /// "Validated!" or nothing.
    QString ValidatedCaption() const;
    /// Has the board library take or drop its snapshot, and sets `ValidatedFlag`; the caller saves the setup file.
    /// False, with nothing changed, when the library could not.
    bool SetValidated(bool on);
    /// After the login: a validated configuration whose snapshot has gone is no longer validated, and only an
    /// administrator may go on with it. `then` learns whether the program may go on.
    void CheckValidatedState(bool userIsAdministrator, std::function<void(bool)> then);

    /// Tells the board library which module drives which valve. Loading does this itself.
    void DefineBoards();

    /// Set while the setup window is open: what is saved in place of a validated configuration.
    std::function<Configuration()> WithoutPendingEdits;

signals:
    void Loaded(dv::SetupSource source);
    void Saved(dv::SetupSource target);
    void ValidatedChanged();

private:
    QString PathOf(SetupSource source) const;
    void TakeOver(Configuration records, SetupSource source);
    Status SetUnreadableFileAside();

    Configuration& config;
    const Settings& settings;
    const ProgramFolder& folder;
    BoardLibrary& board;
    Operator& user;
    ErrorLog& errors;
    bool validated = false;
    bool setupFileUnreadable = false;
};

} // namespace dv
