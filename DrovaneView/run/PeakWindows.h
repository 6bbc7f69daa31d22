#pragma once

#include "formats/MethodRecords.h"
#include "run/Neighbours.h"
#include "run/RunEpoch.h"

namespace dv::run {

class EventActions;

/// Decides which peak window is in force, points online detection at it, and fires its start and end events.
class PeakWindows {
public:
    PeakWindows(const results::RunSnapshot& snapshot, const RunEpoch& epoch, EventActions& events,
                acquisition::PeakDetection& peaks, const acquisition::Acquisition& recorder, BoardLibrary& board,
                security::Protocol& protocol)
        : snapshot(snapshot), epoch(epoch), events(events), peaks(peaks), recorder(recorder), board(board),
          protocol(protocol)
    {}

    /// Both ends belong to a window, and of several the last one wins. A window that does not end the sampling stays
    /// in force behind its end, until another begins.
    void UpdatePeakWindows(float position);

private:
    /// The window's number from 1, or 0.
    int WindowAt(float position) const;
    void Enter(int number);
    void Leave();
    /// False when the events have given the run a new course.
    bool Fire(const formats::SamplingEventList& list, const QString& label, bool counted);

    const results::RunSnapshot& snapshot;
    const RunEpoch& epoch;
    EventActions& events;
    acquisition::PeakDetection& peaks;
    const acquisition::Acquisition& recorder;
    BoardLibrary& board;
    security::Protocol& protocol;
    /// The end of the window in force has been passed and its events have run.
    bool passed = false;
};

} // namespace dv::run
