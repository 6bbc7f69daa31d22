#include "devices/Detector.h"

namespace dv::devices {

Detector::Detector(BoardLibrary& board, CommandRing& ring, const BoardVersions& versions, const Configuration& config,
                   const Settings& settings)
    : board(board), ring(ring), versions(versions), config(config), settings(settings)
{}

bool Detector::IsSerial() const
{
    return config.SerialDevices[NumberOf(BraxtelDeviceNo::UvDetector)].Enabled;
}

void Detector::SetWavelength1(int nanometres)
{
    wavelength1 = nanometres;
    SendWavelength("WAVE=" + QString::number(nanometres), nanometres);
}

void Detector::SetWavelength2(int nanometres)
{
    wavelength2 = nanometres;
    SendWavelength("EMISSION=" + QString::number(nanometres), nanometres);
}

void Detector::SetWavelengths(int wavelength, int emission)
{
    wavelength1 = wavelength;
    wavelength2 = emission;
    const QString second = emission > 0 ? ":\r\nEMISSION=" + QString::number(emission) : QString();
    SendWavelength("WAVE=" + QString::number(wavelength) + second, wavelength);
}

void Detector::SetRange(int range)
{
    if (IsSerial())
        ring.QueueCommand(BraxtelDeviceNo::UvDetector, "RANGE=" + QString::number(range));
    else if (versions.HasDetectorRange())
        board.UVDetSetRange(range);
}

void Detector::SendWavelength(const QString& command, int nanometres)
{
    if (IsSerial())
        ring.QueueCommand(BraxtelDeviceNo::UvDetector, command);
    else if (!settings.DemoMode)
        board.UVDetSetWave(nanometres);
}

} // namespace dv::devices
