#include "setup/ui/ValveBlock.h"

#include "common/ui/Look.h"
#include "setup/SetupLists.h"
#include "setup/ValveWiring.h"

namespace dv::setup {
namespace {

/// Tells a step of its arrows from a typed number.
class ValveCountBox final : public QSpinBox {
public:
    std::function<void()> SteppedUp;

protected:
    void stepBy(int steps) override
    {
        const int before = value();
        QSpinBox::stepBy(steps);
        if (value() > before && SteppedUp)
            SteppedUp();
    }
};

} // namespace

ValveBlock::ValveBlock(Configuration& config, Operator& user)
    : config(config), user(user), boards(new BoardPanel(config))
{
    auto* countBox = new ValveCountBox;
    count = SetUpDown(*countBox, "UpDownNoOfValve", 0, MostValves, [this](int valves) {
        SetValveCount(this->config, valves);
        ShowTabs(valves);
        boards->ShowBoard();
        emit ValvesChanged();
    });
    countBox->SteppedUp = [this] {
        NumberLastValve(this->config);
        ShowValve();
    };
    tabs = MakeTabs("tabValve", {}, [this] { ShowValve(); });
    container = MakeValveContainer();

    auto* valves = new QVBoxLayout;
    valves->addLayout(MakeRow({new QLabel("Number of Valves"), count}));
    valves->addWidget(tabs);
    valves->addWidget(container);
    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    column->addWidget(MakeCard("Valves", valves));
    column->addWidget(boards);
    SetContent(*this, column);

    connect(boards, &BoardPanel::OutputClicked, this, &ValveBlock::ClickOutput);
    connect(boards, &BoardPanel::LinksChanged, this, &ValveBlock::ShowLinks);
}

QWidget* ValveBlock::MakeValveContainer()
{
    type = new ChoiceBox("cboValveType", {" Solenoid Valve I²C", " Solenoid Valve direct", " Kronlab HSA Valve",
                                          " Besta Valve", " Rheodyne Valve", " Knauer Valve", " Vici Valve"});
    type->OnChosen([this](int index) { ChangeType(static_cast<ValveDriveType>(index)); });
    port = new ChoiceBox("cboValvePort", PortEntries("WS "));
    port->OnChosen([this](int index) { Shown().Port = index + 1; });
    address = MakeUpDown("updValveAddress", 1, HighestValveAddress, [this](int value) { Shown().Address = value; });
    positions = MakeUpDown("updValvePositions", FewestPositions, MostPositions, [this](int value) {
        Shown().Positions = value;
        emit ValvesChanged();
    });
    linkRow = MakeLinkRow();

    form = new QFormLayout;
    form->addRow("Type", type);
    form->addRow("Linked to", linkRow);
    form->addRow("Port", port);
    form->addRow("Address", address);
    form->addRow("Positions", positions);
    auto* box = Named<QWidget>("ValveContainer");
    SetContent(*box, form);
    // As high as a serial drive needs, so that the boards below stay where they are.
    box->setMinimumHeight(4 * (type->sizeHint().height() + 7));
    return box;
}

QWidget* ValveBlock::MakeLinkRow()
{
    linkedBoard = Named<QLabel>("lblLinkedBoard");
    linkedPort = Named<QLabel>("lblLinkedPort");
    editLink = Named<QPushButton>("chkEditBoardLink", Icon("insert-link"), "Link");
    editLink->setCheckable(true);
    editLink->setToolTip("Select a Port on Valve Board");
    connect(editLink, &QPushButton::toggled, this, [this](bool linking) {
        boards->SetLinking(linking);
        linking ? window()->setCursor(Qt::ForbiddenCursor) : window()->unsetCursor();
    });
    QHBoxLayout* row = MakeRow({linkedBoard, linkedPort});
    row->addWidget(editLink);
    auto* box = Named<QWidget>("VLinkContainer");
    SetContent(*box, row);
    return box;
}

void ValveBlock::Fill()
{
    boards->Fill();
    ShowValue(*count, config.ValveCount);
    ShowTabs(1);
}

void ValveBlock::ShowTabs(int selectedValve)
{
    SetTabs(*tabs, NumberedEntries("Valve ", config.ValveCount));
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(selectedValve - 1);
    EndLinkEditing();
    ShowValve();
}

void ValveBlock::ShowValve()
{
    if (ShownValve() > 0)
        RepairValve(Shown());
    const ValveConfig valve = ShownValve() > 0 ? Shown() : ValveConfig();
    const bool onBoard = valve.Type == ValveDriveType::SolenoidI2C;
    const bool serial = !onBoard && valve.Type != ValveDriveType::SolenoidDirect;
    container->setEnabled(ShownValve() > 0);
    type->Select(static_cast<int>(valve.Type));
    port->Select(valve.Port - 1);
    ShowValue(*address, valve.Address);
    ShowValue(*positions, valve.Positions);
    form->setRowVisible(linkRow, onBoard);
    form->setRowVisible(port, serial);
    form->setRowVisible(address, !onBoard);
    form->setRowVisible(positions, serial);
    linkedBoard->setText(valve.Address != 0 ? "Board " + QString::number(valve.Port) : "-");
    linkedPort->setText(valve.Address != 0 ? "Port " + QString::number(valve.Address) : "-");
    if (!onBoard)
        EndLinkEditing();
}

void ValveBlock::ChangeType(ValveDriveType newType)
{
    if (ShownValve() == 0)
        return;
    ValveConfig& valve = Shown();
    valve.Type = newType;
    if (newType != ValveDriveType::SolenoidI2C)
        valve.Address = std::max(valve.Address, 1);
    if (valve.Port > port->count())
        valve.Port = 1;
    ShowValve();
}

void ValveBlock::ClickOutput(int board, int output)
{
    if (editLink->isChecked()) {
        EndLinkEditing();
        SelectPort(config, ShownValve(), board, output);
        ShowLinks();
    } else if (config.BoardTable[board].Valves[output] > 0) {
        const Message question{"Deselect Port " + QString::number(output) + " ?", Severity::Question,
                               ExeName() + " Setup"};
        user.Confirm(question, this, [this, board, output] {
            DeselectPort(config, board, output);
            ShowLinks();
        });
    }
}

void ValveBlock::ShowLinks()
{
    boards->ShowBoard();
    ShowValve();
}

} // namespace dv::setup
