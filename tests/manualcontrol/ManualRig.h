#pragma once

#include "manualcontrol/ManualControl.h"
#include "support/DeviceRig.h"
#include "support/FakeSyringePump.h"

#include <gmock/gmock.h>

namespace dv::test {

using namespace manualcontrol;
using namespace std::chrono_literals;
using devices::Pump;
using testing::ElementsAre;
using testing::IsEmpty;

/// The floor on fake instruments. What it asks of run control is listed in `requests`.
struct ManualRig : DeviceRig, testing::Test {
    static constexpr PortNumber DispenserPort = 3;
    static constexpr int SixPortType = 13;

    ManualRig()
    {
        Every(ManualControl::TickInterval, [this] { manual.Tick(); });
        Every(ManualControl::SolventInterval, [this] { manual.solvents.SolventTimer(); });
        QObject::connect(&manual.runRequests, &RunRequests::HoldRequested, [this] {
            requests += "Hold";
            runState.HoldActive = true;
            devices.pumps.HoldPrograms(true);
        });
        QObject::connect(&manual.runRequests, &RunRequests::StopRequested, [this](const QString& reason) {
            requests += reason;
            devices.pumps.Stop();
        });
        QObject::connect(&manual.runRequests, &RunRequests::AlarmRaised, [this] { requests += "Alarm"; });
    }

    /// With a syringe of 1000 µl, at the address of its number. All share one port.
    FakeSyringePump& AddDispenser(int number, int syringeType = SixPortType)
    {
        config.DispenserTable[number] = {true, number, 1, DispenserPort, syringeType, 1000};
        FakeSyringePump& pump = syringePumps.emplace_back(clock, number);
        hardware.Plug(DispenserPort, pump);
        devices.ports.OpenSerialPorts();
        return pump;
    }

    void AdvanceUntil(const std::function<bool()>& done)
    {
        for (const Milliseconds limit = clock.Monotonic() + 30min; !done(); Advance(ManualControl::TickInterval))
            ASSERT_LT(clock.Monotonic(), limit) << "it does not happen";
    }

    void Finish(int dispenser = 1)
    {
        AdvanceUntil([&] { return dispensers.IsIdle(dispenser); });
    }

    QStringList requests;
    std::deque<FakeSyringePump> syringePumps;
    ConfigurationStore store{config, settings, folder, board, user, errors};
    const dv::devices::Devices::Ground ground{hardware, board,    config,       settings, runState, clock,         user,
                                              errors,   commands, deviceStates, displays, protocol, administration};
    ManualControl manual{ground, devices, store, folder};
    Dispensers& dispensers = manual.dispensers;
};

} // namespace dv::test
