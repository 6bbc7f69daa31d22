#include "manualcontrol/ui/ManualWindows.h"

namespace dv::manualcontrol {

using devices::Pump;

ManualWindows::ManualWindows(const devices::Devices::Ground& ground, devices::Devices& devices, ManualControl& manual)
    : flowrate(manual.manualPumps, ground.user), composition(manual.manualPumps, ground.user),
      wavelength(manual.manualDevices, ground.user), limiterValue(manual.manualDevices, ground.user),
      temperature(manual.manualDevices, ground.config, ground.settings),
      voltage(manual.manualDevices, ground.config, ground.settings),
      dispenser(manual.dispensers, manual.manualDevices, ground.config, ground.user),
      solventSupply(manual.stock, manual.solvents), eventBox(manual.manualDevices, devices.switches, ground.config),
      serialMonitor(manual.serialMonitor, devices.ports)
{
    const auto guarded = [&](Command command, auto open) {
        ground.commands.SetHandler(command, [&manual, open] {
            if (manual.manualDevices.MayControl())
                open();
        });
    };
    guarded(Command::CompositionMajorPump, [this] { composition.Open(Pump::Major); });
    guarded(Command::CompositionMinorPump, [this] { composition.Open(Pump::Minor); });
    guarded(Command::FlowrateMajorPump, [this] { flowrate.Open(Pump::Major); });
    guarded(Command::FlowrateMinorPump, [this] { flowrate.Open(Pump::Minor); });
    guarded(Command::Wavelength1, [this] { wavelength.Open(1); });
    guarded(Command::LimiterValue, [this] { limiterValue.Open(); });
    ground.commands.SetHandler(Command::Temperature, [this] { temperature.Open(); });
    ground.commands.SetHandler(Command::Voltage, [this] { voltage.Open(); });
}

} // namespace dv::manualcontrol
