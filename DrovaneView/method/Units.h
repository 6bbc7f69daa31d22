#pragma once

#include "method/Method.h"

#include <QString>

/// Positions are stored in minutes or ml, and shown in the unit that the method's header chooses.
namespace dv::method {

enum class UnitCaptionStyle {
    /// "1.50"
    UnitValue,
    /// "1.50 min"
    UnitValueWithUnit,
    /// "min"
    UnitOnly,
    /// "Time [min]"
    UnitColumnCaption,
    /// "Time"
    UnitQuantityName
};

/// Empty for a header whose mode or unit is unknown.
QString GetUnitCaption(float position, const TimeTableHeader& header, UnitCaptionStyle style);

/// A stored position times this is the shown one. It is 0 for an unknown mode.
float GetUnitFactor(const TimeTableHeader& header);

/// The way back, for a number that was typed.
float StoredPosition(float shown, const TimeTableHeader& header);

} // namespace dv::method
