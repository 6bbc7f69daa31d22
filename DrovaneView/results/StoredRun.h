#pragma once

#include "formats/FileVersion.h"
#include "formats/MethodRecords.h"
#include "formats/ResultRecords.h"

#include <QStringList>

#include <optional>

namespace dv::results {

/// A recording as it is drawn and read out: up to `DisplayPoints` samples stand for themselves, more are averaged in
/// groups down to about that many.
struct ResultCurve {
    static constexpr int DisplayPoints = 4000;
    /// No value lies beyond it, in either direction.
    static constexpr float ValueLimit = 1000000;

    /// Minutes from the channel's start, ascending. A point stands at the END of its last sample, so the first is not
    /// 0.
    std::vector<float> Times;
    /// Raw, as many as `Times`.
    std::vector<float> Values;
    /// Of `Values`; without any they stay as they are here.
    float ValueMin = 999999;
    float ValueMax = -999999;

    bool operator==(const ResultCurve&) const = default;
};

/// One channel of a stored run.
struct LoadedChannel {
    /// Its extremes are limited to `ResultCurve::ValueLimit`.
    formats::ResultChannelHeader Header;
    ResultCurve Curve;
    /// Of the raw samples; 0 without any.
    double MeanSample = 0;
    /// The results come from the reintegration windows or from manual integration.
    bool Reintegrated = false;
    /// Exactly as the file holds them, so that they can be edited and stored again. Show them `InRunTerms`.
    std::vector<formats::PeakResultEntry> Peaks;
    std::vector<formats::PeakEventEntry> Events;
    /// How many peaks the peak engine left out of `Peaks` because its table was full.
    int PeaksLeftOut = 0;

    int Number() const { return Header.Channel; }
    QString Name() const { return QString::fromStdString(Header.Name.Text()); }
    QString Unit() const { return QString::fromStdString(Header.Unit.Text()); }
    /// The physical value of a raw one.
    float Scaled(float raw) const { return raw * Header.Factor + Header.Offset; }
    /// The minute of the run at which a sample begins, counted from 0 like an event's `PointIndex`.
    float TimeOfSample(int index) const
    {
        return static_cast<float>(Header.StartTime + static_cast<double>(index) * Header.SliceWidth / 60000);
    }
    /// With its three times in minutes of the run and its height in the channel's unit. Area and amount stay.
    formats::PeakResultEntry InRunTerms(formats::PeakResultEntry peak) const
    {
        peak.ApexTime += Header.StartTime;
        peak.StartTime += Header.StartTime;
        peak.EndTime += Header.StartTime;
        peak.Height = Scaled(peak.Height);
        return peak;
    }

    bool operator==(const LoadedChannel&) const = default;
};

/// What the quantification's start channel or product channel measured.
struct MeasuredActivity {
    /// The channel's mean sample times its factor; 0 when the file has no such channel.
    float Activity = 0;
    /// The minute of the run at which that channel started.
    float StartTime = 0;
    /// When that was; 0 in an old file.
    formats::Date MeasuredAt;

    bool operator==(const MeasuredActivity&) const = default;
};

/// What one view has loaded of a result file (see results/ResultReader.h): a plain value that each window owns. What
/// the file lacks is zero or empty. The samples themselves stay in the file, so a long run takes no more room than a
/// short one.
struct StoredRun {
    /// Empty while nothing is loaded.
    QString Path;
    formats::FileVersion Version;
    formats::ResultFileHeader Header;
    /// In the order in which they stopped, each number once.
    std::vector<LoadedChannel> Channels;
    std::vector<formats::EventMark> EventMarks;
    /// The name of the control file that ran.
    QString MethodFileTitle;
    /// With the normal set of peak windows and the quantification. The lines of an old file are converted.
    formats::Method Method;
    std::vector<formats::PeakWindow> ReintegrationWindows;
    std::vector<formats::FractionRecord> Fractions;
    std::vector<formats::ProtocolLine> Protocol;
    /// The free text of the sample identification.
    QString SampleInformation;
    MeasuredActivity StartActivity;
    MeasuredActivity ProductActivity;

    bool IsLoaded() const { return !Path.isEmpty(); }
    /// The file's name, with its extension.
    QString Title() const;
    QString SampleName() const { return QString::fromStdString(Header.SampleName.Text()); }

    /// Null when the channel was not recorded. One that was may still have no points.
    const LoadedChannel* Channel(int number) const
    {
        const auto found = std::ranges::find(Channels, number, &LoadedChannel::Number);
        return found == Channels.end() ? nullptr : &*found;
    }
    LoadedChannel* Channel(int number) { return const_cast<LoadedChannel*>(std::as_const(*this).Channel(number)); }
    /// Those that have points.
    formats::ChannelSet ChannelsWithData() const;

    /// The set that the last integration used: the reintegration windows, or else the method's.
    const std::vector<formats::PeakWindow>& WindowsInUse() const
    {
        return Header.Reintegrated ? ReintegrationWindows : Method.PeakWindows;
    }
    /// For each of the channel's peaks, the name of the window in use that holds its apex, or "-".
    QStringList PeakNames(const LoadedChannel& channel) const;

    bool operator==(const StoredRun&) const = default;
};

} // namespace dv::results
