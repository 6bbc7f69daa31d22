#include "editor/EntryRules.h"

#include "formats/Numbers.h"

#include <numbers>

namespace dv::editor {

std::optional<Shares> CompleteComposition(Shares shares, int edited)
{
    // Reckoned in the tenths that the boxes show, so that what they show adds up to exactly 100.
    constexpr float TenthsPerCent = 10;
    int left = 1000;
    for (int solvent = 0; solvent < SolventCount; ++solvent) {
        const int typed = formats::RoundToWhole<std::int16_t>(shares[solvent] * TenthsPerCent);
        if (solvent <= edited && !InRange(typed, 0, left))
            return std::nullopt;
        const int tenths = solvent <= edited && solvent < SolventCount - 1 ? typed : left;
        shares[solvent] = static_cast<float>(tenths) / TenthsPerCent;
        left -= tenths;
    }
    return shares;
}

bool SetNamePart(formats::ResultFileNaming& naming, method::ResultNamePart part, bool used)
{
    constexpr int MaxParts = static_cast<int>(method::ResultNamePart::CurrentTime);
    if (!InRange(naming.PartCount + (used ? 1 : 0), 1, MaxParts) || naming.PartCount < 0) {
        naming.PartCount = 0;
        return false;
    }
    const auto code = static_cast<std::int16_t>(part);
    const auto parts = formats::EntriesInUse(naming.Parts, naming.PartCount);
    naming.PartCount = static_cast<std::int16_t>(naming.PartCount - std::ssize(std::ranges::remove(parts, code)));
    if (used)
        naming.Parts[++naming.PartCount] = code;
    return true;
}

method::TemperatureLimits TemperatureLimitsIn(const formats::IniFile& settingsFile)
{
    method::TemperatureLimits limits;
    for (int zone = 1; zone <= HeatZoneCount; ++zone) {
        const std::string maximum = settingsFile.Text("Heater" + std::to_string(zone), "MaxTemperature");
        if (!maximum.empty())
            limits[zone] = formats::ParseNumber(maximum);
    }
    return limits;
}

float CylinderVolume(double length, double diameter)
{
    const double radius = diameter / 2;
    return static_cast<float>(length * radius * radius * std::numbers::pi);
}

} // namespace dv::editor
