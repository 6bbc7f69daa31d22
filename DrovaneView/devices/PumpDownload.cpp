#include "devices/PumpDownload.h"

#include "common/Text.h"
#include "method/FlowProfile.h"
#include "method/LineParameters.h"

#include <ranges>

namespace dv::devices {
namespace {

using method::CompositionLine;
using method::FlowLine;
using method::ParametersOf;
using method::TimeTableFunction;
using method::TimeTableLine;

/// A composition or flow line of one pump.
struct PumpLine {
    float Minutes = 0;
    /// What the major pump has delivered up to here.
    float VolumeAtLine = 0;
    /// Nothing in a flow line.
    std::optional<Composition> Solvents;
    float Flow = 0;
};

bool IsFlash(const TimeTableLine& line)
{
    return line.Function == TimeTableFunction::FlowrateMajorPump && ParametersOf<FlowLine>(line).IsFlash();
}

bool SetsComposition(const PumpLine& line)
{
    return line.Solvents.has_value();
}

std::vector<PumpLine> LinesOf(const method::Method& method, Pump pump, float flashFlow)
{
    using enum TimeTableFunction;
    const TimeTableFunction composition = pump == Pump::Major ? CompositionMajorPump : CompositionMinorPump;
    const TimeTableFunction flowrate = pump == Pump::Major ? FlowrateMajorPump : FlowrateMinorPump;
    const method::FlowProfile profile(method, flashFlow);

    std::vector<PumpLine> lines;
    PumpLine lastMajorFlow;
    for (const TimeTableLine& line : method.Lines) {
        PumpLine entry{.Minutes = profile.ConvertToTime(line.Position)};
        entry.VolumeAtLine = lastMajorFlow.VolumeAtLine + (entry.Minutes - lastMajorFlow.Minutes) * lastMajorFlow.Flow;
        if (line.Function == composition)
            entry.Solvents = ParametersOf<CompositionLine>(line).Shares;
        else
            entry.Flow = IsFlash(line) ? flashFlow : ParametersOf<FlowLine>(line).Flow;

        if (line.Function == FlowrateMajorPump)
            lastMajorFlow = entry;
        if (line.Function == composition || line.Function == flowrate)
            lines.push_back(entry);
    }
    return lines;
}

/// The pump ramps in time, a volume method in ml. So where the flow changes, the pump is told the composition that
/// the method has reached there.
std::optional<Composition> CompositionAtFlowLine(std::span<const PumpLine> lines, std::size_t index)
{
    const auto earlier = lines.first(index) | std::views::reverse;
    const auto later = lines.subspan(index);
    const auto from = std::ranges::find_if(earlier, SetsComposition);
    const auto to = std::ranges::find_if(later, SetsComposition);
    if (from == earlier.end() || to == later.end())
        return std::nullopt;
    const std::optional<Composition>&start = from->Solvents, &end = to->Solvents;
    if (!start || !end)
        return std::nullopt;

    const float span = to->VolumeAtLine - from->VolumeAtLine;
    const bool isocratic = std::equal(start->begin(), std::prev(start->end()), end->begin());
    if (!(span > 0) || isocratic)
        return std::nullopt;
    return Blend(*start, *end, (lines[index].VolumeAtLine - from->VolumeAtLine) / span);
}

} // namespace

QStringList PumpProgramRows(const method::Method& method, Pump pump, float flashFlow)
{
    const std::vector<PumpLine> lines = LinesOf(method, pump, flashFlow);
    if (std::ranges::none_of(lines, SetsComposition))
        return {};

    const bool inVolume = method.Header.ProgrammingMode != method::ProgrammingMode::Time;
    QStringList rows;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const PumpLine& line = lines[index];
        const QString time = "TIME=" + FormatInvariant(line.Minutes * 60, "0.00") + ':';
        std::optional<Composition> solvents = line.Solvents;
        if (!solvents) {
            rows += time + "VALUE=" + FormatInvariant(line.Flow, "0.000");
            if (inVolume && (line.Minutes > 0 || pump == Pump::Minor))
                solvents = CompositionAtFlowLine(lines, index);
        }
        if (solvents)
            rows += time + CompositionCommand(*solvents);
    }
    return rows;
}

PumpDownload::PumpDownload(CommandRing& ring, OperationProgress& progress, Pumps& pumps, const Configuration& config,
                           const Settings& settings)
    : ring(ring), progress(progress), pumps(pumps), config(config), settings(settings)
{
    connect(&pumps, &Pumps::Stopping, this, [this] { ++request; });
}

void PumpDownload::SendTimeTable(const method::Method& method, int executedLines, std::function<void()> then)
{
    const auto queue = [this, method, executedLines] {
        flashFlowInTable = false;
        pumps.SetSimulatedProgram({});
        for (const Pump pump : BothPumps)
            Download(method, pump, executedLines);
    };
    progress.WhenIdle([this, queue, then = std::move(then), mine = ++request] {
        if (mine != request)
            return;
        ring.SendBatchNow("Sending Time Table to Braxtel Interface", queue);
        if (then)
            then();
    });
}

void PumpDownload::Download(const method::Method& method, Pump pump, int executedLines)
{
    const QStringList rows = PumpProgramRows(method, pump, pumps.State(Pump::Major).Flow);
    if (!rows.isEmpty())
        programmed.insert(pump);
    // Also without rows of its own, or the start would run the gradient of an earlier method.
    if (programmed.contains(pump))
        ring.QueueCommand(InterfaceOf(pump), "CLEAR");
    if (rows.isEmpty())
        return;

    for (const QString& row : rows)
        ring.QueueCommand(InterfaceOf(pump), row);
    if (method.Header.StartPumpsOnLoad)
        pumps.ArmProgram(pump);
    if (pump == Pump::Major) {
        flashFlowInTable = std::ranges::any_of(method.Lines, IsFlash);
        if (IsMajorPumpSimulated(config, settings))
            Simulate(method, executedLines);
    }
}

void PumpDownload::Simulate(const method::Method& method, int executedLines)
{
    std::vector<PumpProgramStep> steps;
    for (int index = 0; const TimeTableLine& line : method.Lines) {
        const bool executed = index++ < executedLines;
        if (line.Function == TimeTableFunction::CompositionMajorPump)
            steps.push_back({line.Position, ParametersOf<CompositionLine>(line).Shares});
        else if (line.Function == TimeTableFunction::FlowrateMajorPump && executed && !IsFlash(line))
            pumps.State(Pump::Major).Flow = ParametersOf<FlowLine>(line).Flow;
    }
    pumps.SetSimulatedProgram(std::move(steps));
}

} // namespace dv::devices
