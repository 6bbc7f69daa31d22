#pragma once

#include "acquisition/AcquisitionBuffer.h"
#include "acquisition/PeakDetection.h"
#include "acquisition/PointSource.h"
#include "acquisition/Resampler.h"

#include <memory>
#include <set>

namespace dv {
struct Configuration;
class DisplayValues;
class ErrorLog;
} // namespace dv

namespace dv::results {
class ResultWriter;
struct RunSnapshot;
} // namespace dv::results

namespace dv::integration {
class ResultIntegrator;
}

namespace dv::acquisition {

/// What becomes of the sampling interval once no channel records.
enum class Interval { Keep, Reset };

/// Where a chromatogram goes while it runs and when it stops.
struct ResultTarget {
    const results::RunSnapshot& Run;
    results::ResultWriter& Writer;
    integration::ResultIntegrator& Integrator;
};

/// Takes the points of all channels into their buffers and records the chromatograms. Starting or stopping one channel
/// costs no other a point, and each keeps its own slice width.
///
/// Everything here may also be called from a handler of the RunLink's signals, in the middle of `GetData`.
class Acquisition : public QObject {
    Q_OBJECT
public:
    Acquisition(AcquisitionBuffers& buffers, PeakDetection& peaks, RunLink& link, ResultTarget target,
                const Configuration& config, DisplayValues& displays, ErrorLog& errors);

    /// Once, at start-up: the source's channels and the user channel become `Used`.
    void StartAcquisition(std::unique_ptr<PointSource> pointSource);
    /// At the end of the program: lets the board go.
    void EndAcquisition() { source->Close(); }

    /// The tick, every 100 ms, and before anything acts on the channels' values: stores every waiting point, feeds peak
    /// detection and threshold areas, and writes the display panel. Within itself it returns at once.
    void GetData();

    /// Only for a channel that is `Used`, `Active` and not `Running`. `position` is that of the method's line, or
    /// `RunPosition` for an event; the first second is then replaced by a flat start that reaches back to it.
    void StartChromatogram(int channel, int sliceWidth, float position);
    /// Takes the waiting points, then appends each of the channels that is `Running` to the run's result file and
    /// integrates it.
    void StopChromatograms(formats::ChannelSet channels, Interval interval);
    /// After the run clock has jumped: takes the waiting points, then fills the gap in every running chromatogram.
    void FillJumpGap(double seconds);

    formats::ChannelSet RunningChannels() const;
    /// The newest point of channel 1 to 18, physical.
    float ChannelValue(int channel) const;
    /// The same with its unit, "12.35 mV"; empty for a channel that is not there.
    QString FormatChannelValue(int channel) const;

signals:
    void ChromatogramStarted(int channel);
    /// Its result has been stored.
    void ChromatogramStopped(int channel);
    /// For each point of each channel, physical.
    void PointStored(int channel, float value);
    /// Once in a tick that had points.
    void PointsArrived();

private:
    void TakePass(const Pass& pass, int lateMs);
    float BoardPoint(const Pass& pass, int channel);
    float UserChannelPoint(const Pass& pass);
    void Store(int channel, float point);
    void Record(int channel, float point, int pointsWaiting);
    void CorrectDataChannel(int channel, int skip);
    void StopChromatogram(int channel, Interval interval);
    void ShowValues();
    void ReportOnce(int channel, const QString& headline, const QString& procedure, const Failure& failure);

    AcquisitionBuffers& buffers;
    PeakDetection& peaks;
    RunLink& link;
    ResultTarget target;
    const Configuration& config;
    DisplayValues& displays;
    ErrorLog& errors;

    std::unique_ptr<PointSource> source;
    Numbered<Resampler, MaxChannels> resamplers;
    std::optional<Pass> previousPass;
    /// By channel, the failures that were reported since its chromatogram began.
    Numbered<std::set<std::string>, MaxChannels> reported;
    float systemTemperature = 0;
    bool getDataBusy = false;
};

} // namespace dv::acquisition
