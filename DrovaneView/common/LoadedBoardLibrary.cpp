#include "common/LoadedBoardLibrary.h"

#include "KATRO/KATRO.h"
#include "common/InstrumentRecords.h"

#include <QFile>

#include <bit>

// Each call takes its name and its signature from the same declaration in KATRO.h.
#define CALL(function, ...) library.Call<decltype(::function)>(#function __VA_OPT__(, ) __VA_ARGS__)
#define CALL_OR(missing, function, ...)                                                                                \
    library.CallOr<decltype(::function)>(missing, #function __VA_OPT__(, ) __VA_ARGS__)

namespace dv {
namespace {

static_assert(BoardChannelCount == KatroLogicalChannels);
static_assert(PhysicalChannelCount == KatroPhysicalChannels);
static_assert(MaxValveBoards == KatroValveModules);

constexpr std::int16_t BoardBox = 1;
constexpr std::int16_t Force = -1;
constexpr float EndOfList = -1;
constexpr std::size_t ModuleWords = 10;

using KindWords = std::array<std::int16_t, KatroLogicalChannels>;
using TextBuffer = std::array<char, KatroTextSize>;

/// A number beyond 16 bits must not wrap round into a valid one.
std::int16_t Word(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, INT16_MIN, INT16_MAX));
}

/// A time before the run would end a list early.
float RunTime(float minutes)
{
    return minutes > 0 ? minutes : 0;
}

std::vector<float> TimeList(std::span<const float> times)
{
    std::vector<float> list(times.size() + 1, EndOfList);
    std::ranges::transform(times, list.begin(), RunTime);
    return list;
}

std::vector<::PeakDetectionWindow> WindowList(std::span<const PeakDetectionWindow> windows)
{
    std::vector<::PeakDetectionWindow> list;
    for (const auto& w : windows)
        list.push_back({RunTime(w.Start), w.End, w.SlopeSensitivity, w.MaxBaseline, w.FilterFactor});
    list.push_back({.Start = EndOfList});
    return list;
}

} // namespace

LoadedBoardLibrary::LoadedBoardLibrary(const QString& path, SharedLibrary::FailureHandler onFailure)
    : library(path, std::move(onFailure))
{}

QString LoadedBoardLibrary::get_version()
{
    TextBuffer text{};
    CALL(get_version, text.data());
    return QString::fromLatin1(text.data());
}

int LoadedBoardLibrary::checkcalibration()
{
    return CALL_OR(-1, checkcalibration);
}

ValidationResult LoadedBoardLibrary::Validation(bool on)
{
    return CALL_OR(ValidationResult::Failed, Validation, on ? 1 : 0);
}

void LoadedBoardLibrary::FreeChannels(const BoardChannelKinds& kinds)
{
    KindWords words{};
    for (int channel = 1; channel <= BoardChannelCount; ++channel)
        words[channel - 1] = static_cast<std::int16_t>(kinds[channel]);
    CALL(FreeChannels, words.data(), Force);
}

void LoadedBoardLibrary::EndData()
{
    CALL(EndData);
}

BoardChannelKinds LoadedBoardLibrary::InitData()
{
    KindWords words{};
    CALL(InitData, words.data());
    BoardChannelKinds kinds{};
    // A negative kind is a channel that the board keeps for its own use.
    for (int channel = 1; channel <= BoardChannelCount; ++channel)
        kinds[channel] = words[channel - 1] > 0 ? ChannelKind{words[channel - 1]} : ChannelKind::Absent;
    return kinds;
}

void LoadedBoardLibrary::InitChannel(int intervalMs, int channel)
{
    CALL(InitChannel, Word(intervalMs), Word(channel));
}

void LoadedBoardLibrary::ClearChannel(int channel)
{
    CALL(ClearChannel, Word(channel));
}

void LoadedBoardLibrary::StartData(int channel)
{
    const KindWords unread{};
    CALL(StartData, unread.data(), Word(channel));
}

void LoadedBoardLibrary::StopData(int channel)
{
    const KindWords unread{};
    CALL(StopData, unread.data(), Word(channel));
}

std::optional<BoardPoints> LoadedBoardLibrary::GetAllPoints()
{
    BoardPoints points;
    points.Waiting = CALL_OR(-1, GetAllPoints, &points.Values[1]);
    return points.Waiting >= 0 ? std::optional(points) : std::nullopt;
}

BoardPhysicalValues LoadedBoardLibrary::GetAllPhysPoints()
{
    BoardPhysicalValues values{};
    CALL(GetAllPhysPoints, &values[1]);
    return values;
}

float LoadedBoardLibrary::get_boardtemp()
{
    return CALL_OR(0.0f, get_boardtemp);
}

void LoadedBoardLibrary::DefineBoardex(std::span<const BoardDefinition> modules)
{
    std::vector<std::int16_t> words;
    for (const BoardDefinition& module : modules) {
        words.insert(words.end(), {Word(module.I2CAddress), Word(module.Outputs), Word(module.InputBit)});
        for (int output = 1; output <= BoardDefinition::MaxOutputs; ++output)
            words.push_back(Word(module.Valves[output]));
    }
    words.resize(KatroValveModules * ModuleWords);
    CALL(DefineBoardex, words.data());
}

void LoadedBoardLibrary::SetValve(int valve, int position)
{
    CALL(SetValve, Word(valve), Word(position));
}

void LoadedBoardLibrary::SetEventBit(int output, bool on)
{
    CALL(SetEventBit, BoardBox, Word(output), Word(on));
}

BoardBits LoadedBoardLibrary::ReadBox()
{
    std::int16_t inputs = 0;
    std::int16_t outputs = 0;
    CALL(ReadBox, BoardBox, &inputs, &outputs);
    return {static_cast<std::uint16_t>(inputs), static_cast<std::uint16_t>(outputs)};
}

void LoadedBoardLibrary::set_dac_value(int value, int output)
{
    CALL(set_dac_value, value, output);
}

int LoadedBoardLibrary::set_temp(float celsius, int zone)
{
    return CALL_OR(0, set_temp, celsius, zone);
}

bool LoadedBoardLibrary::heater_ready(int zone)
{
    return CALL_OR(-1, heater_ready, Word(zone)) == 0;
}

int LoadedBoardLibrary::get_power(int zone)
{
    return CALL_OR(0, get_power, Word(zone) - 1);
}

void LoadedBoardLibrary::auto_zero()
{
    CALL(auto_zero);
}

void LoadedBoardLibrary::UVDetSetWave(int nanometres)
{
    CALL(UVDetSetWave, nanometres);
}

void LoadedBoardLibrary::UVDetSetRange(int range)
{
    CALL(UVDetSetRange, range);
}

std::optional<UvLampStatistics> LoadedBoardLibrary::GetUVDetGLPParameter()
{
    UvLampStatistics lamp;
    const int answer = CALL_OR(0, GetUVDetGLPParameter, &lamp.LampSeconds, &lamp.Ignitions, &lamp.EnergyPercent);
    return answer == 1 ? std::optional(lamp) : std::nullopt;
}

std::optional<LedStatistics> LoadedBoardLibrary::GetLEDDetGLPParameter()
{
    LedStatistics led;
    const int answer =
        CALL_OR(-1, GetLEDDetGLPParameter, &led.WorkingMinutes, &led.PowerCycles, &led.ModuleWorkingMinutes);
    return answer >= 0 ? std::optional(led) : std::nullopt;
}

void LoadedBoardLibrary::ResetUVDetGLPParameter()
{
    CALL(ResetUVDetGLPParameter);
}

void LoadedBoardLibrary::SendRS(const QByteArray& bytes)
{
    CALL(SendRS, bytes.toStdString().c_str());
}

QByteArray LoadedBoardLibrary::GetRS()
{
    QByteArray bytes;
    TextBuffer text{};
    int length = 0;
    do {
        length = CALL_OR(0, GetRS, text.data());
        bytes.append(text.data(), length);
    } while (length == KatroTextSize - 1);
    return bytes;
}

void LoadedBoardLibrary::InitPeak(int intervalMs)
{
    CALL(InitPeak, Word(intervalMs));
}

bool LoadedBoardLibrary::SetParam(float slope, int filterFactor, int maxBaseline)
{
    return CALL_OR(-1, SetParam, slope, Word(filterFactor), Word(maxBaseline)) == 0;
}

PeakFlags LoadedBoardLibrary::DoPeak(float point)
{
    return {CALL_OR(std::uint8_t{}, DoPeak, point)};
}

void LoadedBoardLibrary::ForcePeakEnd()
{
    CALL(ForcePeakEnd);
}

void LoadedBoardLibrary::EndPeak()
{
    CALL(EndPeak);
}

static_assert(PeakTableRoom == KatroMaxPeaks && EventTableRoom == KatroMaxPeakEvents);

IntegratedPeaks LoadedBoardLibrary::Peak(const QString& path, std::span<const PeakDetectionWindow> windows,
                                         std::span<const float> limiterTimes, int channel)
{
    std::vector<::PeakResultEntry> peaks(KatroMaxPeaks);
    std::vector<::PeakEventEntry> events(KatroMaxPeakEvents);
    std::int16_t peakCount = 0;
    std::int16_t eventCount = 0;

    IntegratedPeaks found;
    found.Status =
        CALL_OR(PeakStatus::UnreadableFile, Peak, QFile::encodeName(path).constData(), WindowList(windows).data(),
                TimeList(limiterTimes).data(), peaks.data(), &peakCount, events.data(), &eventCount, Word(channel));
    for (const auto& peak : std::span(peaks).first(peakCount))
        found.Peaks.push_back(std::bit_cast<formats::PeakResultEntry>(peak));
    for (const auto& event : std::span(events).first(eventCount))
        found.Events.push_back(std::bit_cast<formats::PeakEventEntry>(event));
    if (found.Status == PeakStatus::Done)
        found.LeftOut = CALL_OR(0, PeaksLeftOut);
    return found;
}

std::vector<ManualPeakRecord> LoadedBoardLibrary::SetPeak(const QString& path, int channel, float start, float end,
                                                          std::span<const float> drops)
{
    std::vector<::ManualPeakRecord> records(drops.size() + 1);
    CALL(SetPeak, QFile::encodeName(path).constData(), Word(channel), start, end, TimeList(drops).data(),
         records.data());

    std::vector<ManualPeakRecord> measured;
    for (const auto& r : records) {
        if (r.StartKind != 0)
            measured.push_back({r.StartKind, r.EndKind, r.StartPoint, r.StartValue, r.EndPoint, r.EndValue, r.Height,
                                r.ManualApexTime, r.Area});
    }
    return measured;
}

SliceStatus LoadedBoardLibrary::MakeSlices(const QString& path, const QString& baseName)
{
    return CALL_OR(SliceStatus::UnreadableFile, MakeSlices, QFile::encodeName(path).constData(),
                   QFile::encodeName(baseName).constData());
}

} // namespace dv
