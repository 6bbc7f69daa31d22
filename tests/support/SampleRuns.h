#pragma once

#include "common/Text.h"
#include "method/LineParameters.h"
#include "results/ResultReader.h"
#include "results/ResultStorage.h"

#include <QDir>

#include <numbers>
#include <stdexcept>

namespace dv::test {

/// A Gaussian peak. Times are minutes from the start of its channel, the height is raw.
struct SamplePeak {
    float Apex = 0;
    float Height = 0;
    float Sigma = 0.1f;

    /// Raw x seconds.
    float Area() const { return Height * Sigma * 60 * std::sqrt(2 * std::numbers::pi_v<float>); }
    float ValueAt(double minutes) const
    {
        return static_cast<float>(Height * std::exp(-std::pow((minutes - Apex) / Sigma, 2) / 2));
    }
};

struct SampleChannel {
    int Number = 1;
    std::vector<SamplePeak> Peaks;
    QString Name = "UV";
    QString Unit = "mV";
    /// Minutes of the run.
    float Start = 0;
    float Length = 10;
    int SliceWidth = 500;
    float Baseline = 0;
    float Factor = 1;
    float Offset = 0;
    /// Whether the file has results for the peaks: each on its own baseline, three sigmas to either side.
    bool Integrated = true;
};

/// Makes result files for tests. Whatever has no function here is set in `File`.
///
///     SampleRun().Channel({.Number = 2, .Peaks = {{4.5f, 800}}}).Window("Product", 4, 5, 2).Write(path);
///     const results::StoredRun run = SampleRun::Purification().Load(folder.File("Run0001.rfp"));
class SampleRun {
public:
    using Function = formats::TimeTableFunction;

    /// A run of Monday, 2 March 2026, 10:00:00, programmed in minutes, without lines or channels.
    SampleRun()
    {
        File.Header = {.Version = ProgramVersion,
                       .SystemName = "Drovane",
                       .UserName = "Anna Berg",
                       .StartTime = Date::From({2026, 3, 2, 10, 0, 0}),
                       .OperatingSystem = "Linux",
                       .SampleName = "Batch 42"};
        File.MethodFileTitle = "Purification.tcf";
        File.Method.Header.Author = "Anna Berg";
        File.Method.Header.SampleInfo = "Batch 42";
        File.Method.Header.TimeUnit = formats::TimeUnit::Minutes;
        File.Method.Header.VolumeUnit = formats::VolumeUnit::Millilitres;
    }

    /// Ten minutes with everything in them: "UV" (1) with peaks at 2.5 and 6, "Gamma" (2) with peaks at 1.5 and 6.1,
    /// the windows "Precursor" (2 to 3) and "Product" (5.5 to 6.8), a gradient at 4 ml/min, one fraction with its two
    /// marks.
    static SampleRun Purification()
    {
        SampleRun run;
        run.Channel({.Number = 1, .Peaks = {{2.5f, 600}, {6, 180, 0.12f}}, .Baseline = 10})
            .Channel({.Number = 2,
                      .Peaks = {{1.5f, 150}, {6.1f, 900, 0.15f}},
                      .Name = "Gamma",
                      .Unit = "cps",
                      .Baseline = 20})
            .Line(0, Function::FlowrateMajorPump, method::FlowLine{4})
            .Line(0, Function::CompositionMajorPump, method::CompositionLine{{90, 10, 0, 0}})
            .Line(0, Function::StartChromatogram, method::StartChromatogramLine{{1, 2}, 500})
            .Line(8, Function::CompositionMajorPump, method::CompositionLine{{30, 70, 0, 0}})
            .Line(10, Function::StopChromatogram, method::StopChromatogramLine{.AllChannels = true})
            .Window("Precursor", 2, 3)
            .Window("Product", 5.5f, 6.8f, 2)
            .Mark("Peakstart", 5.7f)
            .Mark("Peakend", 6.5f)
            .Protocol(0, "Time Control Start")
            .Protocol(5.7f, "Peakstart ( Product )")
            .Protocol(10, "Stop all");
        run.File.Fractions.push_back({1, 5.7f, 6.5f, "Peakstart", "Peakend", 3.2f});
        return run;
    }

    SampleRun& Channel(const SampleChannel& channel)
    {
        formats::ResultSegment segment{.Header = {.Channel = static_cast<std::int16_t>(channel.Number),
                                                  .Name = channel.Name.toStdString(),
                                                  .SliceWidth = static_cast<std::int16_t>(channel.SliceWidth),
                                                  .Unit = channel.Unit.toStdString(),
                                                  .Offset = channel.Offset,
                                                  .Factor = channel.Factor,
                                                  .StartTime = channel.Start}};
        std::vector<float> samples(IndexAt(segment, channel.Length), channel.Baseline);
        for (const SamplePeak& peak : channel.Peaks) {
            for (int index = 0; index < std::ssize(samples); ++index)
                samples[index] += peak.ValueAt(index * (channel.SliceWidth / MillisecondsPerMinute));
            if (channel.Integrated)
                AddResults(segment, peak, channel.Baseline);
        }
        if (!samples.empty()) {
            segment.Header.MinValue = std::ranges::min(samples);
            segment.Header.MaxValue = std::ranges::max(samples);
        }
        segment.SetSamples(std::move(samples));
        File.Segments.push_back(std::move(segment));
        return *this;
    }

    /// In the order of their positions.
    SampleRun& Line(float position, Function function, const auto& parameters)
    {
        File.Method.Lines.push_back(method::MakeLine(position, function, parameters));
        return *this;
    }

    /// In both sets, as a run stores it.
    SampleRun& Window(const std::string& name, float start, float end, int channel = 1)
    {
        File.Method.PeakWindows.push_back(MakeWindow(name, start, end, channel));
        File.ReintegrationWindows.push_back(File.Method.PeakWindows.back());
        return *this;
    }

    /// With the values of the channels added so far.
    SampleRun& Mark(const std::string& label, float minute)
    {
        formats::EventMark mark{label, minute};
        for (const formats::ResultSegment& segment : File.Segments) {
            if (const int index = IndexAt(segment, minute - segment.Header.StartTime);
                index >= 0 && index < segment.Header.Points)
                mark.Value[segment.Header.Channel] = segment.Samples[index];
        }
        File.EventMarks.push_back(mark);
        return *this;
    }

    SampleRun& Protocol(float minute, const std::string& text)
    {
        File.Protocol.push_back({File.Header.StartTime.PlusSeconds(minute * 60), text});
        return *this;
    }

    /// The file gets that version's layout.
    SampleRun& Version(float stamp)
    {
        File.Version.Stamp = File.Header.Version = stamp;
        return *this;
    }

    /// Makes the folders on the way, and returns the path.
    QString Write(const QString& path) const
    {
        QDir().mkpath(QFileInfo(path).path());
        if (const Status status = results::WriteResultFile(path, File); !status)
            throw std::runtime_error(status.Error().Description);
        return path;
    }

    /// Writes the file and loads it as a view does.
    results::StoredRun Load(const QString& path) const { return *results::ReadStoredRun(Write(path)); }

    /// Channel 1 with `count` clear peaks 12 s apart and no results, in one window; every seventh peak is the smallest.
    static SampleRun Train(int count)
    {
        constexpr float Apart = 0.2f, Sigma = 0.02f;
        SampleChannel channel{.Number = 1, .Length = Apart * static_cast<float>(count + 1), .SliceWidth = 200};
        channel.Integrated = false;
        for (int n = 0; n < count; ++n)
            channel.Peaks.push_back({Apart * static_cast<float>(n + 1), n % 7 == 0 ? 40.0f : 100.0f + n % 5, Sigma});
        SampleRun run;
        run.Channel(channel).Window("Train", 0, channel.Length);
        return run;
    }

    static formats::PeakWindow MakeWindow(const std::string& name, float start, float end, int channel = 1)
    {
        return {.Name = name,
                .StartPosition = start,
                .EndPosition = end,
                .DataSource = static_cast<std::int16_t>(channel - 1),
                .FilterFactor = 5,
                .SlopeSensitivity = 500,
                .MaxBaseline = 250};
    }

    formats::ResultFile File;

private:
    static constexpr double MillisecondsPerMinute = 60000;

    static int IndexAt(const formats::ResultSegment& segment, float minutes)
    {
        return RoundToWhole(minutes * MillisecondsPerMinute / segment.Header.SliceWidth);
    }

    static void AddResults(formats::ResultSegment& segment, const SamplePeak& peak, float baseline)
    {
        constexpr std::int16_t BaselineStart = 1, BaselineEnd = 3;
        const float start = peak.Apex - 3 * peak.Sigma;
        const float end = peak.Apex + 3 * peak.Sigma;
        const float foot = baseline + peak.ValueAt(start);
        segment.Peaks.push_back({peak.Apex, start, end, peak.Area(), peak.Height, 0, BaselineStart, BaselineEnd});
        segment.Events.push_back({IndexAt(segment, start), foot, foot, foot, BaselineStart});
        segment.Events.push_back({IndexAt(segment, end), foot, foot, foot, BaselineEnd});
    }
};

} // namespace dv::test
