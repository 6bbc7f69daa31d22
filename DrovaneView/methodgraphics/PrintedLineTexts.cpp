#include "methodgraphics/PrintedLineTexts.h"

#include "common/DeviceNames.h"
#include "method/Names.h"
#include "method/Units.h"
#include "methodgraphics/FunctionLineTexts.h"

namespace dv::methodgraphics {
namespace {

using namespace method;

QStringList SharesOf(const TimeTableLine& line)
{
    QStringList shares;
    for (const float share : ParametersOf<CompositionLine>(line).Shares)
        shares << FormatInvariant(share, "0.0");
    return shares;
}

QString ListedComposition(const TimeTableLine& line)
{
    QStringList shares = SharesOf(line);
    for (char solvent = 'A'; QString & share : shares)
        share = QChar(solvent++) + (" = " + share + " %");
    return shares.join(" ,  ");
}

QString FlowText(const TimeTableLine& line, const QString& unit)
{
    const auto flow = ParametersOf<FlowLine>(line);
    return flow.IsFlash() ? QString("By User Input") : FormatInvariant(flow.Flow, "0.00") + unit;
}

QString StartText(const TimeTableLine& line, const QString& unit)
{
    const auto start = ParametersOf<StartChromatogramLine>(line);
    return ChannelListText(start.Channels) + " ( " + Whole(start.SliceWidth) + unit;
}

QString StateText(OutputState state)
{
    return " = " + OutputStateName(state);
}

} // namespace

QString PrintedPosition(float position, const TimeTableHeader& header)
{
    if (header.ProgrammingMode == ProgrammingMode::Time)
        return FormatInvariant(position, "0.00") + " min";
    return GetUnitCaption(position, header, UnitCaptionStyle::UnitValueWithUnit);
}

QString PrintedLineTexts::PlotCaption(const TimeTableLine& line) const
{
    using enum TimeTableFunction;
    QString name = FunctionName(line.Function);
    switch (line.Function) {
    case CompositionMajorPump:
    case CompositionMinorPump: return name + " - " + SharesOf(line).join(',');
    case FlowrateMajorPump:
    case FlowrateMinorPump: return name + " - " + FlowText(line, " ml");
    case StartChromatogram: return name + " - Channel " + StartText(line, " ms )");
    case StopChromatogram:
    case AcousticSignal:
    case RestartTimeControlFile:
    case LoadNewFile:
    case DisplayInformation: return name + " -" + AsInGrid(line);
    case AnalogOutput: return AsInGrid(line);
    case DigitalOutput: {
        const auto [output, state] = ParametersOf<DigitalOutputLine>(line);
        const std::optional<QString> own = UserOutputName(config, output);
        return name + (own ? " - " + *own : " " + Whole(output)) + StateText(state);
    }
    case WaitForInputSignal: {
        const Signal input = ParametersOf<WaitLine>(line).Input;
        if (input.Kind == SignalKind::DispenserReady)
            return name + " - Dispenser " + Whole(input.Number) + " ready";
        return name + " -" + AsInGrid(line);
    }
    case Dispenser: return DispenserText(line);
    case Temperature: return name + AsInGrid(line);
    case VirtualSwitch: {
        const auto [number, state] = ParametersOf<VirtualSwitchLine>(line);
        return name + Whole(number) + " " + StateText(state);
    }
    case ValvePosition: return Trim(AsInGrid(line));
    case UvWavelength: return name + " = " + Whole(ParametersOf<DetectorLine>(line).Value) + " nm";
    case UvRange: return name + " = " + Whole(ParametersOf<DetectorLine>(line).Value);
    case LogData: return name + " " + LogDataText(line);
    case Collector: return AsInGrid(line).isEmpty() ? QString() : name + " -" + AsInGrid(line);
    case Threshold: return name + " - " + ThresholdCaption(line);
    default: return name;
    }
}

QStringList PrintedLineTexts::ListingParameters(const TimeTableLine& line) const
{
    if (line.Function == TimeTableFunction::Threshold)
        return ThresholdRows(line);
    return {Trim(ListingParameter(line))};
}

QString PrintedLineTexts::ListingParameter(const TimeTableLine& line) const
{
    using enum TimeTableFunction;
    switch (line.Function) {
    case CompositionMajorPump:
    case CompositionMinorPump: return ListedComposition(line);
    case FlowrateMajorPump:
    case FlowrateMinorPump: return FlowText(line, "  ml/min");
    case StartChromatogram: return "Ch. " + StartText(line, " ms SliceWidth )");
    case AnalogOutput: {
        const auto [output, millivolts] = ParametersOf<AnalogOutputLine>(line);
        return words.AnalogOutputName(output) + " = " + FormatRegional(millivolts) + " mV";
    }
    case RestartTimeControlFile: {
        const int restarts = ParametersOf<RestartLine>(line).Restarts;
        return restarts == 0 ? QString("Loop function") : "Restart " + Whole(restarts) + "x";
    }
    case DigitalOutput: {
        const auto [output, state] = ParametersOf<DigitalOutputLine>(line);
        return UserOutputName(config, output).value_or("Output Number " + Whole(output)) + StateText(state);
    }
    case WaitForInputSignal:
        return (ParametersOf<WaitLine>(line).Input.Kind == SignalKind::HeatZone ? "Waiting" : "") + AsInGrid(line);
    case Dispenser: return DispenserText(line);
    case UvWavelength: return FormatInvariant(ParametersOf<DetectorLine>(line).Value, "0.0") + " nm";
    case UvRange: return Whole(ParametersOf<DetectorLine>(line).Value);
    case LogData: return LogDataText(line);
    case StopChromatogram:
    case AcousticSignal:
    case LoadNewFile:
    case Temperature:
    case VirtualSwitch:
    case DisplayInformation:
    case ValvePosition:
    case Collector: return AsInGrid(line);
    default: return "-";
    }
}

QStringList PrintedLineTexts::ThresholdRows(const TimeTableLine& line) const
{
    const auto threshold = ParametersOf<ThresholdLine>(line);
    const QString length = GetUnitCaption(threshold.End - line.Position, header, UnitCaptionStyle::UnitValueWithUnit);
    const QString value = threshold.HasLevel() ? "  ,  Value = " + LevelText(threshold) : "  ,  Value = ON / OFF";
    QStringList rows{"Length = " + length + value, "Data Source = " + Trim(threshold.SourceName)};
    const auto addEvents = [&](const QString& label, const formats::ThresholdEventList& list) {
        for (int number = 1; const ThresholdEvent& event : list.Events()) {
            const auto [device, operation] = words.DescribeThresholdEvent(event);
            rows << label + Whole(number++) + " = " + device + operation;
        }
    };
    addEvents("Over Event ", line.OverEvents);
    addEvents("Under Event ", line.UnderEvents);
    return rows;
}

QString PrintedLineTexts::ThresholdCaption(const TimeTableLine& line) const
{
    const auto threshold = ParametersOf<ThresholdLine>(line);
    return PrintedPosition(threshold.End - line.Position, header) + "  /  " +
           (threshold.HasLevel() ? LevelText(threshold) : "Value = ON / OFF");
}

QString PrintedLineTexts::DispenserText(const TimeTableLine& line) const
{
    return FunctionLineTexts(config, settings).DispenserText(ParametersOf<DispenserLine>(line));
}

QString PrintedLineTexts::LogDataText(const TimeTableLine& line) const
{
    if (ParametersOf<LogDataLine>(line).Item.Kind == SignalKind::MinorPumpFlow)
        return " Actual Flowrate Minor Pump";
    return AsInGrid(line);
}

QString PrintedLineTexts::LevelText(const ThresholdLine& threshold) const
{
    return FormatInvariant(threshold.Level, "0.00") + " " + words.LevelUnit(threshold.Source);
}

} // namespace dv::methodgraphics
