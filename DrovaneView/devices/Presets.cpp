#include "devices/Presets.h"

#include "common/Text.h"

namespace dv::devices {
namespace {

constexpr int OutputsSwitchedOff = 7;
constexpr int PumpsPerSystem = 4;
constexpr int MajorSystem = static_cast<int>(Pump::Major);
const QString CommandEnd = ":\r\n";

} // namespace

Presets::Presets(CommandRing& ring, Pumps& pumps, Outputs& outputs, Detector& detector, SetPoints& setPoints,
                 Configuration& config, const Settings& settings, ErrorLog& errors)
    : ring(ring), pumps(pumps), outputs(outputs), detector(detector), setPoints(setPoints), config(config),
      settings(settings), errors(errors)
{}

void Presets::InitBraxtelInterfaces()
{
    ring.SendBatch("Initializing Braxtel Interfaces", [this] { QueueInitialisation(); });
}

void Presets::SendBraxtelPresets(std::function<void()> then)
{
    ring.SendBatch(
        "Sending Presets to Braxtel Interfaces",
        [this] {
            if (const Status queued = QueuePresets(); !queued)
                errors.Report("Error while Sending Presets to Braxtel Interfaces !",
                              "ModDrovaneView - SendBraxtelPresets", queued.Error());
        },
        std::move(then));
}

void Presets::QueueInitialisation()
{
    for (int number = 1; number <= InterfaceCount; ++number) {
        const auto device = static_cast<BraxtelDeviceNo>(number);
        if (!config.SerialDevices[number].Enabled)
            continue;
        if (device != BraxtelDeviceNo::EventBox)
            ring.QueueCommand(device, "RESET");
        ring.QueueCommand(device, "ID", MessageType::Identity);
    }
    if (settings.DemoMode)
        return;
    for (int output = 1; output <= OutputsSwitchedOff; ++output)
        outputs.SetDigitalOutput(output, false, {"Initial Setting"});
}

Status Presets::QueuePresets()
{
    auto& presets = config.PresetValues;
    if (IsMajorPumpSimulated(config, settings))
        pumps.State(Pump::Major).Flow = presets[Preset::DefaultFlow];
    if (presets[Preset::PressureFactor] == 0)
        presets[Preset::PressureFactor] = 1;

    ring.QueueCommand(BraxtelDeviceNo::MajorPump, MajorPumpPresets());
    ring.QueueCommand(BraxtelDeviceNo::MinorPump,
                      "VALUE=" + FormatInvariant(presets[Preset::MinorPump + Preset::DefaultFlow], "0.00"));

    const auto wavelength = CheckedRound<std::int16_t>(presets[Preset::Wavelength1]);
    const auto emission = CheckedRound<std::int16_t>(presets[Preset::Wavelength2]);
    if (!wavelength || !emission)
        return Failure{"The wavelength is out of range"};
    detector.SetWavelengths(*wavelength, *emission);

    if (!settings.DemoMode)
        setPoints.PresetHeatZones();
    return {};
}

QString Presets::MajorPumpPresets() const
{
    const auto& presets = config.PresetValues;
    // The limit is entered as it is displayed; the interface wants it in its own unit.
    const float limit =
        (presets[Preset::MaxPressure] - presets[Preset::PressureOffset]) / presets[Preset::PressureFactor];
    QStringList commands{"VALUE=" + FormatInvariant(presets[Preset::DefaultFlow], "0.00"),
                         "MAX=" + FormatInvariant(limit, "0.0"), "MIN=0",
                         "CYCLEV=" + FormatInvariant(presets[Preset::ValveCycle])};
    if (config.GradientValves[MajorSystem])
        commands += "COMP=" + FormatInvariant(presets[Preset::ValveMinCycle]);
    return commands.join(CommandEnd) + CommandEnd + CycleSetting();
}

QString Presets::CycleSetting() const
{
    const auto& presets = config.PresetValues;
    if (settings.MajorControl != PumpControlMode::VoltageBraxtel)
        return "CYCLE=" + FormatInvariant(presets[Preset::SerialCycle], "0");

    const auto hasFlow = [&](int pump) { return presets[Preset::MaxFlow(pump)] > 0; };
    const auto ratio = [&](int pump) {
        return static_cast<double>(presets[Preset::MaxVoltage(pump)]) / presets[Preset::MaxFlow(pump)];
    };
    if (!config.DifferentPumps[MajorSystem])
        return hasFlow(0) ? "CYCLE=" + FormatInvariant(ratio(0), "0.00000") : QString();

    QString text;
    for (int pump = 1; pump <= PumpsPerSystem; ++pump) {
        if (hasFlow(pump))
            text += "CYCLE" + QString::number(pump) + '=' + FormatInvariant(ratio(pump), "0.000000") +
                    (pump < PumpsPerSystem ? CommandEnd : QString());
    }
    return text;
}

} // namespace dv::devices
