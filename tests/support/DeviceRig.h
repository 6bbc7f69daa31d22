#pragma once

#include "devices/Devices.h"
#include "support/FakeBoard.h"
#include "support/FakeHardware.h"
#include "support/SecurityRig.h"

namespace dv::test {

/// The devices floor on fake instruments and the test clock. It begins with the major pump as a Braxtel interface on
/// COM1, which is open, and with the factory's three valves on the board, not yet switched.
///
///     devices.pumps.SetFlow(Pump::Major, 2);
///     Settle();
///     EXPECT_EQ(majorPump.TakeOrders(), QStringList{"VALUE=2.00"});
struct DeviceRig : SecurityRig {
    DeviceRig()
    {
        settings.MajorControl = PumpControlMode::SerialBraxtel;
        for (PortNumber port = 1; port <= devices::LastSerialPort; ++port)
            settings.SerialPorts[port] = "COM" + QString::number(port);
        hardware.Plug(1, majorPump);
        devices.TakeBoardVersion(board.Version);
        devices.ports.OpenSerialPorts();
    }

    /// Lets time pass for the clock, the board, the adapters and the floor's timers. What is left of a tick is kept.
    void Advance(Milliseconds span)
    {
        for (owed += span; owed >= devices::TickInterval; owed -= devices::TickInterval) {
            clock.Advance(devices::TickInterval);
            ticked += devices::TickInterval;
            board.Advance(devices::TickInterval);
            hardware.MajorAdapter.Advance(devices::TickInterval);
            hardware.MinorAdapter.Advance(devices::TickInterval);
            devices.Tick();
            if (PollsStatus && ticked % std::chrono::seconds(1) == Milliseconds::zero())
                devices.answers.AskStatus();
            for (const auto& [interval, tick] : timers) {
                if (ticked % interval == Milliseconds::zero())
                    tick();
            }
        }
    }

    /// A higher floor's timer, served by Advance. The interval is a multiple of 50 ms.
    void Every(Milliseconds interval, std::function<void()> tick) { timers.emplace_back(interval, std::move(tick)); }

    /// Advances until every queued command has ended.
    void Settle()
    {
        for (const Milliseconds limit = ticked + std::chrono::minutes(10); !devices.ring.IsEmpty();) {
            ASSERT_LT(ticked, limit) << "the commands do not end";
            Advance(devices::TickInterval);
        }
    }

    /// Enables an interface other than the pumps', on the serial port of its own number.
    FakeBraxtel& AddInterface(devices::BraxtelDeviceNo device)
    {
        const int number = NumberOf(device);
        config.SerialDevices[number] = {.Enabled = true, .Port = number};
        return Connect(number, interfaces.emplace_back());
    }

    /// Has the pump system driven through the real adapter, as an S1025 on the serial port of its own number.
    FakePump& UseAdapter(devices::Pump pump)
    {
        const int number = NumberOf(InterfaceOf(pump));
        if (pump == devices::Pump::Major)
            settings.MajorControl = PumpControlMode::Adapter;
        config.SerialDevices[number] = {.Enabled = true, .Port = number};
        hardware.Wires[number].Instruments.clear();
        return Connect(number, adapterPumps.emplace_back());
    }

    /// Adds a valve with a serial drive at address 1; its number is then `config.ValveCount`.
    FakeValveDrive& AddValveDrive(ValveDriveType type, int positions, PortNumber port)
    {
        config.ValveTable[++config.ValveCount] = {true, 1, positions, type, port};
        return Connect(port, drives.emplace_back(type));
    }

    /// Whether Advance asks for the status every second.
    bool PollsStatus = true;
    FakeBoard board{folder.AppPath};
    FakeHardware hardware;
    FakeBraxtel majorPump;
    dv::devices::Devices devices{{hardware, board, config, settings, runState, clock, user, errors, commands,
                                  deviceStates, displays, protocol, administration}};

private:
    template <class Instrument>
    Instrument& Connect(PortNumber port, Instrument& instrument)
    {
        hardware.Plug(port, instrument);
        devices.ports.OpenSerialPorts();
        return instrument;
    }

    std::deque<FakeBraxtel> interfaces;
    std::deque<FakePump> adapterPumps;
    std::deque<FakeValveDrive> drives;
    std::vector<std::pair<Milliseconds, std::function<void()>>> timers;
    Milliseconds ticked{};
    Milliseconds owed{};
};

} // namespace dv::test
