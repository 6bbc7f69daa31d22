#include "setup/ui/CommunicationPage.h"

#include "setup/SetupLists.h"

namespace dv::setup {
namespace {

constexpr float UsualSyringeVolume = 2500;

NumberEdit* MakeStopBits(int index)
{
    auto* box = Named<NumberEdit>(Indexed("tStopbits", index));
    box->setMaxLength(1);
    box->setFixedWidth(40);
    box->setAlignment(Qt::AlignCenter);
    box->setToolTip("Stop bits: 1 or 2");
    QObject::connect(box, &QLineEdit::textEdited, box, [box] {
        box->SetValue(box->Value() < 2 ? 1 : 2);
        box->selectAll();
    });
    return box;
}

QGridLayout* MakeTable(const QStringList& heads)
{
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    for (int column = 0; column < heads.size(); ++column)
        grid->addWidget(new QLabel(heads[column]), 0, column);
    return grid;
}

void EnableWith(QCheckBox* check, std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls) {
        control->setEnabled(false);
        QObject::connect(check, &QCheckBox::toggled, control, &QWidget::setEnabled);
    }
}

} // namespace

void CommunicationPage::LineRow::AddTo(QGridLayout& grid, int row) const
{
    int column = 0;
    for (QWidget* control : std::initializer_list<QWidget*>{Enabled, Address, Port, StopBits})
        grid.addWidget(control, row, column++);
    EnableWith(Enabled, {Address, Port});
}

void CommunicationPage::LineRow::Fill(auto& device) const
{
    device.Address = std::max(device.Address, 1);
    device.Port = std::max(device.Port, 1);
    Enabled->setChecked(device.Enabled);
    Address->Select(device.Address - 1);
    Port->Select(device.Port - 1);
    StopBits->SetValue(device.StopBits == 2 ? 2 : 1);
}

void CommunicationPage::LineRow::CopyBack(auto& device) const
{
    device.Enabled = Enabled->isChecked();
    device.Address = Address->Value() + 1;
    device.Port = Port->Value() + 1;
    device.StopBits = static_cast<int>(StopBits->Value());
}

CommunicationPage::CommunicationPage(Configuration& config, Operator& user)
    : config(config), valves(new ValveBlock(config, user))
{
    auto* columns = new QHBoxLayout;
    columns->setSpacing(10);
    columns->addLayout(MakeColumn({MakeInterfaces(), MakeDispensers()}), 1);
    columns->addLayout(MakeColumn({valves, MakeControlInputs()}), 1);
    SetContent(*this, columns);
    connect(valves, &ValveBlock::ValvesChanged, this, &CommunicationPage::ValvesChanged);
}

QWidget* CommunicationPage::MakeInterfaces()
{
    QGridLayout* grid = MakeTable({"", "Address", "Port", "SBits"});
    int number = 0;
    for (const char* name : {"Major Pump System", "Minor Pump System", "Autosampler", "UV Detector", "Collector",
                             "Solvent Cooler", "Serial Event Box"}) {
        ++number;
        interfaces[number] = {Named<QCheckBox>(Indexed("BraxtelCheckbox", number), name),
                              new ChoiceBox(Indexed("cboBraxtelAddress", number), AddressEntries()),
                              new ChoiceBox(Indexed("cboBraxtelPort", number), PortEntries("Winsock ")),
                              MakeStopBits(number)};
        interfaces[number].AddTo(*grid, number);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return MakeCard("Braxtel Interfaces", grid);
}

QWidget* CommunicationPage::MakeDispensers()
{
    QGridLayout* grid = MakeTable({"No.", "Address", "Port", "SBits", "Syringe [µl]", "Type"});
    for (int number = 1; number <= MaxDispensers; ++number) {
        DispenserRow& row = dispensers[number];
        row = {{Named<QCheckBox>(Indexed("DispenserCheck", number), QString::number(number)),
                new ChoiceBox(Indexed("cboDispenserAddress", number), AddressEntries()),
                new ChoiceBox(Indexed("cboDispenserPort", number), PortEntries("WS ")),
                MakeStopBits(InterfaceCount + number)},
               Named<NumberEdit>(Indexed("txtDispenserSyringe", number)),
               new ChoiceBox(Indexed("cboSyrType", number), SyringeEntries())};
        row.AddTo(*grid, number);
        grid->addWidget(row.Volume, number, 4);
        grid->addWidget(row.Type, number, 5);
        EnableWith(row.Enabled, {row.Volume, row.Type});
    }
    return MakeCard("Syringes", grid);
}

QWidget* CommunicationPage::MakeControlInputs()
{
    controlFunction =
        new ChoiceBox("cboControlInput", {"Stop all", "Time Control Start", "Time Control Hold/Continue"});
    controlFunction->OnChosen([this](int) { ShowControlInput(); });
    controlInput = MakeUpDown("updControlInput", 0, DigitalInputCount,
                              [this](int input) { config.ControlInputs[controlFunction->Value() + 1] = input; });
    controlInput->setSpecialValueText("Off");
    return MakeCard("Digital Control Inputs", MakeRow({controlFunction, new QLabel("Input"), controlInput}));
}

void CommunicationPage::ShowControlInput()
{
    ShowValue(*controlInput, config.ControlInputs[controlFunction->Value() + 1]);
}

void CommunicationPage::Fill()
{
    for (int number = 1; number <= InterfaceCount; ++number)
        interfaces[number].Fill(config.SerialDevices[number]);
    for (int number = 1; number <= MaxDispensers; ++number) {
        DispenserConfig& dispenser = config.DispenserTable[number];
        dispenser.SyringeType = std::max(dispenser.SyringeType, 1);
        if (dispenser.SyringeVolume < 1)
            dispenser.SyringeVolume = UsualSyringeVolume;
        dispensers[number].Fill(dispenser);
        dispensers[number].Volume->SetValue(dispenser.SyringeVolume);
        dispensers[number].Type->Select(dispenser.SyringeType - 1);
    }
    valves->Fill();

    const auto functions = std::span(config.ControlInputs).subspan(1, controlFunction->count());
    const auto bound = std::ranges::find_if(functions, [](int input) { return input != 0; });
    controlFunction->Select(bound == functions.end() ? 0 : static_cast<int>(bound - functions.begin()));
    ShowControlInput();
}

void CommunicationPage::CopyBack()
{
    for (int number = 1; number <= InterfaceCount; ++number)
        interfaces[number].CopyBack(config.SerialDevices[number]);
    for (int number = 1; number <= MaxDispensers; ++number) {
        DispenserConfig& dispenser = config.DispenserTable[number];
        dispensers[number].CopyBack(dispenser);
        TakeEdited(*dispensers[number].Volume, dispenser.SyringeVolume);
        dispenser.SyringeType = dispensers[number].Type->Value() + 1;
    }
}

void CommunicationPage::FinishTyping()
{
    for (QSpinBox* upDown : findChildren<QSpinBox*>()) {
        if (upDown->cleanText() != QString::number(upDown->value()) && upDown->text() != upDown->specialValueText())
            upDown->interpretText();
    }
}

void CommunicationPage::mousePressEvent(QMouseEvent*)
{
    valves->EndLinkEditing();
}

} // namespace dv::setup
