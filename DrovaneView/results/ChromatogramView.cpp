#include "results/ChromatogramView.h"

#include "method/Units.h"

namespace dv::results {

void ChromatogramView::SetChannelSpan(int channel, float start, float length)
{
    ViewChannel& entry = Channels.at(channel);
    entry.ChannelStart = start;
    entry.ChannelLength = length;
    entry.AxisStart = PositionAt(start);
    entry.AxisLength = FlowProfile ? PositionAt(start + length) - entry.AxisStart : length;
}

void ChromatogramView::GetFlowProfile(const formats::Method& method)
{
    const float factor = method::GetUnitFactor(method.Header);
    UnitFactor = factor > 0 ? factor : 1;
    UnitText = method::GetUnitCaption(0, method.Header, method::UnitCaptionStyle::UnitOnly);
    FlowProfile.reset();
    if (method.Header.ProgrammingMode != formats::ProgrammingMode::Time)
        FlowProfile.emplace(method);
    for (int channel = 1; channel <= MaxChannels; ++channel)
        SetChannelSpan(channel, Channels[channel].ChannelStart, Channels[channel].ChannelLength);
}

void ChromatogramView::LoadFunctionLines(const std::vector<formats::TimeTableLine>& lines)
{
    const method::MethodExtent extent = method::ExtentOf(lines);
    MethodTimeEnd = extent.TimeMax;
    ThresholdValueMin = extent.LevelMin;
    ThresholdValueMax = extent.LevelMax;
    BarCount = static_cast<int>(lines.size());
}

bool ChromatogramView::WidenAutoRange(float value)
{
    if (!std::isfinite(value) || (value >= Auto.ValueMin && value <= Auto.ValueMax))
        return false;
    Auto.ValueMin = std::min(Auto.ValueMin, value);
    Auto.ValueMax = std::max(Auto.ValueMax, value);
    return true;
}

void ChromatogramView::ZoomTo(ChartPoint corner, ChartPoint opposite)
{
    std::tie(ZoomBox.TimeMin, ZoomBox.TimeMax) = std::minmax(corner.Time, opposite.Time);
    std::tie(ZoomBox.ValueMin, ZoomBox.ValueMax) = std::minmax(corner.Value, opposite.Value);
    Zooming = ZoomPending = true;
}

} // namespace dv::results
