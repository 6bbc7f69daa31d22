#pragma once

#include "manualcontrol/ManualControl.h"
#include "manualcontrol/ui/SetPointWindows.h"
#include "manualcontrol/ui/ValueDialogs.h"
#include "manualcontrol/ui/frmComposition.h"
#include "manualcontrol/ui/frmDebug.h"
#include "manualcontrol/ui/frmDispenser.h"
#include "manualcontrol/ui/frmEventBox.h"
#include "manualcontrol/ui/frmSolventSupply.h"

namespace dv::manualcontrol {

/// Builds the floor's windows, all hidden.
///
/// It handles the commands that open the composition, flow, wavelength, temperature and voltage dialogs. Others open
/// them with `Open`, which checks no right. The last four windows are shown and hidden from outside.
struct ManualWindows {
    ManualWindows(const devices::Devices::Ground& ground, devices::Devices& devices, ManualControl& manual);

    frmFlowrate flowrate;
    frmComposition composition;
    frmWavelength wavelength;
    frmLimiterValue limiterValue;
    frmTemperature temperature;
    frmVoltage voltage;

    frmDispenser dispenser;
    frmSolventSupply solventSupply;
    frmEventBox eventBox;
    frmDebug serialMonitor;
};

} // namespace dv::manualcontrol
