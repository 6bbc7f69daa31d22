#include "run/RunningLineText.h"

#include "method/Units.h"
#include "run/MethodPlan.h"

namespace dv::run {
namespace {

using namespace method;

QString AnalogText(const AnalogOutputLine& analog)
{
    return " No." + Whole(analog.Output) + " = " + Whole(analog.Millivolts) + " mV ";
}

QString RestartText(const RestartLine& restart, const LoadedRun& loaded)
{
    if (restart.Restarts == 0 || loaded.RestartCount == Unlimited)
        return " Loop";
    if (loaded.RestartsDone >= loaded.RestartCount)
        return " All Restarts executed";
    return " " + Whole(loaded.RestartsDone + 1) + " of " + Whole(loaded.RestartCount);
}

std::optional<QString> WaitText(const WaitLine& wait, const Descriptions& descriptions)
{
    switch (wait.Input.Kind) {
    case SignalKind::HeatZone:
        return "Waiting " + descriptions.SignalName(wait.Input) +
               (wait.State == OutputState::On ? " Ready" : " not Ready");
    case SignalKind::PeakCutFinished: return "Waiting for Peak Cut finished";
    default: return std::nullopt;
    }
}

std::optional<QString> ThresholdText(const TimeTableLine& line, const TimeTableHeader& header)
{
    const auto threshold = ParametersOf<ThresholdLine>(line);
    const QString duration = GetUnitCaption(threshold.End - line.Position, header, UnitCaptionStyle::UnitValueWithUnit);
    switch (threshold.Source.Kind) {
    case SignalKind::DigitalInput: return " " + duration + "  /  Event Box Input " + Whole(threshold.Source.Number);
    case SignalKind::GamePort: return " " + duration + "  /  GamePort Input " + Whole(threshold.Source.Number);
    default: return std::nullopt;
    }
}

} // namespace

QString RunningLineText(const TimeTableLine& line, const TimeTableHeader& header, const LoadedRun& loaded,
                        const Descriptions& descriptions)
{
    using enum TimeTableFunction;
    std::optional<QString> own;
    switch (line.Function) {
    case AnalogOutput: own = AnalogText(ParametersOf<AnalogOutputLine>(line)); break;
    case RestartTimeControlFile: own = RestartText(ParametersOf<RestartLine>(line), loaded); break;
    case WaitForInputSignal: own = WaitText(ParametersOf<WaitLine>(line), descriptions); break;
    case Threshold: own = ThresholdText(line, header); break;
    default: break;
    }
    return own ? *own : descriptions.DescribeFunctionLine(line, header);
}

} // namespace dv::run
