#include "KATRO/board/SimulatedBoard.h"

namespace dv::katro {
namespace {

constexpr int CalibrationSteps = 24;
constexpr int CalibrationStepsPerTick = 4;

constexpr float RoomTemperature = 22;
constexpr float BoardTemperature = 35;
/// A reactor block: °C per second at full power, and the share of its excess warmth that it loses per second.
constexpr double FullPowerWarming = 2;
constexpr double LossToRoom = 1.0 / 200;
constexpr double LossToCoolingAir = 1.0 / 40;

/// Nobody need listen to the serial line, so only the end of what was sent is kept.
constexpr std::size_t SentBytesKept = 65536;

int ZoneBit(int zone)
{
    return 1 << (zone - 1);
}

} // namespace

SimulatedBoard::SimulatedBoard(const Settings& settings, const formats::Path& folder) : settings(settings)
{
    for (const HeaterSettings& heater : settings.Heaters)
        Levels[heater.Sensor] = RoomTemperature;
    Levels[BoardTemperatureChannel] = BoardTemperature;
    if (!settings.Signal.IsEmpty())
        LoadReplays(folder / settings.Signal.Text());
}

void SimulatedBoard::LoadReplays(const formats::Path& file)
{
    for (int channel = 1; channel <= KatroLogicalChannels; ++channel) {
        const int physical = settings.PhysicalChannels[channel];
        if (physical == 0)
            continue;
        if (StoredTrace stored = ReadTrace(file, channel); !stored.Samples.empty())
            replays.emplace(physical, Replay{std::move(stored)});
    }
}

int SimulatedBoard::CalibrationStep() const
{
    const std::int64_t step = 1 + ticks * CalibrationStepsPerTick;
    return step <= CalibrationSteps ? static_cast<int>(step) : Calibrated;
}

std::optional<PhysicalValues> SimulatedBoard::Measure()
{
    WarmAndCool();
    PhysicalValues values{};
    for (int channel = 1; channel <= KatroPhysicalChannels; ++channel)
        values[channel] = Signal(channel);
    values[settings.DetectorChannel] -= detectorZero;
    ++ticks;
    return values;
}

void SimulatedBoard::WarmAndCool()
{
    for (int zone = 1; zone <= HeaterZones; ++zone) {
        const double power = Outputs.HeaterPower[zone - 1] / 1000.0;
        const double loss = LossToRoom + (Outputs.CoolingValves & ZoneBit(zone) ? LossToCoolingAir : 0);
        float& temperature = Levels[settings.Heaters[zone].Sensor];
        const double change = power * FullPowerWarming - loss * (temperature - RoomTemperature);
        temperature += static_cast<float>(change * TickSeconds);
    }
}

float SimulatedBoard::Signal(int physicalChannel) const
{
    const auto found = replays.find(physicalChannel);
    if (found == replays.end())
        return Levels[physicalChannel];

    const auto& [source, startTick] = found->second;
    const std::int64_t index = (ticks - startTick.value_or(ticks)) * TickMs / source.SliceWidth;
    return source.Samples[std::min(index, std::ssize(source.Samples) - 1)];
}

void SimulatedBoard::BeginRecording(int physicalChannel, int ticksGone)
{
    if (const auto found = replays.find(physicalChannel); found != replays.end())
        found->second.StartTick = ticks - ticksGone;
}

void SimulatedBoard::WriteAnalogOutput(int output, int value)
{
    Outputs.AnalogOutputs[output - 1] = static_cast<std::int16_t>(value);
}

void SimulatedBoard::WriteHeater(int zone, int perMille, bool cooling)
{
    Outputs.HeaterPower[zone - 1] = static_cast<std::int16_t>(perMille);
    const int others = Outputs.CoolingValves & ~ZoneBit(zone);
    Outputs.CoolingValves = static_cast<std::int16_t>(cooling ? others | ZoneBit(zone) : others);
}

bool SimulatedBoard::WriteValveModule(int i2cAddress, std::uint8_t outputs)
{
    Outputs.ValveModules[i2cAddress] = outputs;
    return true;
}

bool SimulatedBoard::WriteDirectValve(int address, bool energised)
{
    Outputs.DirectValves[address] = energised;
    return true;
}

std::optional<LampStatistics> SimulatedBoard::ReadLamp()
{
    const auto secondsSince = [this](std::int64_t tick) { return static_cast<int>((ticks - tick) * TickMs / 1000); };
    return LampStatistics{secondsSince(lampResetTick), ignitions, LampEnergyPercent, secondsSince(0)};
}

void SimulatedBoard::ResetLamp()
{
    lampResetTick = ticks;
    ignitions = 0;
    LampEnergyPercent = 100;
}

void SimulatedBoard::SendSerial(std::string_view bytes)
{
    SerialSent += bytes;
    if (SerialSent.size() > SentBytesKept)
        SerialSent.erase(0, SerialSent.size() - SentBytesKept);
}

std::string SimulatedBoard::ReceiveSerial(std::size_t most)
{
    std::string taken = SerialIncoming.substr(0, most);
    SerialIncoming.erase(0, most);
    return taken;
}

} // namespace dv::katro
