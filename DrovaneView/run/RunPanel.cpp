#include "run/RunPanel.h"

#include "common/Commands.h"
#include "common/DeviceStates.h"
#include "common/DisplayValues.h"
#include "common/Settings.h"
#include "results/RunSnapshot.h"

namespace dv::run {
namespace {

void EnableRange(Commands& commands, Command first, Command last, bool enabled)
{
    for (int tag = static_cast<int>(first); tag <= static_cast<int>(last); ++tag)
        commands.SetEnabled(static_cast<Command>(tag), enabled);
}

QString PositionCaption(formats::ProgrammingMode mode)
{
    switch (mode) {
    case formats::ProgrammingMode::Volume: return "Delivered Volume";
    case formats::ProgrammingMode::ColumnVolumes: return "Delivered Columns";
    default: return "Elapsed Time";
    }
}

} // namespace

RunPanel::RunPanel(const results::RunSnapshot& snapshot, const LoadedRun& loaded, const Settings& settings,
                   Commands& commands, DisplayValues& displays, DeviceStates& deviceStates, RunSignals& tell)
    : snapshot(snapshot), loaded(loaded), settings(settings), commands(commands), displays(displays),
      deviceStates(deviceStates), tell(tell)
{
    connect(&tell, &RunSignals::MethodLoaded, this, &RunPanel::ShowLoaded);
    connect(&tell, &RunSignals::Reset, this, &RunPanel::ShowReset);
    connect(&tell, &RunSignals::Started, this, &RunPanel::ShowStarted);
    connect(&tell, &RunSignals::Held, this, [this] { ShowHeld(true); });
    connect(&tell, &RunSignals::Continued, this, [this] { ShowHeld(false); });
    connect(&tell, &RunSignals::Stopped, this, &RunPanel::ShowStopped);
}

void RunPanel::ShowLoaded()
{
    const QString caption = PositionCaption(snapshot.Method.Header.ProgrammingMode);
    displays.SetCaption(Display::ElapsedTime, caption, "Value " + caption);
    UpdateMainCaption();
}

void RunPanel::ShowReset()
{
    deviceStates.ShowDevice(DeviceKey::GradientHold, StateOff);
    // Nothing counts an autosampler's vials.
    displays.SetText(Display::VialNo, "0");
    UpdateMainCaption();
}

void RunPanel::ShowStarted()
{
    if (!settings.ParameterChange)
        EnableRange(commands, Command::SolventAMajorPump, Command::FlowrateMajorPump, false);
    commands.SetEnabled(Command::HoldTimeControl, true);
    commands.SetEnabled(Command::Setup, false);
    ShowHeld(false);

    const QString total = loaded.RestartCount > 0 ? " of " + QString::number(loaded.RestartCount + 1) : QString();
    displays.SetText(Display::RunNo, QString::number(loaded.RestartsDone + 1) + total);
    deviceStates.ShowInformation({});
}

void RunPanel::ShowHeld(bool held)
{
    commands.SetPressed(held ? Command::HoldTimeControl : Command::StartTimeControl, true);
    commands.SetEnabled(Command::JumpTTLine, !held);
    if (held || !settings.ParameterChange)
        commands.SetEnabled(Command::FlowrateMajorPump, held);
}

void RunPanel::ShowStopped()
{
    EnableRange(commands, Command::SolventAMajorPump, Command::FlowrateMinorPump, true);
    commands.SetEnabled(Command::Setup, true);
    commands.SetEnabled(Command::JumpTTLine, false);
    commands.SetPressed(Command::StartTimeControl, false);
    commands.SetPressed(Command::HoldTimeControl, false);
}

void RunPanel::UpdateMainCaption()
{
    const QString number = loaded.RestartCount != 0 ? " , Run " + QString::number(loaded.RestartsDone + 1) : QString();
    emit tell.CaptionChanged(ExeName() + " Time Control   ( " + snapshot.RunFileTitle + number + " )");
}

} // namespace dv::run
