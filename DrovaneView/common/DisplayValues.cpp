#include "common/DisplayValues.h"

#include "common/Limits.h"

namespace dv {

DisplayValues::DisplayValues()
{
    At(Display::ElapsedTime) = {"Elapsed Time", "00:00:00", "Value Elapsed Time"};
    At(Display::SolventA) = {"Solvent A", "100.0 %", "Value Solvent A"};
    At(Display::SolventB) = {"Solvent B", "0.0 %", "Value Solvent B"};
    At(Display::SolventC) = {"Solvent C", "0.0 %", "Value Solvent C"};
    At(Display::SolventD) = {"Solvent D", "0.0 %", "Value Solvent D"};
    At(Display::PumpStatus) = {"Pump Status", "Off", "Pump Status"};
    At(Display::Flowrate) = {"Flowrate", "0.0 ml", "Value Flowrate"};
    At(Display::Volume) = {"Volume", "0.0 ml", "Value Volume"};
    At(Display::Pressure) = {"Pressure", "0.0 bar", "Value Pressure"};
    for (int channel = 1; channel <= BoardChannelCount; ++channel)
        At(ChannelDisplay(channel)) = {"Channel " + QString::number(channel), "-"};
    At(Display::UserChannel) = {"User Channel", "-"};
    At(Display::VialNo) = {"Vial No", "-", "Current Vial Number"};
    At(Display::CollectorPos) = {"Collector Pos", "-", "Current Collector Position"};
    At(Display::FractionLimit) = {"Fraction Limit", "Off", "Limiter Status"};
    At(Display::ValveControl) = {"Valve Control", "   Valve 1         Position 1", "Current Valve Position"};
    At(Display::RunNo) = {"Run No", "-", " Current Run Number "};
    At(Display::SystemTemp) = {"System Temp", "-", " System Temperature "};
    At(Display::FlowController) = {"Flow Controller", "-", " Flowrate Flow Controller "};
}

void DisplayValues::SetText(Display item, const QString& text)
{
    if (std::exchange(At(item).Text, text) != text)
        emit Changed(item);
}

void DisplayValues::SetCaption(Display item, const QString& caption, const QString& toolTip)
{
    At(item).Caption = caption;
    At(item).ToolTip = toolTip;
    emit Changed(item);
}

} // namespace dv
