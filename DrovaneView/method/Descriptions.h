#pragma once

#include "method/Events.h"

namespace dv {
struct Configuration;
struct Settings;
} // namespace dv

namespace dv::method {

struct EventDescription {
    QString Device;
    /// Empty for an operation that the device does not have.
    QString Operation;
};

QString Whole(auto number)
{
    return FormatInvariant(number, "0");
}

/// In µl; 0 for a dispenser that does not exist.
float SyringeVolumeOf(const Configuration& config, int dispenser);

/// "1,2,U": channel 18 is the user's.
QString ChannelListText(ChannelSet channels);

/// Lines and events in the words of the editor's grids, with the names that the setup gives. The texts begin with a
/// blank, and no line is too damaged to have one. A view with a wording of its own handles the functions in which it
/// differs and takes the others from here.
class Descriptions {
public:
    Descriptions(const Configuration& config, const Settings& settings) : config(config), settings(settings) {}

    /// The function's name, but "Dispenser 2" or "Dispenser (name)" for a dispenser line. No leading blank.
    QString FunctionText(const TimeTableLine& line) const;
    /// The parameter column: " 2.00  ml/min", " Valve 1  =  Position 2", " Ch. 1,U ( 500 ms )".
    QString DescribeFunctionLine(const TimeTableLine& line, const TimeTableHeader& header) const;

    EventDescription DescribeThresholdEvent(const ThresholdEvent& event) const;
    EventDescription DescribeSamplingEvent(const SamplingEvent& event) const;

    /// The user's name for it, or else "Digital Input 3", "Game Port Input 1", "Virtual Switch 2", "Dispenser 1",
    /// "Pressure". No leading blank.
    QString SignalName(Signal signal) const;
    /// The unit of a threshold's level; empty for a source that has none.
    QString LevelUnit(Signal source) const;
    QString AnalogOutputName(int output) const;

private:
    QString WaitText(const WaitLine& wait) const;
    QString DispenserText(const DispenserLine& dispenser) const;
    QString ValveText(const ValveLine& valve) const;
    QString LogDataText(Signal item) const;
    QString ThresholdText(const TimeTableLine& line, const TimeTableHeader& header) const;
    EventDescription Describe(const EventAction& action) const;

    const Configuration& config;
    const Settings& settings;
};

} // namespace dv::method
