#include "run/MethodPlan.h"

#include "method/Events.h"

namespace dv::run {
namespace {

using namespace method;
using Lines = std::span<const TimeTableLine>;

const TimeTableLine* FirstComposition(Lines lines)
{
    const auto found = std::ranges::find(lines, TimeTableFunction::CompositionMajorPump, &TimeTableLine::Function);
    return found == lines.end() ? nullptr : &*found;
}

} // namespace

int RestartCountOf(const Method& method)
{
    int byLine = 0;
    std::optional<int> byEvent;
    for (const TimeTableLine& line : method.Lines) {
        if (line.Function == TimeTableFunction::RestartTimeControlFile) {
            const int restarts = ParametersOf<RestartLine>(line).Restarts;
            byLine = restarts == 0 ? Unlimited : restarts;
        }
        if (line.Function != TimeTableFunction::Threshold)
            continue;
        for (const auto* events : {&line.OverEvents, &line.UnderEvents}) {
            for (const EventAction& action : ActionsOf(*events)) {
                if (action.Is(RunOperation::Restart))
                    byEvent = RoundToWhole<std::int16_t>(action.Parameter);
            }
        }
    }
    return byEvent.value_or(byLine);
}

bool SetsComposition(const Method& method)
{
    return FirstComposition(method.Lines) != nullptr;
}

Status CheckCounts(const Method& method)
{
    const formats::ResultFileNaming& naming = method.Header.ResultFileNaming;
    if (std::ssize(naming.UsedParts()) != naming.PartCount)
        return Failure{"Invalid number of name parts: " + std::to_string(naming.PartCount)};
    const formats::QuantificationTable& table = method.Quantification;
    if (std::ssize(table.UsedLines()) != table.LineCount)
        return Failure{"Invalid number of quantification lines: " + std::to_string(table.LineCount)};
    return {};
}

bool HasSliceWidthConflict(const Method& method)
{
    ChannelSet running;
    int interval = 0;
    for (const TimeTableLine& line : method.Lines) {
        if (line.Function == TimeTableFunction::StartChromatogram) {
            const auto start = ParametersOf<StartChromatogramLine>(line);
            if (interval != 0 && start.Interval() != interval)
                return true;
            interval = start.Interval();
            running = running | start.Channels;
        } else if (line.Function == TimeTableFunction::StopChromatogram) {
            running = running - ParametersOf<StopChromatogramLine>(line).Stopped();
            if (running.IsEmpty())
                interval = 0;
        }
    }
    return false;
}

Numbered<float, SolventCount> SolventNeed(const Method& method, float flashFlow)
{
    const bool inTime = method.Header.ProgrammingMode == ProgrammingMode::Time;
    Numbered<float, SolventCount> need{};
    CompositionLine shares;
    float reached = 0;
    float flow = 0;
    for (Lines rest = method.Lines; !rest.empty(); rest = rest.subspan(1)) {
        const TimeTableLine& line = rest.front();
        if (line.Position > reached) {
            const float volume = (line.Position - reached) * (inTime ? flow : 1);
            for (int solvent = 1; solvent <= SolventCount; ++solvent)
                need[solvent] += volume * shares.Shares[solvent - 1] / 100;
            reached = line.Position;
        }
        if (line.Function == TimeTableFunction::FlowrateMajorPump) {
            const auto flowLine = ParametersOf<FlowLine>(line);
            flow = flowLine.IsFlash() ? flashFlow : flowLine.Flow;
        } else if (line.Function == TimeTableFunction::CompositionMajorPump) {
            // A gradient counts with the mean of its two ends.
            shares = ParametersOf<CompositionLine>(line);
            if (const TimeTableLine* next = FirstComposition(rest.subspan(1))) {
                const auto target = ParametersOf<CompositionLine>(*next);
                for (int solvent = 0; solvent < SolventCount; ++solvent)
                    shares.Shares[solvent] = (shares.Shares[solvent] + target.Shares[solvent]) / 2;
            }
        }
    }
    return need;
}

} // namespace dv::run
