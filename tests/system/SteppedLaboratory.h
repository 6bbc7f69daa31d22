#pragma once

#include "support/Laboratory.h"
#include "support/SimulatedBoard.h"

namespace dv::test {

using namespace std::chrono_literals;

/// The laboratory with its board and its links in step with the test clock.
struct SteppedLaboratory : Laboratory {
    static constexpr Milliseconds BoardStep{100};
    static constexpr int FractionValve = 2, Waste = 1, Product = 2;

    SteppedLaboratory()
    {
        BeatsBetweenEvents = 2;
        EachBeat = [this] {
            if (pumpLink)
                pumpLink->Serve();
            if (otherLink)
                otherLink->Serve();
            if (clock.Monotonic() % BoardStep != 0ms)
                return;
            if (Measure)
                Measure();
            board.Advance(BoardStep);
        };
    }

    /// After a start: returns as the run clock is about to leave 0.
    void AwaitRunClock()
    {
        ASSERT_TRUE(Ground().runState.RunActive) << user.LastText();
        while (Instrument().devices.progress.OperationInProgress())
            Advance(BoardStep);
    }

    SimulatedBoard board{scratch.Path()};
    std::optional<SocketServer> otherLink;
    /// Sets the board's signals before each of its steps.
    std::function<void()> Measure;
};

} // namespace dv::test
