#pragma once

#include "acquisition/Acquisition.h"
#include "acquisition/AnalysisChannels.h"
#include "results/RunSnapshot.h"

namespace dv {
class Clock;
class ProgramFolder;
struct Settings;
} // namespace dv

namespace dv::acquisition {

/// The floor's logic, put together. Hand its parts on, not the whole.
class DataSystem {
public:
    /// `run` belongs to run control, which keeps the run's method, its marks and the result's name in it. Only
    /// `DisablePeaksampling` is written from here.
    DataSystem(results::RunSnapshot& run, const RunState& runState, Configuration& config, BoardLibrary& board,
               results::ResultWriter& writer, results::ResultReader& reader, integration::ResultIntegrator& integrator,
               const Clock& clock, DisplayValues& displays, Operator& user, ErrorLog& errors);

    /// Once, at start-up: on the board, or in demo mode on the demo signal, which is loaded here.
    void StartAcquisition(const Settings& settings, const ProgramFolder& folder);

    AcquisitionBuffers Buffers;
    RunLink Link;
    PeakDetection Peaks;
    Acquisition Recorder;
    AnalysisChannels Analysis;

private:
    BoardLibrary& board;
    const Clock& clock;
    ErrorLog& errors;
};

} // namespace dv::acquisition
