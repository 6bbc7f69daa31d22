#pragma once

#include "integration/ui/StoredChartWindow.h"

class QFrame;
class QLineEdit;
class QMenu;

namespace dv::integration {

class Reintegration;

/// One channel of a stored run with its reintegration windows, on which the integration tools work.
class frmIntegration : public StoredChartWindow {
public:
    frmIntegration(Reintegration& reintegration, Configuration& config, Operator& user, ErrorLog& errors);

private:
    void MakeNamePanel();
    void MakeWindowMenu();
    void RefreshIntegration();
    void AskForName();

    Reintegration& reintegration;
    QFrame* namePanel;
    QLineEdit* txtPWinName;
    QMenu* windowMenu;
};

} // namespace dv::integration
