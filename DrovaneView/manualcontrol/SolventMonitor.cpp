#include "manualcontrol/SolventMonitor.h"

#include "common/Text.h"

namespace dv::manualcontrol {
namespace {

int LevelOf(float contents, float capacity)
{
    return capacity > 0 ? RoundToWhole<std::int16_t>(100.0 * contents / capacity) : 0;
}

QString VolumeText(float millilitres)
{
    if (millilitres < 1)
        return FormatInvariant(millilitres * 1000, "0") + " µl";
    if (millilitres >= 9999)
        return FormatInvariant(millilitres / 1000, "0") + " l";
    return FormatInvariant(millilitres, millilitres < 99 ? "0.00" : millilitres < 999 ? "0.0" : "0") + " ml";
}

std::optional<int> FirstLowBottle(const SolventSupplySettings& supply, int level)
{
    for (int solvent = 1; solvent <= SolventCount; ++solvent) {
        if (IsBottleLow(supply, solvent, level))
            return solvent;
    }
    return std::nullopt;
}

} // namespace

void UpdateLevels(SolventSupplySettings& supply)
{
    for (int solvent = 1; solvent <= SolventCount; ++solvent)
        supply.Percent[solvent] = LevelOf(supply.Current[solvent], supply.Total[solvent]);
    supply.WastePercent = LevelOf(supply.WasteCurrent, supply.WasteTotal);
}

bool IsBottleLow(const SolventSupplySettings& supply, int solvent, int level)
{
    return supply.Total[solvent] > 0 && supply.Percent[solvent] <= level;
}

bool IsWasteHigh(const SolventSupplySettings& supply, int level)
{
    return supply.WastePercent >= 100 - level;
}

SolventMonitor::SolventMonitor(devices::Pumps& pumps, devices::Limiter& limiter, RunRequests& run,
                               Configuration& config, const Clock& clock, DisplayValues& displays, Operator& user)
    : pumps(pumps), limiter(limiter), run(run), supply(config.SolventSupply), clock(clock), displays(displays),
      user(user)
{}

void SolventMonitor::SolventTimer()
{
    const Milliseconds now = clock.Monotonic();
    const double seconds = InSeconds(now - lastTickTime.value_or(now));
    lastTickTime = now;

    devices::PumpSystemState& pump = pumps.State(devices::Pump::Major);
    if (pump.Running) {
        Book(pump, seconds);
        if (pump.Flow > 0)
            CheckSolventLevel();
    } else {
        limiter.ApplyLimiter(0, 0);
    }
    emit Ticked();
}

void SolventMonitor::Book(devices::PumpSystemState& pump, double seconds)
{
    auto& [a, b, c, d] = pump.Solvents;
    d = 100 - a - b - c;
    const auto delivered = static_cast<float>(seconds / 60 * pump.Flow);
    for (int solvent = 1; solvent <= SolventCount; ++solvent) {
        const float share = std::max(pump.Solvents[solvent - 1], 0.0f);
        supply.Current[solvent] = std::max(supply.Current[solvent] - delivered * share / 100, 0.0f);
    }
    pump.Volume += delivered;
    limiter.ApplyLimiter(delivered, static_cast<float>(seconds));
    displays.SetText(Display::Volume, VolumeText(pump.Volume));

    // What the limiter collects does not go to waste.
    if (!limiter.LimiterState())
        supply.WasteCurrent = std::min(supply.WasteCurrent + delivered, supply.WasteTotal);
    UpdateLevels(supply);
}

void SolventMonitor::CheckSolventLevel()
{
    if (supply.StopEnabled && StopIfShort())
        return;
    supply.AlarmOn = supply.WarningEnabled &&
                     (FirstLowBottle(supply, supply.WarningLevel) || IsWasteHigh(supply, supply.WarningLevel));
    if (supply.AlarmOn)
        emit run.AlarmRaised();
}

bool SolventMonitor::StopIfShort()
{
    const bool holds = supply.StopMode != SolventStopMode::StopAll;
    if (const std::optional<int> bottle = FirstLowBottle(supply, supply.StopLevel)) {
        Stop(holds && run.RunActive(), "Solvent level low",
             Trim(supply.Names[*bottle]) + " level is under " + QString::number(supply.StopLevel));
        return true;
    }
    if (!IsWasteHigh(supply, supply.StopLevel))
        return false;
    Stop(holds, "Waste level high", "Waste level is over " + QString::number(100 - supply.StopLevel));
    return true;
}

void SolventMonitor::Stop(bool hold, const QString& reason, const QString& finding)
{
    if (hold)
        run.HoldWithPumpStop();
    else
        emit run.StopRequested(reason);
    user.ShowMessageBox({.Text = finding + "% !\r" + (hold ? HoldNotice : "Pumps are stopped !")});
}

} // namespace dv::manualcontrol
