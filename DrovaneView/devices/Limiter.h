#pragma once

#include "common/DisplayValues.h"
#include "devices/Outputs.h"
#include "devices/Valves.h"

namespace dv::devices {

/// Cuts the eluate into fractions of one size: while its activation condition holds it sums what the major pump
/// delivers, and at the limit it steps a valve or pulses an output. It does not depend on a run.
class Limiter : public QObject {
    Q_OBJECT
public:
    static constexpr int LampCount = 10;

    Limiter(Valves& valves, Outputs& outputs, const SwitchStates& switches, RunLink& run, const Configuration& config,
            DisplayValues& displays);

    /// At start-up and when the setup has changed: its mode and limits replace those in force.
    void TakeConfiguration();
    /// Once a second, with the ml and the seconds pumped since the last call; both 0 while the pump stands.
    void ApplyLimiter(float volumeDelta, float timeDelta);

    /// The activation condition held at the last call: the eluate is being collected.
    bool LimiterState() const { return active; }
    /// ml collected since `ClearFractionVolume`. Reaching the limit leaves them: the record may go on beyond it.
    float FractionVolume() const { return fractionVolume; }
    /// For the run's fraction records: `FractionVolume` counts from here. The count towards the limit goes on.
    void ClearFractionVolume() { fractionVolume = 0; }
    /// One for each tenth of the limit.
    int LitLamps() const { return litLamps; }

    /// The limiter dialog sets the limit of the mode: ml, or seconds.
    LimiterSettings::Limit LimiterMode = LimiterSettings::Limit::Volume;
    float LimiterVolume = 0;
    float LimiterTime = 0;

signals:
    void LampsChanged(int lit);

private:
    /// Nothing when no source is configured.
    std::optional<bool> ConditionHolds() const;
    float Total() const;
    float Limit() const;
    void RestartCount();
    void UpdateFractionLimit();
    void LightLamps(int count);
    void StartNextFraction();

    Valves& valves;
    Outputs& outputs;
    const SwitchStates& switches;
    RunLink& run;
    const Configuration& config;
    DisplayValues& displays;
    bool active = false;
    float volumeTotal = 0;
    float timeTotal = 0;
    float fractionVolume = 0;
    int litLamps = 0;
};

} // namespace dv::devices
