#pragma once

#include "setup/ui/Controls.h"

namespace dv::setup {

/// One valve board at a time, chosen as on the hardware: by its three jumpers and its port chip.
class BoardPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit BoardPanel(Configuration& config);

    /// Goes back to board 1.
    void Fill();
    void ShowBoard();
    /// While a valve waits for its output, the outputs invite the click.
    void SetLinking(bool linking);

signals:
    void OutputClicked(int board, int output);
    void LinksChanged();

private:
    QLayout* MakeOutputs();
    int SelectedBoard() const;
    void ChooseBoard();

    Configuration& config;
    std::array<QAbstractButton*, 3> jumpers{};
    ChoiceBox* chip;
    QLabel *boardNo, *boardAddress;
    QSpinBox* outputsInUse;
    ChoiceBox* inputBit;
    Numbered<QAbstractButton*, BoardDefinition::MaxOutputs> outputs{};
    Numbered<QLabel*, BoardDefinition::MaxOutputs> linkedValves{};
};

} // namespace dv::setup
