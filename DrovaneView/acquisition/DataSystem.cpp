#include "acquisition/DataSystem.h"

#include "acquisition/BoardSource.h"
#include "acquisition/DemoSource.h"
#include "common/Settings.h"

namespace dv::acquisition {

DataSystem::DataSystem(results::RunSnapshot& run, const RunState& runState, Configuration& config, BoardLibrary& board,
                       results::ResultWriter& writer, results::ResultReader& reader,
                       integration::ResultIntegrator& integrator, const Clock& clock, DisplayValues& displays,
                       Operator& user, ErrorLog& errors)
    : Peaks(board, run.Method, Link),
      Recorder(Buffers, Peaks, Link, {run, writer, integrator}, config, displays, errors),
      Analysis(Buffers, Recorder, run, runState, config, reader, user), board(board), clock(clock), errors(errors)
{
    QObject::connect(&Peaks, &PeakDetection::EventsRan, &Analysis, &AnalysisChannels::RedrawAll);
    QObject::connect(&Analysis, &AnalysisChannels::MethodPlanned, &Peaks, &PeakDetection::SamplingSwitched);
}

void DataSystem::StartAcquisition(const Settings& settings, const ProgramFolder& folder)
{
    if (settings.DemoMode)
        Recorder.StartAcquisition(
            std::make_unique<DemoSource>(results::GetDemoChromatogram(settings, folder, errors), clock));
    else
        Recorder.StartAcquisition(std::make_unique<BoardSource>(board));
}

} // namespace dv::acquisition
