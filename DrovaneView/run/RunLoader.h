#pragma once

#include "run/PendingTimes.h"

namespace dv::run {

/// Brings a control file into the run, in two steps, so that a load which fails or is overtaken changes nothing.
class RunLoader {
public:
    /// The windows of a method that is only read again stay as the operator has arranged them.
    enum class Load { NewMethod, SameMethod };

    RunLoader(results::RunSnapshot& snapshot, LoadedRun& loaded, RunState& runState, Configuration& config,
              PendingTimes& pendingTimes, acquisition::DataSystem& data, security::Protocol& protocol, Operator& user,
              ErrorLog& errors, RunSignals& tell)
        : snapshot(snapshot), loaded(loaded), runState(runState), config(config), pendingTimes(pendingTimes),
          data(data), protocol(protocol), user(user), errors(errors), tell(tell)
    {}

    /// Reads and checks. `then` follows at once, unless the file is of a newer version and the operator is asked. It
    /// gets nothing when the file is unfit or refused; the operator knows why.
    void ReadControlFile(const QString& path, std::function<void(std::optional<method::Method>)> then);

    /// Makes it the run's method, opens the windows that it records into and sets `RunReady`. The mode, and in a
    /// sequence the index, must be set already. A reset follows.
    void TakeOver(const QString& path, method::Method method, Load load);

    /// The control file of an entry, from 1, of the loaded sequence.
    QString EntryPath(int index) const;
    /// Where a run begins: the first entry of a sequence, otherwise the file loaded last.
    QString FirstPath() const { return loaded.IsSequence() ? EntryPath(1) : loaded.RunFilePath; }

private:
    bool IsFitToRun(const method::Method& method);
    bool LacksWindow() const;

    results::RunSnapshot& snapshot;
    LoadedRun& loaded;
    RunState& runState;
    Configuration& config;
    PendingTimes& pendingTimes;
    acquisition::DataSystem& data;
    security::Protocol& protocol;
    Operator& user;
    ErrorLog& errors;
    RunSignals& tell;
};

/// An entry's control file lies beside the sequence file, wherever it was when it was added.
QString ControlFileOf(const formats::SequenceEntry& entry, const QString& sequencePath);

} // namespace dv::run
