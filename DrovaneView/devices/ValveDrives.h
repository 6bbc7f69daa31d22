#pragma once

#include "common/InstrumentRecords.h"
#include "formats/Result.h"

#include <QByteArray>

/// The languages of the serial valve drives.
namespace dv::devices {

constexpr bool IsSerialDrive(ValveDriveType type)
{
    return type > ValveDriveType::SolenoidDirect;
}

/// The bytes that move the drive to a position; 0 synchronises it. Empty for a valve of the board.
Result<QByteArray> FormatValveCommand(const ValveConfig& valve, int position);

/// Whether the drive has said that it is done.
bool IsValveAnswerComplete(ValveDriveType type, const QByteArray& answer);

} // namespace dv::devices
