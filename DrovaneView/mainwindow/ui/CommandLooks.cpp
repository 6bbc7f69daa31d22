#include "mainwindow/ui/CommandLooks.h"

namespace dv::mainwindow {
namespace {

using enum Command;
constexpr bool NewGroup = true;

constexpr CommandLook Looks[] = {
    {SolventAMajorPump, "solvent-a-major", "MSolvAMajor", " 100% Solvent &A Major"},
    {SolventBMajorPump, "solvent-b-major", "MSolvBMajor", " 100% Solvent &B Major"},
    {SolventCMajorPump, "solvent-c-major", "MSolvCMajor", " 100% Solvent &C Major"},
    {SolventDMajorPump, "solvent-d-major", "MSolvDMajor", " 100% Solvent &D Major"},
    {CompositionMajorPump, "composition-major", "MCompositionMajor", " Com&position Major"},
    {FlowrateMajorPump, "flowrate-major", "MFlowrateMajor", " &Flowrate Major"},
    {SolventAMinorPump, "solvent-a-minor", "MSolvAMinor", " 100% Solvent &A Minor", NewGroup},
    {SolventBMinorPump, "solvent-b-minor", "MSolvBMinor", " 100% Solvent &B Minor"},
    {SolventCMinorPump, "solvent-c-minor", "MSolvCMinor", " 100% Solvent &C Minor"},
    {SolventDMinorPump, "solvent-d-minor", "MSolvDMinor", " 100% Solvent &D Minor"},
    {CompositionMinorPump, "composition-minor", "MCompositionMinor", " Com&position Minor"},
    {FlowrateMinorPump, "flowrate-minor", "MFlowrateMinor", " &Flowrate Minor"},
    {Wavelength1, "uv-wavelength", "MWavelength1", " Wavelength &1", NewGroup},
    {Autozero, "uv-autozero", "MAutozero", " Auto&zero"},
    {LimiterValue, "fraction-limiter", "MLimiterValue", " L&imiter Value"},
    {Temperature, "heat-zone", "MTemperature", " &Temperature", NewGroup},
    {Voltage, "analog-output", "MVoltage", " &Voltage"},
    {LoadTimeControl, "run-load", "MLoadControlFile", " &Load Control File", NewGroup},
    {StartTimeControl, "run-start", "MStartControlFile", " S&tart Control File"},
    {HoldTimeControl, "run-hold", "MHoldControlFile", " &Hold Control File"},
    {JumpTTLine, "run-jump", "MJumpControlLine", " &Jump to next Line"},
    {StopAll, "run-stop-all", "MStopAll", " &Stop all"},
    {ManualSampleId, "sample-id", "MManualSampleId", " &Manual Sample ID", NewGroup},
    {TimeTableEditor, "method-editor", "MTTEditor", " Create/Edit &Time Control File", NewGroup},
    {SequenceEditor, "sequence-editor", "MSequenceEditor", " Create/Edit &Sequence File"},
    {Chromatogram, "window-chromatogram", "MChromatogram", " &Chromatogram", NewGroup},
    {PeakDetection, "window-peak-detection", "MPeakDetection", " &Peak Detection"},
    {Visualisation, "window-visualisation", "MSystem", " &System"},
    {Dispenser, "window-dispenser", "MDispenser", " &Dispenser"},
    {SolventSupply, "window-solvent-supply", "MSoventSupply", " S&olvent Supply"},
    {EventBox, "window-event-box", "MEventBoxControl", " &I/O Control"},
    {TTVisualisation, "window-running-table", "MTTVisualisation", " Co&ntrol File"},
    {Setup, "program-setup", "MSetup", " &Setup", NewGroup},
    {Administration, "user-administration", "MUserAdministration", " &User Administration"},
    {Keylock, "keylock", "MKeylock", " &Keylock", NewGroup},
    {DebugWin, "window-serial-monitor", "MSerialCommunication", " &Serial Communication"},
    {OpenFolder, "data-folder", "MOpenFolder", " &Open current working folder"},
    {Help, "program-help", "MHelpContext", " &Help Context", NewGroup},
    {Exit, "program-exit", "MExit", " E&xit", NewGroup},
};
static_assert(std::size(Looks) == CommandCount);

} // namespace

std::span<const CommandLook> CommandLooks()
{
    return Looks;
}

const CommandLook& LookOf(Command command)
{
    return *std::ranges::find(Looks, command, &CommandLook::Key);
}

} // namespace dv::mainwindow
