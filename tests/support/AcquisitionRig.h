#pragma once

#include "acquisition/DataSystem.h"
#include "integration/ResultIntegrator.h"
#include "results/ResultReader.h"
#include "results/ResultWriter.h"
#include "support/FakeBoard.h"
#include "support/SecurityRig.h"

namespace dv::test {

/// The data system on a fake board, writing "Run0001.rfp" into the program folder. Set `settings.DemoMode` or
/// `board.Kinds` as needed, then call StartAcquisition.
struct AcquisitionRig : SecurityRig {
    static constexpr Milliseconds Tick{100};

    void StartAcquisition() { data.StartAcquisition(settings, folder); }

    /// Lets time pass for the clock and the board, without a tick.
    void Stall(Milliseconds span)
    {
        clock.Advance(span);
        board.Advance(span);
    }

    /// Lets time pass with the acquisition tick every 100 ms.
    void Acquire(Milliseconds span)
    {
        for (; span > Milliseconds(); span -= Tick) {
            Stall(Tick);
            data.Recorder.GetData();
        }
    }

    FakeBoard board;
    results::RunSnapshot snapshot{.ResultFolder = folder.AppPath + "/", .RunResultName = "Run0001"};
    results::ResultWriter writer{settings, config, administration, protocol, user, errors};
    results::ResultReader reader{user, errors};
    integration::ResultIntegrator integrator{settings, config, board, errors};
    acquisition::DataSystem data{snapshot,   runState, config,   board, writer, reader,
                                 integrator, clock,    displays, user,  errors};
};

} // namespace dv::test
