#pragma once

#include "common/Operator.h"

#include <QAction>

#include <array>

namespace dv {

/// The keys of the main toolbar. The value is the button's tag, its place in `ToolbarButtonHidden`, which the setup
/// file keeps: a new key takes the next tag, wherever its button stands.
enum class Command {
    SolventAMajorPump = 1,
    SolventBMajorPump,
    SolventCMajorPump,
    SolventDMajorPump,
    CompositionMajorPump,
    FlowrateMajorPump,
    SolventAMinorPump,
    SolventBMinorPump,
    SolventCMinorPump,
    SolventDMinorPump,
    CompositionMinorPump,
    FlowrateMinorPump,
    Wavelength1,
    Autozero,
    Temperature,
    Voltage,
    LoadTimeControl,
    StartTimeControl,
    HoldTimeControl,
    JumpTTLine,
    StopAll,
    ManualSampleId,
    TimeTableEditor,
    SequenceEditor,
    Chromatogram,
    PeakDetection,
    Visualisation,
    Dispenser,
    SolventSupply,
    EventBox,
    TTVisualisation,
    Setup,
    Administration,
    Keylock,
    DebugWin,
    OpenFolder,
    Help,
    Exit,
    LimiterValue,
};
inline constexpr int CommandCount = static_cast<int>(Command::LimiterValue);

/// One action for each toolbar key. Toolbar, menus, TCP control and digital inputs all go through it, so what is
/// enabled and what is pressed guards them alike, with or without a window.
///
/// A click never changes what is pressed: the handler does, once it has accepted the command. A refusal therefore
/// leaves the buttons as they were.
class Commands : public QObject {
public:
    explicit Commands(Operator& user);

    /// Named after its key, with its tool tip.
    QAction& Action(Command command) const { return *EntryOf(command).Action; }
    void SetHandler(Command command, std::function<void()> handler);

    /// As the operator's click: a disabled command beeps; Start or Hold, when already pressed, does nothing.
    void Click(Command command);

    bool IsEnabled(Command command) const { return Action(command).isEnabled(); }
    void SetEnabled(Command command, bool enabled) { Action(command).setEnabled(enabled); }
    bool IsPressed(Command command) const { return EntryOf(command).Pressed; }
    /// Pressing Start releases Hold, and the reverse.
    void SetPressed(Command command, bool pressed);

private:
    struct Entry {
        QAction* Action = nullptr;
        bool Pressed = false;
        std::function<void()> Handler;
    };

    Entry& EntryOf(Command command) { return entries[static_cast<std::size_t>(command)]; }
    const Entry& EntryOf(Command command) const { return entries[static_cast<std::size_t>(command)]; }

    Operator& user;
    std::array<Entry, CommandCount + 1> entries;
};

} // namespace dv
