#include "KATRO/board/Instrument.h"

namespace dv::katro {
namespace {

constexpr auto LibraryVersion = "2.2.6.0";
constexpr int DacFullScale = 4095;

std::unique_ptr<Board> OpenBoard(const Settings& settings, const formats::Path& folder)
{
    if (settings.Simulated)
        return std::make_unique<SimulatedBoard>(settings, folder);
    return std::make_unique<Board>();
}

} // namespace

Instrument::Instrument(const formats::Path& folder)
    : Settings(katro::Settings::Load(folder)), Board(OpenBoard(Settings, folder))
{}

std::string Instrument::VersionText() const
{
    // The program reads the version from behind the first "V", so the name must not hold one.
    const std::string name = Settings.Simulated ? "KATRO (simulated board)" : "KATRO";
    const std::string library = name + " USB V" + LibraryVersion;
    const auto firmware = Board->Firmware();
    if (!firmware)
        return library + ", no FW found";
    return library + "  Firmware V" + std::to_string(firmware->Major) + '.' + std::to_string(firmware->Minor);
}

void Instrument::BeginSampling()
{
    if (std::exchange(sampling, true))
        return;
    Heaters.AllOff();
    Switches.AllOutputsOff();
    Sampler.SetInterval(Sampler.IntervalMs());
}

void Instrument::EndSampling()
{
    sampling = false;
    Sampler.Stop(Sampler::AllChannels);
    // Nothing will regulate them any more.
    Heaters.AllOff();
}

void Instrument::SetAnalogOutput(int output, int value)
{
    if (InRange(output, 1, AnalogOutputs))
        Board->WriteAnalogOutput(output, std::clamp(value, 0, DacFullScale));
}

void Instrument::Tick()
{
    const std::optional<PhysicalValues> values = Board->Measure();
    Heaters.Regulate(values);
    if (!values)
        return;
    Latest = *values;
    if (sampling)
        Sampler.Add(Latest);
}

} // namespace dv::katro
