#pragma once

#include "common/Operator.h"
#include "setup/ui/BoardPanel.h"

namespace dv::setup {

/// The valves, one a tab, above the boards that they are linked to. Every edit is in the records at once.
class ValveBlock : public QWidget {
    Q_OBJECT
public:
    ValveBlock(Configuration& config, Operator& user);

    void Fill();
    void EndLinkEditing() { editLink->setChecked(false); }

signals:
    void ValvesChanged();

protected:
    void hideEvent(QHideEvent*) override { EndLinkEditing(); }

private:
    QWidget* MakeValveContainer();
    QWidget* MakeLinkRow();
    /// 0 while there is no valve.
    int ShownValve() const { return tabs->currentIndex() + 1; }
    ValveConfig& Shown() { return config.ValveTable[ShownValve()]; }
    void ShowTabs(int selectedValve);
    void ShowValve();
    void ChangeType(ValveDriveType newType);
    void ClickOutput(int board, int output);
    void ShowLinks();

    Configuration& config;
    Operator& user;
    BoardPanel* boards;
    QSpinBox* count;
    QTabBar* tabs;
    QWidget* container = nullptr;
    QFormLayout* form = nullptr;
    ChoiceBox *type = nullptr, *port = nullptr;
    QSpinBox *address = nullptr, *positions = nullptr;
    QWidget* linkRow = nullptr;
    QLabel *linkedBoard = nullptr, *linkedPort = nullptr;
    QPushButton* editLink = nullptr;
};

} // namespace dv::setup
