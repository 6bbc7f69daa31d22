#pragma once

#include "common/ui/KeyedToolbar.h"
#include "integration/Reintegration.h"

class QLabel;

namespace dv {
class NumberEdit;
}

namespace dv::integration {

/// Floats over the workspace: the selected reintegration window with its parameters, and the tools for automatic and
/// for manual integration. Closing it ends the tool that is on.
class frmIntegrationTools : public QWidget {
public:
    frmIntegrationTools(Reintegration& reintegration, QWidget* workspace);
    ~frmIntegrationTools() override;

    /// It opens at the right of the workspace, unless it has been open before.
    void Open();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void MakeAutomaticTools();
    void MakeManualTools();
    QLayout* MakeParameters();
    void AddAutomaticTool(const KeyedToolbar::Button& button, std::function<void()> clicked);
    QAction* AddMouseTool(KeyedToolbar& toolbar, const KeyedToolbar::Button& button, IntegrationTool tool);
    void StoreParameters();
    void ShowParameters();
    void UpdateMe();

    Reintegration& reintegration;
    KeyedToolbar* automatic;
    KeyedToolbar* manual;
    QLabel* lblPeakWindow;
    NumberEdit* txtMaxBaseline;
    NumberEdit* txtFilterFactor;
    NumberEdit* txtSlopeSensitivity;
    QAction* clearIntegration = nullptr;
    QAction* manualBaseline = nullptr;
    QAction* manualDrop = nullptr;
    bool placed = false;
};

} // namespace dv::integration
