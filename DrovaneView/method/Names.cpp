#include "method/Names.h"

namespace dv::method {
namespace {

constexpr std::array<const char*, formats::FunctionCount + 1> FunctionNames = {"",
                                                                               "Composition Major Pump",
                                                                               "Composition Minor Pump",
                                                                               "Flowrate Major Pump",
                                                                               "Flowrate Minor Pump",
                                                                               "Start Chromatogram",
                                                                               "Stop Chromatogram",
                                                                               "Acoustic Signal",
                                                                               "Analog Output",
                                                                               "Restart Time Control File",
                                                                               "Digital Output",
                                                                               "Wait for Input Signal",
                                                                               "Load new File",
                                                                               "Dispenser",
                                                                               "Temperature",
                                                                               "Stop all",
                                                                               "Virtual Switch",
                                                                               "Display Information",
                                                                               "Valve Position",
                                                                               "UV Wavelength",
                                                                               "",
                                                                               "UV Range",
                                                                               "UV Autozero",
                                                                               "Log Data",
                                                                               "Collector",
                                                                               "Threshold"};
constexpr std::array OutputStateNames = {"OFF", "ON", "PULSE"};
constexpr std::array OperatorTexts = {"", " + ", " - ", " * ", " / "};
constexpr std::array PeakSituationNames = {"Peakwindow Start", "Peakstart", "Peakvalley",
                                           "Peakshoulder",     "Peakend",   "Peakwindow End"};

QString NameIn(const auto& names, auto value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : "";
}

} // namespace

QString FunctionName(TimeTableFunction function)
{
    return NameIn(FunctionNames, function);
}

QString OutputStateName(OutputState state)
{
    return NameIn(OutputStateNames, state);
}

QString OperatorText(UserChannelDefinition::Operation operation)
{
    return NameIn(OperatorTexts, operation);
}

QString PeakSituationName(PeakSituation situation)
{
    return NameIn(PeakSituationNames, situation);
}

} // namespace dv::method
