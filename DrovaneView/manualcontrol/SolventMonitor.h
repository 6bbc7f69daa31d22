#pragma once

#include "common/Clock.h"
#include "devices/Limiter.h"
#include "manualcontrol/RunRequests.h"

namespace dv::manualcontrol {

/// Brings `Percent` and `WastePercent` up to date. A container without capacity has the level 0.
void UpdateLevels(SolventSupplySettings& supply);
/// Whether the bottle has come down to that level. One without capacity never has.
bool IsBottleLow(const SolventSupplySettings& supply, int solvent, int level);
/// Whether the canister has no more room left than that level.
bool IsWasteHigh(const SolventSupplySettings& supply, int level);

/// Books what the major pump delivers: out of the bottles of the configuration's `SolventSupply`, into the waste,
/// onto the pump's `Volume` and to the limiter. It warns and stops when the stock runs short.
class SolventMonitor : public QObject {
    Q_OBJECT
public:
    SolventMonitor(devices::Pumps& pumps, devices::Limiter& limiter, RunRequests& run, Configuration& config,
                   const Clock& clock, DisplayValues& displays, Operator& user);

    /// Once a second.
    void SolventTimer();

signals:
    /// After every tick, since loading a method changes `RunUse` too.
    void Ticked();

private:
    void Book(devices::PumpSystemState& pump, double seconds);
    void CheckSolventLevel();
    bool StopIfShort();
    void Stop(bool hold, const QString& reason, const QString& finding);

    devices::Pumps& pumps;
    devices::Limiter& limiter;
    RunRequests& run;
    SolventSupplySettings& supply;
    const Clock& clock;
    DisplayValues& displays;
    Operator& user;
    std::optional<Milliseconds> lastTickTime;
};

} // namespace dv::manualcontrol
