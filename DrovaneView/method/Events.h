#pragma once

#include "method/LineParameters.h"

/// The events of thresholds and peak windows. Their lists number the devices differently; `EventAction` serves both.
namespace dv::method {

using formats::SamplingEvent;
using formats::ThresholdEvent;

enum class EventTarget { Unknown, Run, PeakSampling, DigitalOutput, Valve };

/// The editor offers a peak window those up to `AcousticSignal`.
enum class RunOperation {
    Stop,
    Hold,
    Continue,
    /// `Parameter` is the number of restarts, 0 for a loop.
    Restart,
    AcousticSignal,
    /// Loads the list's `FileName`.
    LoadNewFile,
    /// `Parameter` is the major pump's flow in ml/min.
    Flowrate,
    NextInjection,
    /// See `Channel` and `SliceWidth`.
    StartChromatogram,
    /// See `Channel`.
    StopChromatogram
};

enum class SamplingOperation { Off, OffAfterPeakEnd, On, SetDrop };

/// One event, decoded. It comes from a file, so number and operation may be out of range.
struct EventAction {
    /// As a valve's `Operation`.
    static constexpr int NextPosition = 0;

    EventTarget Target = EventTarget::Unknown;
    /// The output or valve, from 1.
    int Number = 0;
    /// For a valve, its position; in a peak window the one behind its last means "Defined by Peakwindow".
    int Operation = 0;
    /// Always 0 in a peak window.
    float Parameter = 0;

    static EventAction OnRun(RunOperation operation, float parameter = 0);
    static EventAction OnSampling(SamplingOperation operation);
    static EventAction OnOutput(int output, OutputState state);
    static EventAction OnValve(int valve, int position);

    RunOperation ForRun() const { return static_cast<RunOperation>(Operation); }
    SamplingOperation ForSampling() const { return static_cast<SamplingOperation>(Operation); }
    OutputState ForOutput() const { return static_cast<OutputState>(Operation); }
    bool Is(RunOperation operation) const { return Target == EventTarget::Run && ForRun() == operation; }

    /// Of a chromatogram event; not always within 1 to 18.
    int Channel() const;
    /// Of a chromatogram start, in ms.
    int SliceWidth() const;

    bool operator==(const EventAction&) const = default;
};

EventAction ActionOf(const ThresholdEvent& event);
EventAction ActionOf(const SamplingEvent& event);
std::vector<EventAction> ActionsOf(const formats::ThresholdEventList& list);
std::vector<EventAction> ActionsOf(const formats::SamplingEventList& list);

ThresholdEvent ToThresholdEvent(const EventAction& action);
/// A peak window cannot switch the sampling; such an action gets a device that does nothing.
SamplingEvent ToSamplingEvent(const EventAction& action);

/// The `Parameter` of a chromatogram start; nothing for a pair that would not be read back as it is.
std::optional<float> PackChromatogramStart(int channel, int sliceWidth);

} // namespace dv::method
