#pragma once

#include "manualcontrol/DispenserRequest.h"
#include "manualcontrol/DispenserWorker.h"

namespace dv::security {
class Protocol;
}

namespace dv::manualcontrol {

/// The syringe-pump dispensers 1 to 4. No call waits for a pump, and the caller checks the user's right.
class Dispensers : public QObject {
    Q_OBJECT
public:
    Dispensers(devices::Ports& ports, RunRequests& run, const Configuration& config, const Settings& settings,
               const ProgramFolder& folder, const Clock& clock, DeviceStates& deviceStates,
               security::Protocol& protocol, Operator& user, ErrorLog& errors);

    /// From the settings file: at start-up, and again whenever the setup file was saved.
    void LoadDispenserStartPositions();
    /// At start-up once the ports are open, and for the diagram's "System Preset".
    void InitAllDispensers();
    /// Every 100 ms.
    void PollDispensers();

    /// Queues the action and writes its protocol line; it reports its own failures, a dispenser that is not enabled
    /// included. A move that follows a Stop is worked out once the pump has said where it came to rest.
    void SetDispenser(const DispenserRequest& request);
    /// Stops every enabled dispenser, without a protocol line.
    void StopAllDispensers();
    /// Turns the valve, after what is queued already.
    void QueueDispenserValve(int dispenser, int position);

    /// It is enabled, has nothing queued and is ready: what a method waits for. Any number may be asked for.
    bool IsIdle(int dispenser) const;
    /// That of a dispenser which has never moved, for a number outside 1 to 4.
    const DispenserState& State(int dispenser) const;
    /// The number of its valve's ports; 0 for a dispenser or a syringe type that does not exist.
    int ValveKind(int dispenser) const;
    /// For 1 to 4 only.
    const Dispenser& operator[](int dispenser) const { return units.at(dispenser - 1).Pump; }

signals:
    /// After every tick and every action.
    void Changed();

private:
    struct Unit {
        Unit(int number, const Configuration& config, DeviceStates& deviceStates, const DispenserWorker::Ground& ground)
            : Pump(number, config, ground.ports, deviceStates), Worker(Pump, ground)
        {}

        Dispenser Pump;
        DispenserWorker Worker;
        /// Until the plunger's position is known again.
        std::deque<std::function<void()>> Deferred;
    };

    Unit& UnitOf(int dispenser) { return units.at(dispenser - 1); }
    bool IsEnabled(int dispenser) const;
    bool Exists(int dispenser);
    void Serve(Unit& unit, int now);
    void Stop(Unit& unit);
    void InTurn(Unit& unit, std::function<void()> action);
    void QueueDeferred(Unit& unit);
    void Move(const DispenserRequest& request);
    void Record(const DispenserRequest& request, float volume);

    const Configuration& config;
    const ProgramFolder& folder;
    const Clock& clock;
    security::Protocol& protocol;
    Operator& user;
    ErrorLog& errors;
    DispenserLines lines;
    std::deque<Unit> units;
    std::optional<Milliseconds> firstTick;
};

} // namespace dv::manualcontrol
