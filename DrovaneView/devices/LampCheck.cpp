#include "devices/LampCheck.h"

#include "security/Administration.h"

namespace dv::devices {
namespace {

constexpr int CriticalEnergyPercent = 10;

LampData DataOf(const LedStatistics& led)
{
    return {.Kind = DetectorGlpKind::Led,
            .DetectorHours = led.WorkingMinutes / 60,
            .DetectorMinutes = led.WorkingMinutes % 60,
            .LedPowerCycles = led.PowerCycles,
            .DetectorModuleHours = led.ModuleWorkingMinutes / 60,
            .DetectorModuleMinutes = led.ModuleWorkingMinutes % 60};
}

LampData DataOf(const UvLampStatistics& lamp)
{
    const int minutes = lamp.LampSeconds / 60;
    return {.Kind = DetectorGlpKind::Uv,
            .DetectorHours = minutes / 60,
            .DetectorMinutes = minutes % 60,
            .UvLampIgnitions = lamp.Ignitions,
            .UvLampEnergy = lamp.EnergyPercent};
}

} // namespace

LampCheck::LampCheck(BoardLibrary& board, const BoardVersions& versions, security::Administration& administration,
                     Operator& user)
    : board(board), versions(versions), administration(administration), user(user)
{}

LampData LampCheck::CheckUvLamp(bool warn)
{
    if (!versions.HasLampData())
        return {};
    if (const auto led = versions.HasLedData() ? board.GetLEDDetGLPParameter() : std::nullopt)
        return DataOf(*led);
    const std::optional<UvLampStatistics> lamp = board.GetUVDetGLPParameter();
    if (!lamp)
        return {};

    if (warn && lamp->EnergyPercent < CriticalEnergyPercent) {
        user.ShowMessageBox({"Intensity of UV Lamp is critically low, please Contact Drovane GmbH."});
        administration.AppendAuditTrail("Intensity of UV Lamp is critically low (" +
                                        QString::number(lamp->EnergyPercent) + "%");
    }
    return DataOf(*lamp);
}

} // namespace dv::devices
