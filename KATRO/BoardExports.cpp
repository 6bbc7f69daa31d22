#include "KATRO/Library.h"

#include <cstring>

using namespace dv::katro;
using std::int16_t;
using std::int32_t;

namespace {

constexpr int16_t BoardBox = 1;
constexpr int16_t Done = 0;
constexpr int16_t NotDone = -1;
constexpr std::size_t MaxTextLength = KatroTextSize - 1;

int16_t GiveText(std::string_view text, char* buffer)
{
    const std::size_t length = text.copy(buffer, MaxTextLength);
    buffer[length] = '\0';
    return static_cast<int16_t>(length);
}

/// Starting and stopping the thread happens out of turn, because its ticks need theirs.
void StartBoardThread()
{
    Guarded(false, [] {
        Library& library = Library::Instance();
        if (library.Instrument.NeedsClock())
            library.BoardThread.Start();
        return true;
    });
}

template <class Command>
void TellSimulation(Command command)
{
    Tell([&](Library& library) {
        if (SimulatedBoard* board = library.Instrument.Simulation())
            command(*board);
    });
}

std::optional<LampStatistics> StatisticsOf(DetectorType type)
{
    return Ask(std::optional<LampStatistics>(), [&](Library& l) { return l.Instrument.Detector.Statistics(type); });
}

} // namespace

void get_version(char* text)
{
    if (text)
        Tell([&](Library& l) { GiveText(l.Instrument.VersionText(), text); });
}

int16_t checkcalibration()
{
    const auto step = Ask<int16_t>(CalibrationFailed, [](Library& l) { return l.Instrument.Board->CalibrationStep(); });
    if (step > Calibrated)
        StartBoardThread();
    return step;
}

int32_t Validation(int32_t on)
{
    return static_cast<int32_t>(Guarded(ValidationResult::Failed, [&] {
        const auto& folder = Library::Instance().Folder;
        return on ? Validate(folder) : Unvalidate(folder);
    }));
}

int32_t MyMemSet(void* memory, int32_t byteCount)
{
    if (memory && byteCount > 0)
        std::memset(memory, 0, byteCount);
    return 0;
}

// ---- Sampling

void InitData(int16_t* kinds)
{
    if (!kinds)
        return;
    Tell([&](Library& l) {
        for (int channel = 1; channel <= KatroLogicalChannels; ++channel)
            kinds[channel - 1] = static_cast<int16_t>(l.Instrument.Sampler.Kind(channel));
        l.Instrument.BeginSampling();
    });
    StartBoardThread();
}

void InitChannel(int16_t intervalMs, int16_t channel)
{
    if (InRange(channel, 1, KatroLogicalChannels))
        Tell([&](Library& l) { l.Instrument.Sampler.SetInterval(intervalMs); });
}

void ClearChannel(int16_t channel)
{
    Tell([&](Library& l) { l.Instrument.Sampler.Clear(channel); });
}

void StartData(const int16_t*, int16_t channel)
{
    Tell([&](Library& l) { l.Instrument.Sampler.Start(channel); });
}

void StopData(const int16_t*, int16_t channel)
{
    Tell([&](Library& l) { l.Instrument.Sampler.Stop(channel); });
}

int16_t GetAllPoints(float* points)
{
    if (!points)
        return NotDone;
    const std::span<float, KatroLogicalChannels> target(points, KatroLogicalChannels);
    return Ask(NotDone, [&](Library& l) { return l.Instrument.Sampler.Take(target).value_or(NotDone); });
}

int16_t GetAllPhysPoints(float* values)
{
    if (values)
        Tell([&](Library& l) { std::copy_n(&l.Instrument.Latest[1], KatroPhysicalChannels, values); });
    return 1;
}

float get_boardtemp()
{
    return Ask(0.0f, [](Library& l) { return l.Instrument.Latest[BoardTemperatureChannel]; });
}

void FreeChannels(const int16_t* kinds, int16_t)
{
    for (int16_t channel = 1; kinds && channel <= KatroLogicalChannels; ++channel) {
        if (kinds[channel - 1] != 0) {
            StopData(kinds, channel);
            ClearChannel(channel);
        }
    }
}

void EndData()
{
    Guarded(false, [] {
        Library::Instance().BoardThread.Stop();
        return true;
    });
    Tell([](Library& l) { l.Instrument.EndSampling(); });
}

// ---- Valves, outputs and heaters

void DefineBoardex(const int16_t* modules)
{
    if (!modules)
        return;
    std::array<ValveModule, KatroValveModules> table;
    static_assert(sizeof(ValveModule) == 10 * sizeof(int16_t));
    std::memcpy(static_cast<void*>(table.data()), modules, sizeof table);
    Tell([&](Library& l) { l.Instrument.Switches.DefineModules(table); });
}

int16_t SetValve(int16_t valve, int16_t position)
{
    return Ask(NotDone, [&](Library& l) { return l.Instrument.Switches.SetValve(valve, position) ? Done : NotDone; });
}

void SetEventBit(int16_t box, int16_t bit, int16_t state)
{
    if (box == BoardBox)
        Tell([&](Library& l) { l.Instrument.Switches.SetOutput(bit, state != 0); });
}

void ReadBox(int16_t box, int16_t* inputs, int16_t* outputs)
{
    if (box != BoardBox || !inputs || !outputs)
        return;
    Tell([&](Library& l) {
        *inputs = static_cast<int16_t>(l.Instrument.Switches.Inputs());
        *outputs = static_cast<int16_t>(l.Instrument.Switches.Outputs());
    });
}

void set_dac_value(int32_t value, int32_t output)
{
    Tell([&](Library& l) { l.Instrument.SetAnalogOutput(output, value); });
}

int32_t set_temp(float celsius, int32_t zone)
{
    StartBoardThread();
    return Ask(0, [&](Library& l) { return l.Instrument.Heaters.SetTemperature(zone, celsius); });
}

int16_t heater_ready(int16_t zone)
{
    return Ask(NotDone, [&](Library& l) { return l.Instrument.Heaters.IsReady(zone) ? Done : NotDone; });
}

int32_t get_power(int32_t index)
{
    return Ask(0, [&](Library& l) { return l.Instrument.Heaters.Power(std::min(index, HeaterZones) + 1); });
}

// ---- Detector and serial line

int32_t auto_zero()
{
    return Ask(NotDone, [](Library& l) { return l.Instrument.Detector.AutoZero() ? Done : NotDone; });
}

void UVDetSetWave(int32_t nanometres)
{
    Tell([&](Library& l) { l.Instrument.Detector.SetWavelength(nanometres); });
}

void UVDetSetRange(int32_t range)
{
    Tell([&](Library& l) { l.Instrument.Detector.SetRange(range); });
}

int16_t GetUVDetGLPParameter(int32_t* lampSeconds, int32_t* ignitions, int32_t* energyPercent)
{
    const auto lamp = StatisticsOf(DetectorType::Uv);
    if (!lamp || !lampSeconds || !ignitions || !energyPercent)
        return 0;
    *lampSeconds = lamp->Seconds;
    *ignitions = lamp->Ignitions;
    *energyPercent = lamp->EnergyPercent;
    return 1;
}

int16_t GetLEDDetGLPParameter(int32_t* workingMinutes, int32_t* powerCycles, int32_t* moduleMinutes)
{
    const auto led = StatisticsOf(DetectorType::Led);
    if (!led || !workingMinutes || !powerCycles || !moduleMinutes)
        return NotDone;
    *workingMinutes = led->Seconds / 60;
    *powerCycles = led->Ignitions;
    *moduleMinutes = led->ModuleSeconds / 60;
    return Done;
}

void ResetUVDetGLPParameter()
{
    Tell([](Library& l) { l.Instrument.Board->ResetLamp(); });
}

void SendRS(const char* text)
{
    if (text)
        Tell([&](Library& l) { l.Instrument.Board->SendSerial(text); });
}

int16_t GetRS(char* text)
{
    if (!text)
        return 0;
    return Ask<int16_t>(0,
                        [&](Library& l) { return GiveText(l.Instrument.Board->ReceiveSerial(MaxTextLength), text); });
}

// ---- The simulated board's far side

void SimGetOutputs(SimulatedOutputs* outputs)
{
    if (outputs)
        TellSimulation([&](SimulatedBoard& board) { *outputs = board.Outputs; });
}

void SimSetInputs(int16_t inputs)
{
    TellSimulation([&](SimulatedBoard& board) { board.Inputs = static_cast<std::uint16_t>(inputs); });
}

void SimSetModuleInput(int16_t i2cAddress, int16_t state)
{
    if (InRange(i2cAddress, 0, I2CAddresses - 1))
        TellSimulation([&](SimulatedBoard& board) { board.ModuleInputs[i2cAddress] = state != 0; });
}

void SimSetSignal(int16_t physicalChannel, float value)
{
    if (InRange(physicalChannel, 1, KatroPhysicalChannels))
        TellSimulation([&](SimulatedBoard& board) { board.Levels[physicalChannel] = value; });
}

void SimSetLampEnergy(int32_t percent)
{
    TellSimulation([&](SimulatedBoard& board) { board.LampEnergyPercent = percent; });
}

void SimFeedRS(const char* text)
{
    if (text)
        TellSimulation([&](SimulatedBoard& board) { board.SerialIncoming += text; });
}

int16_t SimTakeRS(char* text)
{
    if (!text)
        return 0;
    int16_t length = GiveText({}, text);
    TellSimulation([&](SimulatedBoard& board) {
        length = GiveText(board.SerialSent, text);
        board.SerialSent.erase(0, length);
    });
    return length;
}

void SimAdvance(int32_t milliseconds)
{
    Tell([&](Library& l) {
        for (int tick = 0; l.Instrument.Settings.Stepped && tick < milliseconds / TickMs; ++tick)
            l.Instrument.Tick();
    });
}
