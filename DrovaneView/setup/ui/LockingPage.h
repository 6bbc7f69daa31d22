#pragma once

#include "common/TextTable.h"
#include "setup/LockingEditor.h"
#include "setup/ui/Controls.h"
#include "setup/ui/SetupPage.h"

namespace dv::setup {

/// The rules that forbid one valve a position while another stands in one of its own.
class LockingPage : public SetupPage {
public:
    LockingPage(Configuration& config, Operator& user);

    void Fill() override { RefreshLists(); }
    void RefreshLists() override;

private:
    /// One half of the edit line.
    struct Pair {
        ChoiceBox *Valve, *Position;
    };

    QWidget* MakeEditLine();
    QString CellText(int row, int column) const;
    void ShowRules();
    void LoadRule(int row);
    void ShowPair(const Pair& pair, int valve, int position);
    ValveLockingRule EditedRule() const;

    const Configuration& config;
    LockingEditor editor;
    TextTable* rules;
    QTableView* grid;
    Pair condition, forbidden;
};

} // namespace dv::setup
