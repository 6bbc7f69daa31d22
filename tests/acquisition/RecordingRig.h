#pragma once

#include "results/ResultStorage.h"
#include "support/AcquisitionRig.h"

namespace dv::acquisition {

using namespace std::chrono_literals;

/// Plays run control's part: a clock from BeginRun on, and a list of the peak events.
struct RecordingRig : test::AcquisitionRig, RunQueries {
    RecordingRig()
    {
        data.Link.Attach(this);
        QObject::connect(&data.Link, &RunLink::PeakEvent,
                         [this](const method::EventAction& action, const QString& label, bool counted) {
                             events += QString("%1: valve %2 to %3%4")
                                           .arg(label)
                                           .arg(action.Number)
                                           .arg(action.Operation)
                                           .arg(counted ? ", counted" : "");
                         });
        for (ChannelProperties& channel : config.ChannelTable) {
            channel.Active = false;
            channel.Factor = 1;
            channel.Offset = 0;
        }
    }

    float UpdateRunClock() override
    {
        return runState.RunPosition = static_cast<float>(InMinutes(clock.Monotonic() - runStart));
    }
    float MajorPumpPressure() const override { return pressure; }

    /// Records the channels from `start` to `stop`.
    void LoadMethod(formats::ChannelSet channels, float start, float stop)
    {
        using formats::TimeTableFunction;
        auto& lines = snapshot.Method.Lines;
        lines.push_back(method::MakeLine(start, TimeTableFunction::StartChromatogram,
                                         method::StartChromatogramLine{channels, 500}));
        lines.push_back(method::MakeLine(stop, TimeTableFunction::StopAll));
        method::SortTimeTable(lines);
        runState.RunReady = runState.ControlFileLoaded = analysis.PlanChannels();
        analysis.OpenMethodWindows();
        analysis.PrepareAnalysisWindows();
    }

    /// Valve 1 goes to position 2 at a peak's start, to 3 at a valley and to 1 at its end.
    void AddPeakWindow(const std::string& name, float start, float end)
    {
        formats::PeakWindow window = method::NewPeakWindow(settings.IntegrationPresets);
        window.Name = name;
        window.StartPosition = start;
        window.EndPosition = end;
        for (const auto& [situation, position] :
             {std::pair{PeakSituation::PeakStart, 2}, {PeakSituation::Valley, 3}, {PeakSituation::PeakEnd, 1}})
            window.EventsAt(situation).SetEvents({method::ToSamplingEvent(method::EventAction::OnValve(1, position))});
        snapshot.Method.PeakWindows.push_back(window);
    }

    void BeginRun()
    {
        runStart = clock.Monotonic();
        runState.RunActive = true;
        writer.BeginRun(snapshot);
        peaks.BeginRun();
    }

    void Start(int channel, int sliceWidth)
    {
        analysis.ShowAnalysisWindow(channel, true);
        recorder.StartChromatogram(channel, sliceWidth, UpdateRunClock());
    }

    void Stop(formats::ChannelSet channels) { recorder.StopChromatograms(channels, Interval::Reset); }

    std::vector<float> StoredSamples(int channel) const
    {
        if (const Result<formats::ResultFile> file = results::ReadResultFile(snapshot.ResultPath()))
            for (const formats::ResultSegment& segment : file->Segments)
                if (segment.Header.Channel == channel)
                    return segment.Samples;
        return {};
    }

    Acquisition& recorder = data.Recorder;
    AnalysisChannels& analysis = data.Analysis;
    PeakDetection& peaks = data.Peaks;
    Milliseconds runStart = clock.Monotonic();
    float pressure = 0;
    QStringList events;
};

/// A signal that counts the board's tenths of a second.
inline double Tenths(double seconds)
{
    return std::round(seconds * 10);
}

inline double Gaussian(double seconds, double apex, double width, double height)
{
    return height * std::exp(-std::pow((seconds - apex) / width, 2) / 2);
}

} // namespace dv::acquisition
