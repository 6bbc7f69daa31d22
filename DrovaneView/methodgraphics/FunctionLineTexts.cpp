#include "methodgraphics/FunctionLineTexts.h"

#include "common/DeviceNames.h"
#include "method/Descriptions.h"
#include "method/Names.h"
#include "method/Units.h"

namespace dv::methodgraphics {
namespace {

using namespace method;

QString PositionText(float position, const TimeTableHeader& header)
{
    return GetUnitCaption(position, header, UnitCaptionStyle::UnitValueWithUnit);
}

QString CompositionText(const CompositionLine& composition)
{
    QStringList shares;
    for (const float share : composition.Shares)
        shares << FormatInvariant(share, "0.0");
    return " " + shares.join(" , ");
}

DispenserLine WithRealPorts(DispenserLine dispenser)
{
    dispenser.SourcePort = std::max(dispenser.SourcePort, 1);
    dispenser.DestinationPort = std::max(dispenser.DestinationPort, 1);
    return dispenser;
}

} // namespace

QString FunctionLineTexts::LineText(const TimeTableLine& line, const TimeTableHeader& header) const
{
    const QString head = PositionText(line.Position, header) + " :  " + FunctionName(line.Function);
    const QString parameters = ParameterText(line, header);
    return Trim(parameters).isEmpty() ? head : head + "  (" + parameters + " )";
}

QString FunctionLineTexts::ParameterText(const TimeTableLine& line, const TimeTableHeader& header) const
{
    using enum TimeTableFunction;
    const auto asInGrid = [&] { return Descriptions(config, settings).DescribeFunctionLine(line, header); };
    switch (line.Function) {
    case CompositionMajorPump:
    case CompositionMinorPump: return CompositionText(ParametersOf<CompositionLine>(line));
    case WaitForInputSignal: {
        const auto wait = ParametersOf<WaitLine>(line);
        if (wait.Input.Kind == SignalKind::HeatZone)
            return "Waiting" + asInGrid() + " ";
        return asInGrid();
    }
    case Dispenser: return DispenserText(WithRealPorts(ParametersOf<DispenserLine>(line)));
    case Temperature: return " Temperature" + asInGrid();
    case LogData: return {};
    case Threshold: return ThresholdText(ParametersOf<ThresholdLine>(line), header);
    default: return asInGrid();
    }
}

QString FunctionLineTexts::DispenserText(const DispenserLine& dispenser) const
{
    const auto stroke = [&](int port, float strokeTime) {
        const float syringe = SyringeVolumeOf(config, dispenser.Dispenser);
        const float flow = dispenser.Volume > 0 ? DispenserLine::Speed(strokeTime, syringe) : 0;
        return QString::number(port) + " (" + FormatRegional(flow) + " µl/min)";
    };
    QString name = " " + DispenserName(config, dispenser.Dispenser);
    const QString volume = FormatInvariant(dispenser.Volume, "0");
    const QString source = stroke(dispenser.SourcePort, dispenser.SourceStrokeTime);
    const QString target = stroke(dispenser.DestinationPort, dispenser.DestinationStrokeTime);

    switch (dispenser.Operation) {
    case DispenserOperation::Aspirate: return name + " Aspirates " + volume + " µl from " + source;
    case DispenserOperation::Dispense: return name + " Dispenses " + volume + " µl to " + target;
    case DispenserOperation::Dose: return name + " Doses " + volume + " µl from " + source + " to " + target;
    case DispenserOperation::Initialize: return name + " Initialize";
    }
    return name;
}

QString FunctionLineTexts::ThresholdText(const ThresholdLine& threshold, const TimeTableHeader& header) const
{
    const QString end = " " + PositionText(threshold.End, header) + "  /  ";
    const QString unit = " " + Descriptions(config, settings).LevelUnit(threshold.Source);
    const QString number = QString::number(threshold.Source.Number);
    switch (threshold.Source.Kind) {
    case SignalKind::Channel: return end + FormatInvariant(threshold.Level, "0.00") + unit;
    case SignalKind::Pressure: return end + FormatInvariant(threshold.Level, "0") + unit;
    case SignalKind::DigitalInput: return end + "Digital Input " + number;
    case SignalKind::GamePort: return end + "Gameport Input " + number;
    case SignalKind::VirtualSwitch: return end + "Virtual Switch " + number;
    default: return {};
    }
}

} // namespace dv::methodgraphics
