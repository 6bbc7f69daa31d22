#include "setup/ui/BoardPanel.h"

#include "setup/SetupLists.h"
#include "setup/ValveWiring.h"

#include <QToolButton>

namespace dv::setup {
namespace {

constexpr int InputBits = 8;

QAbstractButton* MakePin(const QString& name, const QString& caption)
{
    auto* pin = Named<QToolButton>(name);
    pin->setText(caption);
    pin->setCheckable(true);
    pin->setProperty("pin", true);
    pin->setMinimumSize(36, 26);
    return pin;
}

} // namespace

BoardPanel::BoardPanel(Configuration& config)
    : QGroupBox("Valve Boards"), config(config), chip(new ChoiceBox("cboPortChip", {"PCF8574 P", "PCF8674 AP"})),
      boardNo(MakeHeading({})), boardAddress(Named<QLabel>("lblBoardAddress")),
      inputBit(new ChoiceBox("cboInput", QStringList{"None"} + NumberedEntries("Bit ", InputBits)))
{
    setObjectName("VBoardPanel");
    boardNo->setObjectName("lblBoardNo");
    for (int index = 0; index < std::ssize(jumpers); ++index) {
        jumpers[index] = MakePin(Indexed("cmdBoardAddress", index), "A" + QString::number(index));
        jumpers[index]->setToolTip("Address Jumper");
        connect(jumpers[index], &QAbstractButton::clicked, this, &BoardPanel::ChooseBoard);
    }
    chip->OnChosen([this](int) { ChooseBoard(); });
    outputsInUse = MakeUpDown("UpDownOutputs", 0, BoardDefinition::MaxOutputs, [this](int count) {
        SetOutputsInUse(this->config, SelectedBoard(), count);
        emit LinksChanged();
    });
    inputBit->OnChosen([this](int bit) { this->config.BoardTable[SelectedBoard()].InputBit = bit; });

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Jumpers"), 0, 0);
    grid->addLayout(MakeRow({jumpers[0], jumpers[1], jumpers[2]}), 0, 1);
    grid->addWidget(new QLabel("Portchip"), 0, 2);
    grid->addWidget(chip, 0, 3);
    grid->addWidget(new QLabel("Outputs"), 1, 0);
    grid->addLayout(MakeRow({outputsInUse}), 1, 1);
    grid->addWidget(new QLabel("Input on"), 1, 2);
    grid->addWidget(inputBit, 1, 3);
    grid->addWidget(boardNo, 2, 0);
    grid->addLayout(MakeRow({new QLabel("I²C address"), boardAddress}), 2, 1, 1, 3);
    grid->addLayout(MakeOutputs(), 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 64);
}

QLayout* BoardPanel::MakeOutputs()
{
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    for (int output = 1; output <= BoardDefinition::MaxOutputs; ++output) {
        outputs[output] = MakePin(Indexed("ChkPort", output), QString::number(output));
        outputs[output]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        linkedValves[output] = Named<QLabel>(Indexed("lblLinkedValve", output));
        linkedValves[output]->setAlignment(Qt::AlignCenter);
        grid->addWidget(outputs[output], 0, output - 1);
        grid->addWidget(linkedValves[output], 1, output - 1);
        connect(outputs[output], &QAbstractButton::clicked, this, [this, output] {
            ShowBoard();
            emit OutputClicked(SelectedBoard(), output);
        });
    }
    return grid;
}

void BoardPanel::Fill()
{
    for (QAbstractButton* jumper : jumpers)
        jumper->setChecked(false);
    chip->Select(0);
    ShowBoard();
}

int BoardPanel::SelectedBoard() const
{
    return 1 + jumpers[0]->isChecked() + 2 * jumpers[1]->isChecked() + 4 * jumpers[2]->isChecked() +
           BoardsPerChip * chip->Value();
}

void BoardPanel::ChooseBoard()
{
    config.BoardTable[SelectedBoard()].I2CAddress = I2CAddressOf(SelectedBoard());
    ShowBoard();
}

void BoardPanel::ShowBoard()
{
    const BoardDefinition& board = config.BoardTable[SelectedBoard()];
    boardNo->setText("Board " + QString::number(SelectedBoard()));
    boardAddress->setNum(board.I2CAddress);
    inputBit->Select(board.InputBit);
    ShowValue(*outputsInUse, board.Outputs);
    for (int output = 1; output <= BoardDefinition::MaxOutputs; ++output) {
        const int valve = board.Valves[output];
        outputs[output]->setChecked(valve != 0);
        outputs[output]->setEnabled(output <= board.Outputs);
        outputs[output]->setToolTip(valve != 0 ? ValveEntry(config, valve) : "Free output");
        linkedValves[output]->setEnabled(output <= board.Outputs);
        linkedValves[output]->setText(valve != 0 ? "( " + QString::number(valve) + " )" : "( - )");
    }
}

void BoardPanel::SetLinking(bool linking)
{
    for (QAbstractButton* output : std::span(outputs).subspan(1))
        output->setCursor(linking ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace dv::setup
