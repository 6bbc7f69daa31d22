#pragma once

#include "common/Limits.h"
#include "method/FlowProfile.h"

#include <QString>

#include <optional>

/// Across a chart run POSITIONS, as a method stores them: minutes, or ml in a volume mode. So lines, peak windows and
/// marks are drawn where they say, and only samples are converted (`PositionAt`). The method's display unit (hours,
/// µl, column volumes) appears in texts alone: shown = position x `UnitFactor`. Upwards run physical values.
namespace dv::results {

/// Stand for a minimum and a maximum that have not been found.
inline constexpr float NoMinimum = 999999, NoMaximum = -999999;

enum class ViewMode {
    Run = 1,
    Editor,
    Analysis,
    Reconstruction,
    Compare,
    Integration,
    Reintegration,
    Print,
    Reference
};

struct ChartPoint {
    float Time = 0;
    float Value = 0;
};

struct ChartRange {
    float TimeMin = 0, TimeMax = 1;
    float ValueMin = 0, ValueMax = 100;

    float TimeSpan() const { return TimeMax - TimeMin; }
    float ValueSpan() const { return ValueMax - ValueMin; }
    bool operator==(const ChartRange&) const = default;
};

/// The ticks of one axis, in the unit that it shows.
struct AxisTicks {
    double First = 0;
    double Step = 1;
    /// Of intervals; 0 is an axis without ticks.
    int Count = 0;
    /// The labels' pattern for FormatInvariant.
    std::string_view Format = "0";
    QString Caption;

    double At(int tick) const { return First + tick * Step; }
};

/// What a view knows of one channel.
struct ViewChannel {
    /// The loaded result has points of it.
    bool Recorded = false;
    QString Name, Unit;
    float Offset = 0, Factor = 1;
    /// Raw.
    float ChannelValueMin = NoMinimum, ChannelValueMax = NoMaximum;
    /// Minutes of the run. A stored curve is drawn from `ChannelStart` on, whenever it was recorded.
    float ChannelStart = 0, ChannelLength = 0;
    /// The same as positions.
    float AxisStart = 0, AxisLength = 0;
};

/// What one picture shows and how it is scaled. Its owner sets the first three groups (results/ViewLoading.h does it
/// for stored runs), `ScaleGrafic` works out the last, and the painters only read.
struct ChromatogramView {
    // What is shown
    formats::ChannelSet ShowChannel;
    /// The axes make room for the method: time from 0 to its end, values over its threshold levels.
    bool ShowFunctions = false;
    bool ShowGradient = false;
    bool ShowPeakWindows = false;
    bool ShowEventMarks = false;
    /// The read-out cursor is on.
    bool ShowPeakValue = false;
    /// Analysis views only: false takes the limits from the channel's settings.
    bool AutoSize = true;

    // What there is
    /// There is something to show. Scaling sets it; the owner clears it to empty the picture.
    bool Loaded = false;
    Numbered<ViewChannel, MaxChannels> Channels;
    /// 1.1 times the method's last position. In an analysis view `NoMethod` gives the idle axis, 0 to `IdleTimeEnd`.
    float MethodTimeEnd = 0;
    static constexpr float NoMethod = -1, IdleTimeEnd = 1000;
    float ThresholdValueMin = NoMinimum, ThresholdValueMax = NoMaximum;
    /// The number of the method's lines.
    int BarCount = 0;
    QString UnitText;
    double UnitFactor = 1;
    /// Only for a method that is programmed in volume.
    std::optional<method::FlowProfile> FlowProfile;

    // The zoom
    /// Clear it to show the whole range again.
    bool Zooming = false;
    /// While it is set, every scaling clips `ZoomBox` to the data and may refuse it; otherwise a zoom stays as it is.
    bool ZoomPending = false;
    ChartRange ZoomBox;

    // The scale
    /// The range of the data. In an analysis view the owner keeps its values: see `WidenAutoRange`.
    ChartRange Auto;
    ChartRange Shown;
    /// `Shown` comes from limits that the user typed.
    bool FixedScale = false;
    /// The only channel shown, or 0.
    int PeakValueChannel = 0;
    float ValueOffset = 0, ValueFactor = 1;
    QString ValueUnit;
    AxisTicks TimeTicks, ValueTicks;

    float PositionAt(float minutes) const { return FlowProfile ? FlowProfile->PositionAt(minutes) : minutes; }
    float MinutesAt(float position) const { return FlowProfile ? FlowProfile->ConvertToTime(position) : position; }
    /// Where a raw value lies on the value axis.
    float ValueOf(float raw) const { return raw * ValueFactor + ValueOffset; }

    /// When a channel starts and how long it lasts, in minutes of the run.
    void SetChannelSpan(int channel, float start, float length);
    /// Takes the time axis' unit and flow profile from a method, and converts the channels' spans.
    void GetFlowProfile(const formats::Method& method);
    /// Takes `MethodTimeEnd`, the threshold levels and `BarCount`. Call it whenever the lines have changed.
    void LoadFunctionLines(const std::vector<formats::TimeTableLine>& lines);
    /// Makes the automatic range hold a physical value; true when it had to grow.
    bool WidenAutoRange(float value);
    /// The next scaling shows the box between two corners, or refuses it.
    void ZoomTo(ChartPoint corner, ChartPoint opposite);
};

} // namespace dv::results
