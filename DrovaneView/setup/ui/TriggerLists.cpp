#include "setup/ui/TriggerLists.h"

#include "setup/SetupLists.h"

namespace dv::setup {
namespace {

ChoiceBox* MakeStateList(const QString& name)
{
    return new ChoiceBox(name, {"Off", "On"});
}

} // namespace

TriggerLists::TriggerLists(const Configuration& config, const QString& name, const Fields& fields, NewValve newValve)
    : config(config), fields(fields), newValve(newValve), valve(new ChoiceBox("cbo" + name + "Valve")),
      position(new ChoiceBox("cbo" + name + "ValvePos")), output(new ChoiceBox("cbo" + name + "EvOut")),
      outputState(MakeStateList("cbo" + name + "EvOutState")), input(new ChoiceBox("cbo" + name + "EvIn")),
      inputState(MakeStateList("cbo" + name + "EvInState")), auxState(MakeStateList("cbo" + name + "AuxState"))
{
    valve->OnChosen([this](int) { OfferPosition(); });
}

QGridLayout* TriggerLists::LayOut(const QList<QAbstractButton*>& rowButtons)
{
    QGridLayout* grid = MakeDeviceGrid(rowButtons);
    int row = 0;
    for (const auto& [device, state] : {std::pair{valve, position}, {output, outputState}, {input, inputState}}) {
        grid->addWidget(device, row, 1);
        grid->addWidget(state, row++, 2);
    }
    grid->addWidget(auxState, row, 2);
    return grid;
}

void TriggerLists::Fill()
{
    Refresh();
    valve->Select(fields.Valve);
    RefreshPositions();
    position->Select(fields.ValvePosition);
    output->Select(fields.Output);
    input->Select(fields.Input);
    outputState->Select(fields.OutputState);
    inputState->Select(fields.InputState);
    auxState->Select(fields.AuxState);
}

void TriggerLists::CopyBack()
{
    fields.Valve = valve->Value();
    fields.ValvePosition = position->Value();
    fields.Output = output->Value();
    fields.Input = input->Value();
    fields.OutputState = outputState->Value() != 0;
    fields.InputState = inputState->Value() != 0;
    fields.AuxState = auxState->Value() != 0;
}

void TriggerLists::Refresh()
{
    const int chosenValve = valve->Value();
    valve->SetValveEntries(config);
    valve->Value() == chosenValve ? RefreshPositions() : OfferPosition();
    output->SetEntries(OutputEntries(config));
    input->SetEntries(InputEntries(config));
}

void TriggerLists::RefreshPositions()
{
    position->SetEntries(PositionEntries(config, valve->Value() + 1));
    position->setEnabled(config.ValveCount > 0);
}

void TriggerLists::OfferPosition()
{
    RefreshPositions();
    if (newValve == NewValve::FirstPosition)
        position->Select(0);
    else
        position->Select(fields.ValvePosition < position->count() ? fields.ValvePosition : -1);
}

QGridLayout* MakeDeviceGrid(const QList<QAbstractButton*>& rowButtons)
{
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 320);
    grid->setColumnStretch(1, 1);
    grid->addItem(new QSpacerItem(180, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 2);
    for (int row = 0; row < rowButtons.size(); ++row) {
        grid->addWidget(rowButtons[row], row, 0);
        grid->setRowMinimumHeight(row, 26);
    }
    return grid;
}

} // namespace dv::setup
