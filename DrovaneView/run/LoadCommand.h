#pragma once

#include "run/RunControl.h"
#include "run/RunLoader.h"

namespace dv::run {

/// Loads a control file or a sequence for the next run, and makes it ready: windows, solvent check, the pumps' programs
/// and the lines at time zero. During a run it beeps. A load that fails or is refused changes nothing.
class LoadCommand {
public:
    LoadCommand(results::RunSnapshot& snapshot, LoadedRun& loaded, RunState& runState, Configuration& config,
                const Settings& settings, const ProgramFolder& folder, const RunEpoch& epoch, RunControl& control,
                RunLoader& loader, RunResult& result, const devices::Pumps& pumps,
                acquisition::AnalysisChannels& analysis, Commands& commands, Operator& user, ErrorLog& errors)
        : snapshot(snapshot), loaded(loaded), runState(runState), config(config), settings(settings), folder(folder),
          epoch(epoch), control(control), loader(loader), result(result), pumps(pumps), analysis(analysis),
          commands(commands), user(user), errors(errors)
    {}

    /// The toolbar's command: asks for the file.
    void LoadWithDialog();
    /// An entry of `ControlFileHistory`, from the File menu or the button's drop-down.
    void LoadRecentFile(const QString& path);
    /// Says nothing of an empty sequence or of results that exist.
    void LoadByInput(const QString& path);
    /// A load by an input has succeeded since the program was started.
    bool InputLoadDone() const { return inputLoadDone; }

private:
    enum class Source { Dialog, RecentFiles, Input };

    struct Request {
        QString Path;
        Source From = Source::Dialog;
        /// Empty for the method's own folder; nothing leaves the folder as it is.
        std::optional<QString> ResultFolder;
        /// Empty for a control file.
        formats::Sequence Entries;

        QString ControlFile() const { return Entries.empty() ? Path : ControlFileOf(Entries.front(), Path); }
    };

    void ChooseResultFolder(Request request);
    void Read(Request request);
    std::optional<formats::Sequence> ReadSequence(const Request& request);
    void Complete(const Request& request, method::Method method);
    void CheckSolventAmounts();
    /// One box after the other, since a newer one would replace the one shown.
    void WarnOfShortage(QStringList bottles);

    results::RunSnapshot& snapshot;
    LoadedRun& loaded;
    RunState& runState;
    Configuration& config;
    const Settings& settings;
    const ProgramFolder& folder;
    const RunEpoch& epoch;
    RunControl& control;
    RunLoader& loader;
    RunResult& result;
    const devices::Pumps& pumps;
    acquisition::AnalysisChannels& analysis;
    Commands& commands;
    Operator& user;
    ErrorLog& errors;
    bool inputLoadDone = false;
};

} // namespace dv::run
