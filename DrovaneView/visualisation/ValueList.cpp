#include "visualisation/ValueList.h"

#include "common/Text.h"

namespace dv::visualisation {
namespace {

constexpr int TargetFlowColour = 28, ActualFlowColour = 29;

std::vector<LiveValue> ListValues()
{
    using enum Quantity;
    const auto numbered = [](const char* pattern, int number) { return QString(pattern).arg(number); };
    std::vector<LiveValue> values;
    for (int solvent = 1; solvent <= SolventCount; ++solvent)
        values.push_back({Solvent, solvent, QString("Solvent ") + QChar('A' + solvent - 1),
                          static_cast<Display>(static_cast<int>(Display::SolventA) + solvent - 1)});
    values.push_back({Flowrate, 0, "Flowrate", Display::Flowrate});
    values.push_back({Pressure, 0, "Pressure", Display::Pressure});
    values.push_back({TargetFlowrate, 0, "Target Flowrate Flow Controller", {}, TargetFlowColour});
    values.push_back({ActualFlowrate, 0, "Actual Flowrate Flow Controller", {}, ActualFlowColour});
    for (int channel = 1; channel <= BoardChannelCount; ++channel)
        values.push_back({Channel, channel, numbered("Channel %1", channel), ChannelDisplay(channel)});
    for (int output = 1; output <= AnalogOutputCount; ++output)
        values.push_back({AnalogOutput, output, numbered("Analog Output %1", output), {}, ActualFlowColour + output});
    values.push_back({Vial, 0, "current AS-Vial", Display::VialNo});
    values.push_back({Temperature, 0, "Temperature", Display::SystemTemp});
    values.push_back({CollectorPosition, 0, "Collector Position", Display::CollectorPos});
    for (int dispenser = 1; dispenser <= MaxDispensers; ++dispenser) {
        values.push_back({DispenserPortname, dispenser, numbered("Dispenser %1 Portname", dispenser)});
        values.push_back({DispenserPosition, dispenser, numbered("Dispenser %1 Position", dispenser)});
        values.push_back({DispenserVolume, dispenser, numbered("Dispenser %1 remaining Volume", dispenser)});
        values.push_back({DispenserTime, dispenser, numbered("Dispenser %1 remaining Time", dispenser)});
    }
    for (int channel = 1; channel <= PhysicalChannelCount; ++channel)
        values.push_back({PhysicalChannel, channel, numbered("physical Channel %1", channel), {}, channel});
    return values;
}

QString PhysicalChannelSample(int channel)
{
    const struct {
        int Last;
        const char* Sample;
    } groups[] = {{5, "  0.000 MBq"}, {6, "   0.000 MBq"}, {16, "  0.0 °C"}, {26, "   0.00 mV"}};
    for (const auto& [last, sample] : groups) {
        if (channel <= last)
            return sample;
    }
    return "  0.0 mAU";
}

} // namespace

const std::vector<LiveValue>& LiveValues()
{
    static const std::vector<LiveValue> values = ListValues();
    return values;
}

QString DisplayNameOf(const LiveValue& value, const Configuration& config, const Settings& settings)
{
    switch (value.Of) {
    case Quantity::Solvent:
    case Quantity::Flowrate:
    case Quantity::Pressure: return value.Name + " Major Pump";
    case Quantity::Channel: return Trim(config.ChannelTable[value.Number].Name);
    case Quantity::AnalogOutput: return Trim(settings.AnalogOutputNames[value.Number]);
    default: return QString(value.Name).replace("remaining", "residual");
    }
}

QString SampleOf(const LiveValue& value, const Settings& settings)
{
    switch (value.Of) {
    case Quantity::Solvent: return value.Number == 1 ? "100.0" : "  0.0";
    case Quantity::Flowrate: return "   0.0 ml";
    case Quantity::Pressure: return "  0.0 " + settings.PressureUnit;
    case Quantity::TargetFlowrate:
    case Quantity::ActualFlowrate: return "  0.0 ml";
    case Quantity::Channel: return "   0.0 mV";
    case Quantity::AnalogOutput: return "    0 mV ";
    case Quantity::Vial: return "Vial  0";
    case Quantity::Temperature: return "  0.0 °C";
    case Quantity::CollectorPosition: return "Position   0";
    case Quantity::DispenserPortname: return "Position 0";
    case Quantity::DispenserPosition:
    case Quantity::DispenserVolume: return value.Number == MaxDispensers ? "  0 µl" : "   0 µl";
    case Quantity::DispenserTime: return "  0.00 min";
    case Quantity::PhysicalChannel: return PhysicalChannelSample(value.Number);
    }
    return {};
}

QColor ColourOf(const LiveValue& value, const Configuration& config, const Settings& settings)
{
    if (value.PanelItem)
        return config.DisplayTable[static_cast<std::size_t>(*value.PanelItem)].ForeColor;
    if (value.ColourIndex > 0)
        return config.VisualisationColours[value.ColourIndex];
    return settings.DisplayBackgroundColor == QColor(Qt::black) ? Qt::white : Qt::black;
}

void StoreColour(const LiveValue& value, const QColor& colour, Configuration& config)
{
    if (value.PanelItem)
        config.DisplayTable[static_cast<std::size_t>(*value.PanelItem)].ForeColor = colour;
    else if (value.ColourIndex > 0)
        config.VisualisationColours[value.ColourIndex] = colour;
}

} // namespace dv::visualisation
