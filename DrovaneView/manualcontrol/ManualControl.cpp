#include "manualcontrol/ManualControl.h"

namespace dv::manualcontrol {

using devices::Pump;

ManualControl::ManualControl(const devices::Devices::Ground& ground, devices::Devices& devices,
                             ConfigurationStore& store, const ProgramFolder& folder)
    : runRequests(ground.runState, devices.pumps),
      dispensers(devices.ports, runRequests, ground.config, ground.settings, folder, ground.clock, ground.deviceStates,
                 ground.protocol, ground.user, ground.errors),
      solvents(devices.pumps, devices.limiter, runRequests, ground.config, ground.clock, ground.displays, ground.user),
      stock(ground.config, store, ground.protocol),
      manualPumps(devices.pumps, ground.config, ground.settings, ground.runState, ground.protocol, ground.user),
      manualDevices(devices.detector, devices.limiter, devices.setPoints, devices.outputs, devices.switches,
                    ground.board, ground.settings, ground.administration, ground.protocol, ground.user),
      serialMonitor(devices.ports, ground.config)
{
    for (const Pump pump : devices::BothPumps) {
        const Command solventA = pump == Pump::Major ? Command::SolventAMajorPump : Command::SolventAMinorPump;
        for (int solvent = 1; solvent <= SolventCount; ++solvent) {
            const auto command = static_cast<Command>(static_cast<int>(solventA) + solvent - 1);
            ground.commands.SetHandler(command, [this, pump, solvent] {
                if (manualDevices.MayControl())
                    manualPumps.SetPureSolvent(pump, solvent);
            });
        }
    }
    ground.commands.SetHandler(Command::Autozero, [this] {
        if (manualDevices.MayControl())
            manualDevices.Autozero();
    });

    dispensers.LoadDispenserStartPositions();
    QObject::connect(&store, &ConfigurationStore::Saved, &dispensers, &Dispensers::LoadDispenserStartPositions);
}

void ManualControl::Tick()
{
    dispensers.PollDispensers();
    serialMonitor.Tick();
}

} // namespace dv::manualcontrol
