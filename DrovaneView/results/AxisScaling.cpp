#include "results/AxisScaling.h"

#include "common/Text.h"

namespace dv::results {
namespace {

constexpr float MaxMagnification = 1000;
constexpr float NarrowestFixedTime = 0.0001f;
constexpr float DefaultFixedTimeEnd = 10;
constexpr int ValueIntervals = 20;
/// The two channels that show a spectrum, against the wavelength.
constexpr int ScanChannel = 11, AbsorbanceChannel = 12;

/// The time axis' step is floor(span / `Divisor`) / `Parts`, and `Finest` where that is 0.
struct TimeTickRule {
    double SpanUpTo, Divisor, Parts, Finest;
    std::string_view Format;
};

constexpr TimeTickRule TimeTickRules[] = {
    {1, 5000, 100, 0.01, "0.00"},
    {10, 500, 10, 0.1, "0.00"},
    {20, 500, 10, 0.5, "0.0"},
    {100, 500, 1, 0.5, "0.0"},
    {std::numeric_limits<double>::infinity(), 50, 1, 1, "0"},
};

AxisTicks TimeTicksOf(const ChartRange& range, double unitFactor)
{
    // A span of exactly 30 intervals must not lose its last one to a float's rounding.
    constexpr double Tolerance = 1e-4;
    const double span = static_cast<float>(range.TimeSpan() * unitFactor);
    const TimeTickRule& rule =
        *std::ranges::find_if(TimeTickRules, [&](const auto& each) { return std::abs(span) <= each.SpanUpTo; });
    const double coarse = std::floor(span / rule.Divisor) / rule.Parts;
    const double step = coarse != 0 ? coarse : rule.Finest;
    return {range.TimeMin * unitFactor, step, static_cast<int>(span / step + Tolerance), rule.Format, {}};
}

AxisTicks ValueTicksOf(const ChartRange& range)
{
    const double span = std::abs(range.ValueSpan());
    const std::string_view format = span < 0.1f ? "0.000" : span < 1 ? "0.00" : span < 10 ? "0.0" : "0";
    return {range.ValueMin, static_cast<double>(range.ValueSpan()) / ValueIntervals, ValueIntervals, format, {}};
}

std::vector<int> ChannelsToScale(const ChromatogramView& view, int only)
{
    if (only > 0)
        return {only};
    std::vector<int> channels = view.ShowChannel.Channels();
    std::erase_if(channels, [&](int channel) { return !view.Channels[channel].Recorded; });
    return channels;
}

ChartRange RangeOfChannels(const ChromatogramView& view, const std::vector<int>& channels)
{
    ChartRange range{NoMinimum, NoMaximum, NoMinimum, NoMaximum};
    for (const int number : channels) {
        const ViewChannel& channel = view.Channels[number];
        range.TimeMin = std::min(range.TimeMin, channel.AxisStart);
        range.TimeMax = std::max(range.TimeMax, channel.AxisStart + channel.AxisLength);
        range.ValueMin = std::min(range.ValueMin, channel.ChannelValueMin);
        range.ValueMax = std::max(range.ValueMax, channel.ChannelValueMax);
    }
    return range;
}

/// One channel is shown in its own unit; several share the board's.
void ChooseValueUnit(ChromatogramView& view, const std::vector<int>& channels)
{
    view.PeakValueChannel = channels.size() == 1 ? channels.front() : 0;
    const ViewChannel source = view.PeakValueChannel ? view.Channels[view.PeakValueChannel] : ViewChannel{.Unit = "mV"};
    view.ValueOffset = source.Offset;
    view.ValueFactor = source.Factor != 0 ? source.Factor : 1;
    view.ValueUnit = Trim(source.Unit);
}

void ConvertValues(ChartRange& range, const ChromatogramView& view)
{
    if (range.ValueMax == NoMaximum)
        return;
    const float margin = 0.02f * std::abs(std::abs(range.ValueMax) - std::abs(range.ValueMin));
    const float one = view.ValueOf(range.ValueMin - margin), other = view.ValueOf(range.ValueMax + margin);
    std::tie(range.ValueMin, range.ValueMax) = std::minmax(one, other);
}

void MakeRoomForThresholds(ChartRange& range, float lowest, float highest)
{
    if (lowest == highest) {
        const float spread = 0.1f * std::abs(highest);
        lowest -= spread;
        highest += spread;
    }
    const float margin = 0.1f * (highest - lowest);
    if (range.ValueMax < highest)
        range.ValueMax = lowest == NoMinimum ? highest * 1.1f : highest + margin;
    if (range.ValueMin > lowest)
        range.ValueMin = lowest - margin;
}

void FillInMissingValues(ChartRange& range)
{
    if (range.ValueMin == NoMinimum)
        range.ValueMin = 0;
    if (range.ValueMax == NoMaximum)
        range.ValueMax = 100;
    if (range.ValueMin == range.ValueMax) {
        range.ValueMin = -10;
        range.ValueMax = 100;
    }
}

std::pair<float, float> AnalysisTimes(const ChromatogramView& view, const ChannelProperties& settings, int channel)
{
    if (view.MethodTimeEnd == ChromatogramView::NoMethod)
        return {0, ChromatogramView::IdleTimeEnd};
    const float start = view.Channels[channel].AxisStart, end = start + view.Channels[channel].AxisLength;
    if (!settings.AutoTimeScaling)
        return {start, end != start ? end : view.MethodTimeEnd};
    const float last = std::max(1.1f * end, view.MethodTimeEnd);
    return {0, last != 0 ? last : 1};
}

/// A channel that starts with the method's end, or has no points, still gets an axis.
void GiveTimeAWidth(ChartRange& range)
{
    if (!(range.TimeMax > range.TimeMin))
        range.TimeMax = range.TimeMin + 1;
}

ChartRange TypedRange(const ChromatogramView& view, float start, float end, float bottom, float top)
{
    return {static_cast<float>(start / view.UnitFactor), static_cast<float>(end / view.UnitFactor), bottom, top};
}

std::optional<ChartRange> FixedLimits(ViewMode mode, const ChromatogramView& view, Configuration& config)
{
    const int set = GetScalingSet(mode);
    ScalingLimit& limit = config.ScalingLimits[set];
    if (set == 0 || limit.AutoSize)
        return std::nullopt;
    if (!(limit.TimeEnd - limit.TimeStart >= NarrowestFixedTime)) {
        limit.AutoSize = true;
        return std::nullopt;
    }
    return TypedRange(view, limit.TimeStart, limit.TimeEnd, limit.ValueMin, limit.ValueMax);
}

std::optional<ChartRange> FixedLimits(const ChromatogramView& view, ChannelProperties& settings)
{
    if (view.AutoSize)
        return std::nullopt;
    if (settings.TimeMin == 0 && settings.TimeMax == 0)
        settings.TimeMax = DefaultFixedTimeEnd;
    return TypedRange(view, settings.TimeMin, settings.TimeMax, settings.YMin, settings.YMax);
}

bool ApplyZoomBox(ChromatogramView& view)
{
    ChartRange& box = view.ZoomBox;
    box.TimeMin = std::max(box.TimeMin, 0.0f);
    box.TimeMax = std::min(box.TimeMax, view.Shown.TimeMax);
    box.ValueMin = std::max(box.ValueMin, view.Shown.ValueMin);
    box.ValueMax = std::min(box.ValueMax, view.Auto.ValueMax);
    const auto fits = [](float whole, float part) { return part > 0 && whole / part <= MaxMagnification; };
    if (!fits(view.Auto.TimeSpan(), box.TimeSpan()) || !fits(view.Auto.ValueSpan(), box.ValueSpan()))
        return false;
    view.Shown = box;
    return true;
}

Status CheckSpans(const ChartRange& range, double unitFactor)
{
    if (range.TimeSpan() == 0 || range.ValueSpan() == 0)
        return Failure{"Division by zero"};
    if (!std::isfinite(static_cast<float>(range.TimeSpan() * unitFactor)) || !std::isfinite(range.ValueSpan()))
        return Failure{"Overflow"};
    return {};
}

/// Chooses among the zoom, the fixed limits and `view.Auto`, and sets the ticks.
Result<Scaling> ShowRange(ChromatogramView& view, const std::optional<ChartRange>& fixed, bool checkZoom)
{
    const bool refused = view.Zooming && view.ZoomPending && checkZoom && !ApplyZoomBox(view);
    view.Zooming = view.Zooming && !refused;
    view.FixedScale = fixed && !view.Zooming;
    const ChartRange range = view.Zooming ? view.Shown : fixed.value_or(view.Auto);
    if (const Status usable = CheckSpans(range, view.UnitFactor); !usable)
        return usable.Error();

    view.Shown = range;
    if (view.FixedScale)
        view.Auto = range;
    view.TimeTicks = TimeTicksOf(range, view.UnitFactor);
    view.TimeTicks.Caption = view.UnitText;
    view.ValueTicks = ValueTicksOf(range);
    view.ValueTicks.Caption = view.ValueUnit;
    return refused ? Scaling::ZoomRefused : Scaling::Done;
}

QString AnalysisUnit(const Configuration& config, int channel)
{
    constexpr int ScanUnitWord = 2, ScanInAbsorbance = 3;
    if (channel == ScanChannel)
        return config.GraphicScaling[ScanUnitWord] == ScanInAbsorbance ? "mAU" : "%";
    return channel == AbsorbanceChannel ? QString("mAU") : Trim(config.ChannelTable[channel].Dimension);
}

} // namespace

int GetScalingSet(ViewMode mode)
{
    if (mode == ViewMode::Reconstruction || mode == ViewMode::Print)
        return ScalingLimit::Reconstruction;
    return mode == ViewMode::Compare ? ScalingLimit::Compare : 0;
}

Result<Scaling> ScaleGrafic(ViewMode mode, ChromatogramView& view, Configuration& config, int channel)
{
    if (!InRange(channel, 0, MaxChannels))
        return Failure{"Subscript out of range"};
    if (channel > 0)
        view.ShowFunctions = false;
    const std::vector<int> channels = ChannelsToScale(view, channel);
    ChartRange range = RangeOfChannels(view, channels);
    if (view.ShowFunctions) {
        range.TimeMin = 0;
        range.TimeMax = std::max(range.TimeMax, view.MethodTimeEnd);
        if (range.TimeMax == 0 && view.BarCount <= 0)
            return Scaling::NothingToShow;
    } else if (range.TimeMin == range.TimeMax) {
        range.TimeMax = view.MethodTimeEnd;
    }
    const bool hasTime = range.TimeMin != NoMinimum;
    if (!hasTime)
        range.TimeMin = 0;
    GiveTimeAWidth(range);

    ChooseValueUnit(view, channels);
    ConvertValues(range, view);
    if (view.ShowFunctions)
        MakeRoomForThresholds(range, view.ThresholdValueMin, view.ThresholdValueMax);
    FillInMissingValues(range);
    view.Auto = range;
    view.Loaded = true;

    Result<Scaling> outcome = ShowRange(view, FixedLimits(mode, view, config), channel == 0);
    if (!hasTime && !view.FixedScale)
        view.TimeTicks.Count = 0;
    return outcome;
}

Result<Scaling> ScaleAnalysisGrafic(ChromatogramView& view, Configuration& config, int channel)
{
    if (!InRange(channel, 1, MaxChannels))
        return Failure{"Subscript out of range"};
    ChannelProperties& settings = config.ChannelTable[channel];
    view.PeakValueChannel = channel;
    view.ValueOffset = settings.Offset;
    view.ValueFactor = settings.Factor;
    view.ValueUnit = AnalysisUnit(config, channel);
    if (!settings.AutoScaling || view.Auto.ValueSpan() == 0) {
        view.Auto.ValueMin = settings.YMin;
        view.Auto.ValueMax = settings.YMax;
    }
    std::tie(view.Auto.TimeMin, view.Auto.TimeMax) = AnalysisTimes(view, settings, channel);
    GiveTimeAWidth(view.Auto);
    const bool idle = view.MethodTimeEnd == ChromatogramView::NoMethod;
    view.Loaded = view.Loaded || !idle;

    Result<Scaling> outcome = ShowRange(view, FixedLimits(view, settings), true);
    if (idle)
        view.TimeTicks.Count = 0;
    if (channel == ScanChannel || channel == AbsorbanceChannel)
        view.TimeTicks.Caption = "nm";
    return outcome;
}

} // namespace dv::results
