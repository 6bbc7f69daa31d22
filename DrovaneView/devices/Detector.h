#pragma once

#include "common/BoardLibrary.h"
#include "common/Settings.h"
#include "devices/BoardVersions.h"
#include "devices/CommandRing.h"

namespace dv::devices {

/// The UV detector: behind its Braxtel interface when that is enabled, and otherwise the board's own. Protocol
/// lines are the caller's.
class Detector {
public:
    Detector(BoardLibrary& board, CommandRing& ring, const BoardVersions& versions, const Configuration& config,
             const Settings& settings);

    bool IsSerial() const;

    /// In nm. The board's detector has one wavelength, which either of the two sets.
    void SetWavelength1(int nanometres);
    void SetWavelength2(int nanometres);
    /// The presets: both in one command, and the emission only when it is above 0.
    void SetWavelengths(int wavelength, int emission);
    void SetRange(int range);
    void Autozero() { board.auto_zero(); }

    /// As last set.
    int DetectorWavelength1() const { return wavelength1; }
    int DetectorWavelength2() const { return wavelength2; }

private:
    void SendWavelength(const QString& command, int nanometres);

    BoardLibrary& board;
    CommandRing& ring;
    const BoardVersions& versions;
    const Configuration& config;
    const Settings& settings;
    int wavelength1 = 0;
    int wavelength2 = 0;
};

} // namespace dv::devices
