#pragma once

#include "setup/ui/SetupPage.h"
#include "setup/ui/ValveBlock.h"

namespace dv::setup {

/// The interfaces, dispensers and control inputs, and beside them the valves and their boards.
class CommunicationPage : public SetupPage {
    Q_OBJECT
public:
    CommunicationPage(Configuration& config, Operator& user);

    void Fill() override;
    void CopyBack() override;
    void FinishTyping() override;

signals:
    /// Their number, or the number of positions of one.
    void ValvesChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    /// What an interface and a dispenser have in common.
    struct LineRow {
        QCheckBox* Enabled = nullptr;
        ChoiceBox *Address = nullptr, *Port = nullptr;
        NumberEdit* StopBits = nullptr;

        void AddTo(QGridLayout& grid, int row) const;
        void Fill(auto& device) const;
        void CopyBack(auto& device) const;
    };
    struct DispenserRow : LineRow {
        NumberEdit* Volume = nullptr;
        ChoiceBox* Type = nullptr;
    };

    QWidget* MakeInterfaces();
    QWidget* MakeDispensers();
    QWidget* MakeControlInputs();
    void ShowControlInput();

    Configuration& config;
    Numbered<LineRow, InterfaceCount> interfaces;
    Numbered<DispenserRow, MaxDispensers> dispensers;
    ChoiceBox* controlFunction = nullptr;
    QSpinBox* controlInput = nullptr;
    ValveBlock* valves;
};

} // namespace dv::setup
