#pragma once

#include "devices/Detector.h"
#include "devices/Outputs.h"
#include "devices/Pumps.h"
#include "devices/SetPoints.h"

namespace dv::devices {

/// The two batches that bring the instruments into a known state. Each waits its turn behind an operation in
/// progress, so they can be called one after the other; OperationProgress::WhenIdle tells when they are through.
class Presets {
public:
    Presets(CommandRing& ring, Pumps& pumps, Outputs& outputs, Detector& detector, SetPoints& setPoints,
            Configuration& config, const Settings& settings, ErrorLog& errors);

    /// Resets and identifies every enabled interface, and switches outputs 1 to 7 off.
    void InitBraxtelInterfaces();
    /// Flows, pressure limit, cycles, wavelengths and heat zones. `then` follows once they are queued, so that
    /// nothing it sends overtakes them.
    void SendBraxtelPresets(std::function<void()> then = {});

private:
    void QueueInitialisation();
    Status QueuePresets();
    QString MajorPumpPresets() const;
    QString CycleSetting() const;

    CommandRing& ring;
    Pumps& pumps;
    Outputs& outputs;
    Detector& detector;
    SetPoints& setPoints;
    Configuration& config;
    const Settings& settings;
    ErrorLog& errors;
};

} // namespace dv::devices
