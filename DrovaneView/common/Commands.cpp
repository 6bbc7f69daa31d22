#include "common/Commands.h"

namespace dv {
namespace {

constexpr bool Latching = true;

constexpr struct {
    const char* Key;
    const char* ToolTip;
    bool Checkable = false;
} Definitions[] = {
    {"SolventAMajorPump", "100% Solvent A Major Pump"},
    {"SolventBMajorPump", "100% Solvent B Major Pump"},
    {"SolventCMajorPump", "100% Solvent C Major Pump"},
    {"SolventDMajorPump", "100% Solvent D Major Pump"},
    {"CompositionMajorPump", "Solvent Composition Major Pump"},
    {"FlowrateMajorPump", "Flowrate Major Pump"},
    {"SolventAMinorPump", "100% Solvent A Minor Pump"},
    {"SolventBMinorPump", "100% Solvent B Minor Pump"},
    {"SolventCMinorPump", "100% Solvent C Minor Pump"},
    {"SolventDMinorPump", "100% Solvent D Minor Pump"},
    {"CompositionMinorPump", "Solvent Composition Minor Pump"},
    {"FlowrateMinorPump", "Flowrate Minor Pump"},
    {"Wavelength1", "Wavelength1"},
    {"Autozero", "Autozero"},
    {"Temperature", "Temperature"},
    {"Voltage", "Voltage"},
    {"LoadTimeControl", "Load Time Control File"},
    {"StartTimeControl", "Start Time Control File", Latching},
    {"HoldTimeControl", "Hold Time Control File", Latching},
    {"JumpTTLine", "JumpTTLine"},
    {"StopAll", "Stop All"},
    {"ManualSampleId", "Manual Sample Id", Latching},
    {"TimeTableEditor", "Open Time Table Editor", Latching},
    {"SequenceEditor", "Open Sequence Editor", Latching},
    {"Chromatogram", "Chromatogram", Latching},
    {"PeakDetection", "PeakDetection", Latching},
    {"Visualisation", "Visualisation", Latching},
    {"Dispenser", "Dispenser", Latching},
    {"SolventSupply", "SolventSupply", Latching},
    {"EventBox", "EventBox", Latching},
    {"TTVisualisation", "TTVisualisation", Latching},
    {"Setup", "Setup"},
    {"Administration", "Administration"},
    {"Keylock", "Keylock", Latching},
    {"DebugWin", "DebugWin", Latching},
    {"OpenFolder", "OpenFolder"},
    {"Help", "Help"},
    {"Exit", "Exit"},
    {"LimiterValue", "Limiter Value"},
};
static_assert(std::size(Definitions) == CommandCount);

bool IsStartOrHold(Command command)
{
    return command == Command::StartTimeControl || command == Command::HoldTimeControl;
}

/// Help and Exit carry the program's own name, which is known once it runs.
QString ToolTipOf(Command command, const char* designed)
{
    if (command == Command::Help)
        return ExeName() + " Help";
    if (command == Command::Exit)
        return "Exit " + ExeName();
    return designed;
}

} // namespace

Commands::Commands(Operator& user) : user(user)
{
    for (int tag = 1; tag <= CommandCount; ++tag) {
        const auto command = static_cast<Command>(tag);
        const auto& definition = Definitions[tag - 1];
        const QString toolTip = ToolTipOf(command, definition.ToolTip);
        auto* action = new QAction(toolTip, this);
        action->setObjectName(definition.Key);
        action->setToolTip(toolTip);
        action->setCheckable(definition.Checkable);
        action->setEnabled(!IsStartOrHold(command) && command != Command::JumpTTLine);
        EntryOf(command).Action = action;
        connect(action, &QAction::triggered, this, [this, action, command] {
            action->setChecked(IsPressed(command));
            Click(command);
        });
    }
}

void Commands::SetHandler(Command command, std::function<void()> handler)
{
    EntryOf(command).Handler = std::move(handler);
}

void Commands::Click(Command command)
{
    if (!IsEnabled(command))
        return user.Beep();
    if (IsStartOrHold(command) && IsPressed(command))
        return;
    if (const auto& handler = EntryOf(command).Handler)
        handler();
}

void Commands::SetPressed(Command command, bool pressed)
{
    if (pressed && IsStartOrHold(command))
        SetPressed(command == Command::HoldTimeControl ? Command::StartTimeControl : Command::HoldTimeControl, false);
    EntryOf(command).Pressed = pressed;
    Action(command).setChecked(pressed);
}

} // namespace dv
