#pragma once

#include "KATRO/board/Board.h"
#include "KATRO/board/Settings.h"

namespace dv::katro {

/// Regulates the heat zones: proportional and integral heating below the set point, cooling air above it.
class Heaters {
public:
    Heaters(Board& board, const Settings& settings) : board(board), settings(settings) {}

    /// Starts a zone's regulation. Returns 0, or the zone's maximum when the set point was limited to it.
    int SetTemperature(int zone, float celsius);
    bool IsReady(int zone) const;
    /// In per mille.
    int Power(int zone) const;
    void AllOff();

    /// Once a tick. A zone without a measurement does not heat.
    void Regulate(const std::optional<PhysicalValues>& values);

private:
    struct Zone {
        std::optional<float> SetPoint;
        std::optional<float> Temperature;
        /// The share of full power that holds the set point.
        double Integral = 0;
        int Power = 0;
        bool Cooling = false;
    };

    static void Regulate(Zone& zone, const HeaterSettings& heater);

    Board& board;
    const Settings& settings;
    Numbered<Zone, HeaterZones> zones;
};

} // namespace dv::katro
