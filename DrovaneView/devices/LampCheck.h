#pragma once

#include "common/BoardLibrary.h"
#include "common/Operator.h"
#include "devices/BoardVersions.h"

namespace dv::security {
class Administration;
}

namespace dv::devices {

enum class DetectorGlpKind { None, Uv, Led };

/// What the board's detector knows of its light source.
struct LampData {
    DetectorGlpKind Kind = DetectorGlpKind::None;
    /// The lamp's or the LED's working time.
    int DetectorHours = 0, DetectorMinutes = 0;
    /// The energy is in per cent.
    int UvLampIgnitions = 0, UvLampEnergy = 0;
    int LedPowerCycles = 0;
    int DetectorModuleHours = 0, DetectorModuleMinutes = 0;
};

class LampCheck {
public:
    LampCheck(BoardLibrary& board, const BoardVersions& versions, security::Administration& administration,
              Operator& user);

    /// With `warn`, a UV lamp below 10 % gives a message and an audit entry. An older board has no data.
    LampData CheckUvLamp(bool warn);

private:
    BoardLibrary& board;
    const BoardVersions& versions;
    security::Administration& administration;
    Operator& user;
};

} // namespace dv::devices
