#include "support/FakeBoard.h"

#include <gtest/gtest.h>

namespace dv::test {
namespace {

constexpr int TickMs = 100;

QString InstallLibrary(const std::filesystem::path& folder)
{
    const auto copy = folder / LoadedBoardLibrary::FileName;
    std::filesystem::copy_file(BuiltProgramFolder() / LoadedBoardLibrary::FileName, copy,
                               std::filesystem::copy_options::skip_existing);
    return QString::fromStdString(copy);
}

} // namespace

FakeBoard::FakeBoard() : FakeBoard(QString()) {}

FakeBoard::FakeBoard(const QString& programFolder)
    : LoadedBoardLibrary(InstallLibrary(programFolder.isEmpty() ? Path().string() : programFolder.toStdString()),
                         [](const Failure& failure) { ADD_FAILURE() << failure.Description; })
{
    std::fill(Kinds.begin() + 1, Kinds.end(), ChannelKind::Analogue);
}

void FakeBoard::Advance(std::chrono::milliseconds time)
{
    const auto end = now + time;
    const std::chrono::milliseconds interval(IntervalMs);
    while (sampling && lastPoint + interval <= end) {
        now = lastPoint += interval;
        Feed({});
    }
    now = end;
}

void FakeBoard::Feed(const std::map<int, float>& values)
{
    for (auto& [channel, ring] : rings) {
        if (!ring.Started)
            continue;
        if (values.contains(channel))
            ring.Points.push_back(values.at(channel));
        else
            ring.Points.push_back(Signal.contains(channel) ? static_cast<float>(Signal[channel](Seconds())) : 0);
        if (ring.Points.size() > RingPoints)
            ring.Points.pop_front();
    }
}

ValidationResult FakeBoard::Validation(bool on)
{
    Log("Validation", {1.0 * on});
    return LoadedBoardLibrary::Validation(on);
}

void FakeBoard::EndData()
{
    Log("EndData");
    sampling = false;
}

BoardChannelKinds FakeBoard::InitData()
{
    Log("InitData");
    if (!std::exchange(sampling, true))
        lastPoint = now;
    return Kinds;
}

void FakeBoard::InitChannel(int intervalMs, int channel)
{
    Log("InitChannel", {1.0 * intervalMs, 1.0 * channel});
    if (!InRange(channel, 1, BoardChannelCount))
        return;
    IntervalMs = std::max(intervalMs / TickMs, 1) * TickMs;
    lastPoint = now;
    for (auto& [number, ring] : rings)
        ring.Points.clear();
    // The real detector takes the board's interval when nobody has called InitPeak.
    LoadedBoardLibrary::InitChannel(intervalMs, channel);
}

void FakeBoard::ClearChannel(int channel)
{
    Log("ClearChannel", {1.0 * channel});
    rings[channel].Points.clear();
}

void FakeBoard::StartData(int channel)
{
    Log("StartData", {1.0 * channel});
    SetStarted(channel, true);
}

void FakeBoard::StopData(int channel)
{
    Log("StopData", {1.0 * channel});
    SetStarted(channel, false);
}

void FakeBoard::SetStarted(int channel, bool started)
{
    for (int number = 1; number <= BoardChannelCount; ++number) {
        if (channel == AllChannels || channel == number)
            rings[number].Started = started;
    }
}

std::optional<BoardPoints> FakeBoard::GetAllPoints()
{
    std::vector<int> present;
    for (int channel = 1; channel <= BoardChannelCount; ++channel) {
        if (Kinds[channel] != ChannelKind::Absent)
            present.push_back(channel);
    }
    if (present.empty() || std::ranges::any_of(present, [&](int channel) { return rings[channel].Points.empty(); }))
        return std::nullopt;

    BoardPoints points{.Waiting = RingPoints};
    for (const int channel : present) {
        auto& waiting = rings[channel].Points;
        points.Values[channel] = waiting.front();
        waiting.pop_front();
        points.Waiting = std::min(points.Waiting, static_cast<int>(waiting.size()));
    }
    return points;
}

void FakeBoard::DefineBoardex(std::span<const BoardDefinition> modules)
{
    Log("DefineBoardex");
    Modules.assign(modules.begin(), modules.end());
}

void FakeBoard::SetValve(int valve, int position)
{
    Log("SetValve", {1.0 * valve, 1.0 * position});
    if (valve != 0) {
        Valves[valve] = position;
        return;
    }
    for (auto& [number, current] : Valves)
        current = 1;
}

void FakeBoard::SetEventBit(int output, bool on)
{
    Log("SetEventBit", {1.0 * output, 1.0 * on});
    if (InRange(output, 1, 9))
        Outputs = on ? Outputs | 1 << (output - 1) : Outputs & ~(1 << (output - 1));
}

void FakeBoard::set_dac_value(int value, int output)
{
    Log("set_dac_value", {1.0 * value, 1.0 * output});
    if (InRange(output, 1, 8))
        DacValues[output] = std::clamp(value, 0, DacFullScale);
}

int FakeBoard::set_temp(float celsius, int zone)
{
    Log("set_temp", {celsius, 1.0 * zone});
    if (!InRange(zone, 1, 8))
        return 0;
    SetPoints[zone] = std::min(celsius, static_cast<float>(MaxTemperature));
    return SetPoints[zone] < celsius ? MaxTemperature : 0;
}

void FakeBoard::UVDetSetWave(int nanometres)
{
    Log("UVDetSetWave", {1.0 * nanometres});
    if (InRange(nanometres, MinWavelength, MaxWavelength))
        Wavelength = nanometres;
}

void FakeBoard::UVDetSetRange(int range)
{
    Log("UVDetSetRange", {1.0 * range});
    Range = range;
}

void FakeBoard::ResetUVDetGLPParameter()
{
    Log("ResetUVDetGLPParameter");
    if (UvLamp)
        UvLamp = UvLampStatistics{.EnergyPercent = 100};
}

void FakeBoard::SendRS(const QByteArray& bytes)
{
    Calls << "SendRS(" + QString::fromLatin1(bytes) + ")";
    SerialSent += bytes;
    if (OnSerialSent)
        OnSerialSent(bytes);
}

void FakeBoard::InitPeak(int intervalMs)
{
    Log("InitPeak", {1.0 * intervalMs});
    LoadedBoardLibrary::InitPeak(intervalMs);
}

bool FakeBoard::SetParam(float slope, int filterFactor, int maxBaseline)
{
    Log("SetParam", {slope, 1.0 * filterFactor, 1.0 * maxBaseline});
    return LoadedBoardLibrary::SetParam(slope, filterFactor, maxBaseline);
}

void FakeBoard::ForcePeakEnd()
{
    Log("ForcePeakEnd");
    LoadedBoardLibrary::ForcePeakEnd();
}

void FakeBoard::EndPeak()
{
    Log("EndPeak");
    LoadedBoardLibrary::EndPeak();
}

void FakeBoard::Log(const char* function, std::initializer_list<double> arguments)
{
    QStringList texts;
    for (const double argument : arguments)
        texts << QString::number(argument);
    Calls << QString("%1(%2)").arg(function, texts.join(", "));
    if (OnCall)
        OnCall(Calls.last());
}

} // namespace dv::test
