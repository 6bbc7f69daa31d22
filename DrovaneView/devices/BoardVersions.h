#pragma once

#include <QString>

namespace dv::devices {

/// Decides which of the board's functions are used. Each number is 0 when it is not known.
struct BoardVersions {
    /// From the text of BoardLibrary::get_version.
    static BoardVersions Parse(const QString& text);

    /// 2.2.4.0 is 2.204.
    float BoardLibraryVersion = 0;
    /// 3.2 is 3.02.
    float BoardFirmwareVersion = 0;

    bool HasHeatZone(int zone) const { return zone <= 8 || BoardLibraryVersion > (zone == 9 ? 1.00601f : 2.00001f); }
    bool HasDetectorRange() const { return BoardLibraryVersion > 1.006009f; }
    bool HasSerialInput() const { return BoardLibraryVersion > 2.101f && BoardFirmwareVersion >= 3; }
    bool HasLampData() const { return BoardFirmwareVersion > 3.02f && BoardLibraryVersion >= 2.204f; }
    bool HasLedData() const { return BoardLibraryVersion >= 2.206f; }
};

} // namespace dv::devices
