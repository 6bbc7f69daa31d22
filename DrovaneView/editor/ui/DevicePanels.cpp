#include "editor/ui/DevicePanels.h"

namespace dv::editor {
namespace {

using method::DispenserOperation;
using method::OutputState;
using method::SignalKind;
using method::ValveLine;

constexpr int DispenserPorts = 9;
constexpr int LongName = 26;

/// Calls `update` with the chosen row, now and after every change.
void Follow(QComboBox* list, const std::function<void(int)>& update)
{
    QObject::connect(list, &QComboBox::currentIndexChanged, list, update);
    update(list->currentIndex());
}

void Follow(QButtonGroup* group, const std::function<void(int)>& update)
{
    QObject::connect(group, &QButtonGroup::idToggled, group, [group, update] { update(group->checkedId()); });
    update(group->checkedId());
}

QAbstractButton& StateButton(const QButtonGroup& states, OutputState state)
{
    return *states.button(static_cast<int>(state));
}

void NameWaitStates(const QButtonGroup& states, SignalKind input)
{
    const bool zone = input == SignalKind::HeatZone;
    const bool virtualSwitch = input == SignalKind::VirtualSwitch;
    StateButton(states, OutputState::Off).setText(zone ? "not Ready" : virtualSwitch ? "OFF" : "Off");
    StateButton(states, OutputState::On).setText(zone ? "Ready" : virtualSwitch ? "ON" : "On");
    QAbstractButton& pulse = StateButton(states, OutputState::Pulse);
    pulse.setVisible(!zone);
    if (zone && pulse.isChecked())
        StateButton(states, OutputState::On).setChecked(true);
}

/// The position list and the speed box of a dispenser's source (0) or destination (1).
QList<QWidget*> AddDispenserSide(ParameterPanel& panel, int side, const QString& heading, int& port, QString& speed)
{
    QStringList ports;
    for (int number = 1; number <= DispenserPorts; ++number)
        ports << " " + QString::number(number);
    return {panel.AddNumbered(MakeList(Indexed("cboDispenserVPos", side), ports, 1), heading, port, DraftField::None),
            panel.AddNumber(Indexed("txtDispenserSpeed", side), "µl/min", speed,
                            side == 0 ? DraftField::SourceSpeed : DraftField::DestinationSpeed)};
}

} // namespace

void BuildAnalogOutput(ParameterPanel& panel, const EditorLists& lists)
{
    panel.AddNumbered(MakeList("cboDAC_Channel", lists.AnalogOutputs(), LongName), "Analog Output", panel.Draft.Device,
                      DraftField::Device);
    panel.AddNumber("EdAnalogOutput", "Value [mV]", panel.Draft.Value, DraftField::Value);
}

void BuildDigitalOutput(ParameterPanel& panel, const EditorLists& lists)
{
    panel.AddNumbered(MakeList("EdEvOutputCombo", lists.DigitalOutputs(), LongName), "Digital Output",
                      panel.Draft.Device, DraftField::Device);
    panel.AddOptions(MakeOptions("EvOutputState", {"Off", "On", "Pulse"}, panel), "State", panel.Draft.State);
}

void BuildWaitForInput(ParameterPanel& panel, const EditorLists& lists)
{
    QComboBox* inputs = panel.AddSources(MakeList("WaitForInputCombo", lists.WaitInputs(), LongName), "Input Signal",
                                         method::WaitSignals);
    QButtonGroup* states =
        panel.AddOptions(MakeOptions("WaitInputState", {"Off", "On", "Pulse"}, panel), "State", panel.Draft.State);
    Follow(inputs, [&panel, states](int row) {
        const SignalKind input = method::WaitSignals.At(row).Kind;
        NameWaitStates(*states, input);
        panel.SetShown(panel.ControlOf(DraftField::State),
                       input != SignalKind::DispenserReady && input != SignalKind::PeakCutFinished);
    });
}

void BuildDispenser(ParameterPanel& panel, const EditorLists& lists)
{
    LineDraft::DispenserFields& fields = panel.Draft.Dispenser;
    panel.AddNumbered(MakeList("cboDispenserNo", lists.Dispensers(), 9), "Dispenser No.", panel.Draft.Device,
                      DraftField::Device);
    QComboBox* operations = panel.AddList(
        MakeList("cboDispenserOperation", {" Aspirate", " Dispense", " Dose", " Initialize"}, 6), "Operation",
        DraftField::None, [&fields] { return static_cast<int>(fields.Operation); },
        [&fields](int row) { fields.Operation = static_cast<DispenserOperation>(row); });
    QWidget* volume = panel.AddNumber("txtDispenserVolume", "Vol. [µl]", fields.Volume, DraftField::DispenserVolume);
    QList<QWidget*> source = AddDispenserSide(panel, 0, "Source", fields.SourcePort, fields.SourceSpeed);
    const QList<QWidget*> destination =
        AddDispenserSide(panel, 1, "Dest.", fields.DestinationPort, fields.DestinationSpeed);
    source << panel.AddNumber("txtDispenserDelay", "Delay", fields.Delay, DraftField::None);

    Follow(operations, [&panel, volume, source, destination](int row) {
        const auto operation = static_cast<DispenserOperation>(row);
        const bool doses = operation == DispenserOperation::Dose;
        panel.SetInUse(volume, operation != DispenserOperation::Initialize);
        for (QWidget* control : source)
            panel.SetInUse(control, doses || operation == DispenserOperation::Aspirate);
        for (QWidget* control : destination)
            panel.SetInUse(control, doses || operation == DispenserOperation::Dispense);
    });
}

void BuildTemperature(ParameterPanel& panel, const EditorLists& lists)
{
    panel.AddNumbered(MakeList("EdTempZone", lists.TemperatureZones(), LongName), "Zone", panel.Draft.Device,
                      DraftField::Device);
    panel.AddNumber("EdTemperature", "Temperature [°C]", panel.Draft.Value, DraftField::Value);
}

void BuildVirtualSwitch(ParameterPanel& panel, const EditorLists& lists)
{
    panel.AddNumbered(MakeList("cboSwitchNo", lists.VirtualSwitches(), LongName), "Virtual Switch", panel.Draft.Device,
                      DraftField::Device);
    panel.AddOptions(MakeOptions("optSwitchState", {"Off", "On"}, panel), "State", panel.Draft.State);
}

void BuildValve(ParameterPanel& panel, const EditorLists& lists)
{
    LineDraft& draft = panel.Draft;
    QComboBox* valves = MakeList("EdValveNoCombo", {}, LongName);
    QComboBox* positions = MakeList("EdValvePosCombo", {});
    for (const QString& valve : lists.Valves())
        valves->addItem(valve, valves->count() + 1);
    const bool anyValve = valves->count() > 0;
    valves->addItem(anyValve ? " All Valves" : " No Valves configured", ValveLine::AllValves);

    panel.AddList(
        valves, "Valve", DraftField::Device, [valves, &draft] { return valves->findData(draft.Device); },
        [valves, &draft](int row) { draft.Device = valves->itemData(row).toInt(); });
    panel.AddList(
        positions, "Position", DraftField::None,
        [positions, &draft] {
            return draft.Device == ValveLine::AllValves ? 0 : positions->findData(draft.ValvePosition);
        },
        [positions, &draft](int row) { draft.ValvePosition = positions->itemData(row).toInt(); });
    panel.SetInUse(valves, anyValve);
    panel.SetInUse(positions, anyValve);

    Follow(valves, [valves, positions, anyValve, &lists](int row) {
        positions->clear();
        if (row < 0 || !anyValve)
            return;
        const int valve = valves->itemData(row).toInt();
        if (valve == ValveLine::AllValves)
            return positions->addItem(" Reset", ValveLine::NextPosition);
        positions->addItem(" Synchronize", ValveLine::Synchronize);
        for (const QString& position : lists.ValvePositions(valve))
            positions->addItem(position, positions->count());
        positions->addItem(" Next Position", ValveLine::NextPosition);
        positions->setCurrentIndex(1);
    });
}

void BuildRestart(ParameterPanel& panel)
{
    enum { Loop, Counted };
    LineDraft& draft = panel.Draft;
    QButtonGroup* kinds = MakeOptions("RestartOption", {"Loop", "Restarts"}, panel);
    ChooseOption(*kinds, Loop);
    panel.Add("Parameter", Holding(InRow(*kinds)), DraftField::None,
              {[kinds, &draft] { ChooseOption(*kinds, draft.Loop ? Loop : Counted); },
               [kinds, &draft] { draft.Loop = kinds->checkedId() == Loop; }});
    QLineEdit* repeats = panel.AddNumber("EdRepeats", "Number", draft.Value, DraftField::Value);
    Follow(kinds, [&panel, repeats](int kind) { panel.SetInUse(repeats, kind == Counted); });
}

void BuildCollector(ParameterPanel& panel)
{
    QButtonGroup* operations = panel.AddOptions(MakeOptions("EdCollectorFunction", {"Home", "Step", "Position"}, panel),
                                                "Operation", panel.Draft.Collector);
    QLineEdit* position = panel.AddNumber("EdCollectorPos", "Position", panel.Draft.Value, DraftField::Value);
    Follow(operations, [&panel, position](int operation) {
        panel.SetInUse(position, operation == static_cast<int>(method::CollectorOperation::Position));
    });
}

} // namespace dv::editor
