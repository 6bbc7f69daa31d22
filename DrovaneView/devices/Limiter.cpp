#include "devices/Limiter.h"

#include "common/Text.h"

namespace dv::devices {
namespace {

/// Rounding in the sum must not make a fraction a whole tick longer.
constexpr float Reached = 0.99999f;

} // namespace

Limiter::Limiter(Valves& valves, Outputs& outputs, const SwitchStates& switches, RunLink& run,
                 const Configuration& config, DisplayValues& displays)
    : valves(valves), outputs(outputs), switches(switches), run(run), config(config), displays(displays)
{
    connect(&outputs, &Outputs::DigitalOutputSet, this, [this](int output) {
        const LimiterSettings& limiter = this->config.Limiter;
        if (limiter.OutputKind == LimiterSettings::Output::DigitalOutput && output == limiter.OutputDigitalOutput + 1)
            RestartCount();
    });
}

void Limiter::TakeConfiguration()
{
    LimiterMode = config.Limiter.LimitType;
    LimiterVolume = config.Limiter.MaxVolume;
    LimiterTime = config.Limiter.MaxTime;
}

void Limiter::ApplyLimiter(float volumeDelta, float timeDelta)
{
    if (const std::optional<bool> holds = ConditionHolds()) {
        // What was pumped before the condition was first seen is not this fraction's.
        if (*holds && active) {
            volumeTotal += volumeDelta;
            timeTotal += timeDelta;
            fractionVolume += volumeDelta;
        }
        active = *holds;
        UpdateFractionLimit();
    }
    if (active && Total() >= Limit() * Reached) {
        RestartCount();
        StartNextFraction();
    }
}

std::optional<bool> Limiter::ConditionHolds() const
{
    const LimiterSettings& limiter = config.Limiter;
    const auto isIn = [](const auto& states, int listIndex, bool state) {
        return InRange(listIndex + 1, 1, static_cast<int>(states.size()) - 1) && states[listIndex + 1] == state;
    };
    switch (limiter.ActivationSource) {
    case LimiterSettings::Source::Valve:
        return valves.ValvePosition(limiter.ActivationValve + 1) == limiter.ActivationValvePosition + 1;
    case LimiterSettings::Source::DigitalOutput:
        return isIn(switches.DigitalOutputStates, limiter.ActivationOutput, limiter.ActivationOutputState);
    case LimiterSettings::Source::DigitalInput:
        return isIn(switches.InputStates, limiter.ActivationInput, limiter.ActivationInputState);
    case LimiterSettings::Source::AuxiliaryOutput: return switches.AuxOutputState == limiter.ActivationAuxState;
    default: return std::nullopt;
    }
}

float Limiter::Total() const
{
    return LimiterMode == LimiterSettings::Limit::Volume ? volumeTotal : timeTotal;
}

float Limiter::Limit() const
{
    return LimiterMode == LimiterSettings::Limit::Volume ? LimiterVolume : LimiterTime;
}

void Limiter::RestartCount()
{
    volumeTotal = timeTotal = 0;
    LightLamps(0);
    UpdateFractionLimit();
}

void Limiter::UpdateFractionLimit()
{
    displays.SetText(Display::FractionLimit, active ? "ON" : "OFF");
    if (!active) {
        LightLamps(0);
        emit run.LimiterIdle();
    } else if (Total() > 0 && Limit() > 0) {
        LightLamps(std::min(RoundToWhole(Total() * LampCount / Limit()), LampCount));
    }
}

void Limiter::LightLamps(int count)
{
    if (std::exchange(litLamps, count) != count)
        emit LampsChanged(count);
}

void Limiter::StartNextFraction()
{
    const LimiterSettings& limiter = config.Limiter;
    const Origin origin{"Limiter"};
    const int valve = limiter.OutputValve + 1;
    if (limiter.OutputKind == LimiterSettings::Output::DigitalOutput) {
        outputs.PulseDigitalOutput(limiter.OutputDigitalOutput + 1, origin);
    } else if (limiter.OutputKind == LimiterSettings::Output::Valve && InRange(valve, 1, MaxValves)) {
        if (const int next = valves.ValvePosition(valve) + 1; next <= config.ValveTable[valve].Positions)
            valves.SetValvePosition(valve, next, origin, WriteProtocol::No);
    }
}

} // namespace dv::devices
