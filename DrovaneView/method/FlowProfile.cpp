#include "method/FlowProfile.h"

#include "method/LineParameters.h"

namespace dv::method {
namespace {

struct FlowChange {
    float Position;
    FlowLine Line;
};

std::vector<FlowChange> FlowChanges(const Method& method, TimeTableFunction function)
{
    std::vector<FlowChange> changes;
    for (const TimeTableLine& line : method.Lines) {
        if (line.Function == function && std::isfinite(line.Position))
            changes.push_back({std::max(line.Position, 0.0f), ParametersOf<FlowLine>(line)});
    }
    std::ranges::stable_sort(changes, {}, &FlowChange::Position);
    return changes;
}

bool IsFlowing(float flow)
{
    return flow > 0 && std::isfinite(flow);
}

float FlowBehind(const FlowChange& major, const std::vector<FlowChange>& minorChanges, float unknownFlow)
{
    if (major.Line.IsFlash())
        return unknownFlow;
    if (IsFlowing(major.Line.Flow))
        return major.Line.Flow;
    const auto later = std::ranges::upper_bound(minorChanges, major.Position, {}, &FlowChange::Position);
    const float minorFlow = later == minorChanges.begin() ? 0 : std::prev(later)->Line.Flow;
    return IsFlowing(minorFlow) ? minorFlow : 0;
}

float Limited(double position)
{
    return position > 0 ? static_cast<float>(std::min<double>(position, std::numeric_limits<float>::max())) : 0;
}

} // namespace

FlowProfile::FlowProfile(const Method& method, float unknownFlow)
    : inTime(method.Header.ProgrammingMode == ProgrammingMode::Time)
{
    if (!IsFlowing(unknownFlow))
        unknownFlow = NominalFlow;
    stretches.push_back({.Flow = unknownFlow});

    const auto minorChanges = FlowChanges(method, TimeTableFunction::FlowrateMinorPump);
    for (const FlowChange& change : FlowChanges(method, TimeTableFunction::FlowrateMajorPump)) {
        const Stretch last = stretches.back();
        stretches.push_back({inTime ? change.Position : last.MinutesAt(change.Position),
                             inTime ? last.VolumeAt(change.Position) : change.Position,
                             FlowBehind(change, minorChanges, unknownFlow)});
    }
}

float FlowProfile::ConvertToTime(float position) const
{
    if (inTime)
        return position;
    const auto next = std::ranges::lower_bound(stretches.begin() + 1, stretches.end(), position, {}, &Stretch::Volume);
    return Limited(std::prev(next)->MinutesAt(position));
}

float FlowProfile::ConvertToVolume(float minutes) const
{
    const auto next = std::ranges::lower_bound(stretches.begin() + 1, stretches.end(), minutes, {}, &Stretch::Minutes);
    return Limited(std::prev(next)->VolumeAt(minutes));
}

} // namespace dv::method
