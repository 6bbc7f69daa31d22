#pragma once

#include <QString>

namespace dv::manualcontrol {

/// The first four are a method line's operations.
enum class DispenserAction { Aspirate, Dispense, Dose, Initialize, Stop };

/// Stop all gives `{.Dispenser = n, .Action = DispenserAction::Stop, .WriteProtocol = false}`.
struct DispenserRequest {
    /// 1 to 4.
    int Dispenser = 1;
    DispenserAction Action = DispenserAction::Stop;
    /// µl.
    float Volume = 0;
    /// Ports count from 1. A speed is given as the seconds that a full stroke takes.
    int SourcePort = 0;
    float SourceStrokeTime = 0;
    int DestinationPort = 0;
    float DestinationStrokeTime = 0;
    /// Seconds, after each aspiration.
    float Delay = 0;
    bool WriteProtocol = true;
    /// Ends the protocol line.
    QString Origin;
};

inline const QString ManualSuffix = QStringLiteral(" (Manual setting)");

} // namespace dv::manualcontrol
