#pragma once

#include "run/RunControl.h"
#include "run/RunLoader.h"

namespace dv::run {

/// The ways in which a run goes on by itself with a new pass. Each saves the result of the old one first. When the next
/// method cannot be loaded the run ends by Stop all, and a Stop all made meanwhile holds.
class RunChanges {
public:
    RunChanges(const results::RunSnapshot& snapshot, LoadedRun& loaded, const RunEpoch& epoch, RunControl& control,
               RunLoader& loader, RunResult& result, acquisition::Acquisition& recorder, security::Protocol& protocol,
               RunSignals& tell)
        : snapshot(snapshot), loaded(loaded), epoch(epoch), control(control), loader(loader), result(result),
          recorder(recorder), protocol(protocol), tell(tell)
    {}

    /// With no restart left it only stops the chromatograms.
    void RestartByLine();
    /// Of the header's next file. The finished pass gets no report.
    void LoadByLine();
    /// These two go through Stop all, but leave the major pump and the autosampler running.
    void RestartByEvent(bool unlimited);
    void LoadByEvent(const QString& path);
    /// To the next entry, which must exist.
    void AdvanceSequence();

private:
    /// False when an event of the last points has given the run a new course.
    bool StopChromatograms();
    /// A path stored in the method; a relative one starts at the method's folder.
    QString FullPath(const QString& stored) const;
    /// `entries` is how far a sequence moves on.
    void LoadAndStart(const QString& path, RunLoader::Load load, int entries = 0);

    const results::RunSnapshot& snapshot;
    LoadedRun& loaded;
    const RunEpoch& epoch;
    RunControl& control;
    RunLoader& loader;
    RunResult& result;
    acquisition::Acquisition& recorder;
    security::Protocol& protocol;
    RunSignals& tell;
};

} // namespace dv::run
