#include "KATRO/board/Detector.h"

namespace dv::katro {
namespace {

constexpr FirmwareVersion FirstWithDetector{1, 5};
constexpr FirmwareVersion FirstWithAutoZero{1, 6};
constexpr int MinWavelength = 190;
constexpr int MaxWavelength = 499;

} // namespace

bool Detector::AutoZero()
{
    if (!board.Firmware())
        return false;
    if (board.Firmware() >= FirstWithAutoZero || type == DetectorType::Uv)
        board.ZeroDetector();
    else
        board.SendSerial("AZ\r");
    return true;
}

void Detector::SetWavelength(int nanometres)
{
    if (IsTunable() && InRange(nanometres, MinWavelength, MaxWavelength))
        board.SetWavelength(nanometres);
}

void Detector::SetRange(int range)
{
    if (IsTunable())
        board.SetRange(range);
}

std::optional<LampStatistics> Detector::Statistics(DetectorType wanted)
{
    return type == wanted ? board.ReadLamp() : std::nullopt;
}

bool Detector::IsTunable() const
{
    return type == DetectorType::Uv && board.Firmware() >= FirstWithDetector;
}

} // namespace dv::katro
