#pragma once

#include "devices/Devices.h"
#include "manualcontrol/Dispensers.h"
#include "manualcontrol/ManualDevices.h"
#include "manualcontrol/ManualPumps.h"
#include "manualcontrol/SerialMonitor.h"
#include "manualcontrol/SolventMonitor.h"
#include "manualcontrol/SolventStock.h"

namespace dv::manualcontrol {

/// Builds the floor's logic. Hand a class the members that it uses, not the whole.
struct ManualControl {
    static constexpr Milliseconds TickInterval{100};
    /// Of `solvents.SolventTimer()`.
    static constexpr Milliseconds SolventInterval{1000};

    /// On the same ground as the devices. It handles the eight commands for 100 % of a solvent and "Autozero", and
    /// reads the dispensers' start positions, now and whenever the setup file is saved. It sends nothing.
    ManualControl(const devices::Devices::Ground& ground, devices::Devices& devices, ConfigurationStore& store,
                  const ProgramFolder& folder);

    /// Every TickInterval: the dispensers and the serial monitor.
    void Tick();

    RunRequests runRequests;
    Dispensers dispensers;
    SolventMonitor solvents;
    SolventStock stock;
    ManualPumps manualPumps;
    ManualDevices manualDevices;
    SerialMonitor serialMonitor;
};

} // namespace dv::manualcontrol
