#pragma once

#include "run/LoadedRun.h"
#include "run/RunClock.h"
#include "run/RunSignals.h"

namespace dv::run {

/// The result of one pass through a method: its name, the protocol that belongs to it, its file and its report.
class RunResult {
public:
    enum class Report : bool { No, IfAskedFor };

    RunResult(results::RunSnapshot& snapshot, const LoadedRun& loaded, const RunState& runState,
              const Configuration& config, const Clock& clock, const RunClock& runClock, results::ResultWriter& writer,
              acquisition::AnalysisChannels& analysis, const security::Administration& administration,
              security::Protocol& protocol, Operator& user, ErrorLog& errors, RunSignals& tell)
        : snapshot(snapshot), loaded(loaded), runState(runState), config(config), clock(clock), runClock(runClock),
          writer(writer), analysis(analysis), administration(administration), protocol(protocol), user(user),
          errors(errors), tell(tell)
    {}

    /// After a load: chooses the reference chromatogram, and tells the operator of results that exist already.
    void CheckName();
    /// At the start: names the result and chooses the reference. False, and reported, when there can be no name.
    [[nodiscard]] bool Begin();
    /// Once the chromatograms are stopped: completes the file. It does nothing a second time, and nothing for a pass
    /// whose clock has not left 0.
    void Finish(Report report);

    /// What the run protocol holds does not belong to the next run.
    void CloseProtocol() { protocolClosed = true; }
    /// Before a checklist writes the first lines of the coming run.
    void OpenProtocol();
    /// At a reset and a start: the protocol keeps only what checklist and time-zero lines wrote for this run.
    void PrepareProtocol();

private:
    enum class Warn : bool { No, Yes };

    /// Without folder and extension. It sets the reference too.
    std::optional<QString> BuildResultFileName(Warn warn);
    std::optional<QString> NameResultFile(Warn warn);
    QString PathOf(const QString& name) const;

    results::RunSnapshot& snapshot;
    const LoadedRun& loaded;
    const RunState& runState;
    const Configuration& config;
    const Clock& clock;
    const RunClock& runClock;
    results::ResultWriter& writer;
    acquisition::AnalysisChannels& analysis;
    const security::Administration& administration;
    security::Protocol& protocol;
    Operator& user;
    ErrorLog& errors;
    RunSignals& tell;
    bool unfinished = false;
    bool protocolClosed = false;
};

} // namespace dv::run
