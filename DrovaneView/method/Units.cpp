#include "method/Units.h"

#include "common/Text.h"

namespace dv::method {
namespace {

/// The shown value is the stored one x `Multiplier` / `Divisor`.
struct Unit {
    const char* Symbol;
    const char* ColumnCaption;
    const char* Quantity;
    float Multiplier = 1;
    float Divisor = 1;
    const char* Pattern = "0.00";
};

constexpr Unit Minutes{"min", "Time [min]", "Time"};
constexpr Unit Hours{"h", "Time [h]", "Time", 1, 60};
constexpr Unit Microlitres{"µl", "Volume", "Volume", 1000, 1, "0"};
constexpr Unit Millilitres{"ml", "Volume [ml]", "Volume"};
constexpr Unit Litres{"l", "Volume [l]", "Volume", 1, 1000};

Unit UnitOf(const TimeTableHeader& header)
{
    switch (header.ProgrammingMode) {
    case ProgrammingMode::Time: return header.TimeUnit == formats::TimeUnit::Hours ? Hours : Minutes;
    case ProgrammingMode::Volume:
        if (header.VolumeUnit == formats::VolumeUnit::Microlitres)
            return Microlitres;
        return header.VolumeUnit == formats::VolumeUnit::Millilitres ? Millilitres : Litres;
    case ProgrammingMode::ColumnVolumes:
        return {"Column", "Column", "Column", 1, header.ColumnVolume > 0 ? header.ColumnVolume : 1};
    }
    return {"", "", "", 0};
}

bool HasKnownUnit(const TimeTableHeader& header)
{
    using formats::TimeUnit, formats::VolumeUnit;
    switch (header.ProgrammingMode) {
    case ProgrammingMode::Time: return header.TimeUnit >= TimeUnit::Unset && header.TimeUnit <= TimeUnit::Hours;
    case ProgrammingMode::Volume:
        return header.VolumeUnit >= VolumeUnit::Microlitres && header.VolumeUnit <= VolumeUnit::Litres;
    case ProgrammingMode::ColumnVolumes: return true;
    }
    return false;
}

} // namespace

QString GetUnitCaption(float position, const TimeTableHeader& header, UnitCaptionStyle style)
{
    if (!HasKnownUnit(header))
        return {};
    const Unit unit = UnitOf(header);
    const bool inColumns = header.ProgrammingMode == ProgrammingMode::ColumnVolumes;
    const float shown = inColumns && !(header.ColumnVolume > 0) ? 0 : position * unit.Multiplier / unit.Divisor;

    switch (style) {
    case UnitCaptionStyle::UnitValue: return FormatInvariant(shown, unit.Pattern);
    case UnitCaptionStyle::UnitValueWithUnit:
        return FormatInvariant(shown, unit.Pattern) + (inColumns ? QString() : " " + QString(unit.Symbol));
    case UnitCaptionStyle::UnitOnly: return unit.Symbol;
    case UnitCaptionStyle::UnitColumnCaption: return unit.ColumnCaption;
    case UnitCaptionStyle::UnitQuantityName: return unit.Quantity;
    }
    return {};
}

float GetUnitFactor(const TimeTableHeader& header)
{
    const Unit unit = UnitOf(header);
    return unit.Multiplier / unit.Divisor;
}

float StoredPosition(float shown, const TimeTableHeader& header)
{
    const Unit unit = UnitOf(header);
    return unit.Multiplier > 0 ? shown * unit.Divisor / unit.Multiplier : shown;
}

} // namespace dv::method
