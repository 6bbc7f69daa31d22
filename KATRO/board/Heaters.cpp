#include "KATRO/board/Heaters.h"

#include "formats/Numbers.h"

namespace dv::katro {

int Heaters::SetTemperature(int zone, float celsius)
{
    if (!InRange(zone, 1, HeaterZones) || std::isnan(celsius))
        return 0;
    const float maximum = settings.Heaters[zone].MaxTemperature;
    zones[zone].SetPoint = std::min(celsius, maximum);
    return celsius > maximum ? formats::RoundToWhole(std::trunc(maximum)) : 0;
}

bool Heaters::IsReady(int zone) const
{
    if (!InRange(zone, 1, HeaterZones))
        return false;
    const Zone& state = zones[zone];
    return state.SetPoint && state.Temperature &&
           std::abs(*state.Temperature - *state.SetPoint) <= settings.Heaters[zone].Precision;
}

int Heaters::Power(int zone) const
{
    return InRange(zone, 1, HeaterZones) ? zones[zone].Power : 0;
}

void Heaters::AllOff()
{
    zones.fill({});
    for (int zone = 1; zone <= HeaterZones; ++zone)
        board.WriteHeater(zone, 0, false);
}

void Heaters::Regulate(const std::optional<PhysicalValues>& values)
{
    for (int number = 1; number <= HeaterZones; ++number) {
        const HeaterSettings& heater = settings.Heaters[number];
        Zone& zone = zones[number];
        const bool measured = values && heater.Sensor != 0 && std::isfinite((*values)[heater.Sensor]);
        zone.Temperature = measured ? std::optional((*values)[heater.Sensor]) : std::nullopt;
        Regulate(zone, heater);
        board.WriteHeater(number, zone.Power, zone.Cooling);
    }
}

void Heaters::Regulate(Zone& zone, const HeaterSettings& heater)
{
    zone.Power = 0;
    if (!zone.SetPoint || !zone.Temperature) {
        zone.Cooling = false;
        return;
    }

    const double shortfall = *zone.SetPoint - *zone.Temperature;
    zone.Cooling = -shortfall > (zone.Cooling ? 0 : heater.Precision);
    if (zone.Cooling) {
        zone.Integral = 0;
        return;
    }

    const double proportional = shortfall / heater.ProportionalBand;
    // At full power the integral rests, or the zone would overshoot by all that it gathered on the way up.
    if (proportional + zone.Integral < 1)
        zone.Integral = std::max(zone.Integral + proportional * TickSeconds / heater.IntegralSeconds, 0.0);
    zone.Power = formats::RoundToWhole(1000 * std::clamp(proportional + zone.Integral, 0.0, 1.0));
}

} // namespace dv::katro
