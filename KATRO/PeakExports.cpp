#include "KATRO/Library.h"
#include "KATRO/peaks/Integration.h"
#include "KATRO/peaks/Slices.h"

using namespace dv::katro;
using std::int16_t;
using std::int32_t;

namespace {

constexpr int MaxPathCharacters = 259;

/// What the latest `Peak` of this thread left out of its table.
thread_local int16_t peaksLeftOut = 0;

/// Without InitPeak the detector starts at its first use, at the interval of the board.
PeakDetector& OnlineDetector(Library& library)
{
    if (!library.OnlineDetector)
        library.OnlineDetector.emplace(library.Instrument.Settings.IntegrationPresets,
                                       library.Instrument.Sampler.IntervalMs() / 1000.0);
    return *library.OnlineDetector;
}

template <class Entry, class Time = std::identity>
std::span<const Entry> UpToEndMark(const Entry* list, Time time = {})
{
    std::size_t count = 0;
    while (list && std::invoke(time, list[count]) > -1)
        ++count;
    return {list, count};
}

bool IsUsablePath(const char* path)
{
    const auto beginsCharacter = [](unsigned char byte) { return (byte & 0xC0) != 0x80; };
    return path && std::ranges::count_if(std::string_view(path), beginsCharacter) <= MaxPathCharacters;
}

} // namespace

void InitPeak(int16_t intervalMs)
{
    Tell([&](Library& l) {
        const int usable = intervalMs > 0 ? intervalMs : l.Instrument.Sampler.IntervalMs();
        l.OnlineDetector.emplace(l.Instrument.Settings.IntegrationPresets, usable / 1000.0);
    });
}

int16_t SetParam(float slope, int16_t filterFactor, int16_t maxBaseline)
{
    const DetectionSettings settings{slope, filterFactor, static_cast<float>(maxBaseline)};
    if (settings != settings.Limited())
        return -1;
    Tell([&](Library& l) { OnlineDetector(l).Configure(settings); });
    return 0;
}

int32_t DoPeak(float point)
{
    return Ask(0, [&](Library& l) { return OnlineDetector(l).Next(point); });
}

void ForcePeakEnd()
{
    Tell([](Library& l) {
        if (l.OnlineDetector)
            l.OnlineDetector->ForceEnd();
    });
}

void EndPeak()
{
    Tell([](Library& l) { l.OnlineDetector.reset(); });
}

int32_t Peak(const char* path, const PeakDetectionWindow* windows, const float* limiterTimes, PeakResultEntry* peaks,
             int16_t* peakCount, PeakEventEntry* events, int16_t* eventCount, int16_t channel)
{
    peaksLeftOut = 0;
    if (!InRange(channel, 1, KatroLogicalChannels) || !path || !peaks || !peakCount || !events || !eventCount)
        return KatroBadArgument;

    return Guarded<int32_t>(KatroNoMemory, [&]() -> int32_t {
        const StoredTrace trace = ReadTrace(path, channel);
        if (trace.Status != KatroOk)
            return trace.Status;

        const PeakTables tables =
            Integrate(trace, UpToEndMark(windows, &PeakDetectionWindow::Start), UpToEndMark(limiterTimes));
        for (PeakResultEntry peak : tables.Peaks) {
            peak.Amount = peaks->Amount;
            *peaks++ = peak;
        }
        std::ranges::copy(tables.Events, events);
        *peakCount = static_cast<int16_t>(tables.Peaks.size());
        *eventCount = static_cast<int16_t>(tables.Events.size());
        peaksLeftOut = static_cast<int16_t>(std::min<int>(tables.LeftOut, INT16_MAX));
        return KatroOk;
    });
}

int16_t PeaksLeftOut()
{
    return peaksLeftOut;
}

int32_t SetPeak(const char* path, int16_t channel, float start, float end, const float* drops,
                ManualPeakRecord* records)
{
    if (!path || !records)
        return 0;
    return Guarded(0, [&] {
        std::ranges::copy(MeasureByHand(ReadTrace(path, channel), start, end, UpToEndMark(drops)), records);
        return 0;
    });
}

int32_t MakeSlices(const char* path, const char* baseName)
{
    if (!IsUsablePath(path) || !IsUsablePath(baseName))
        return KatroBadArgument;
    return Guarded<int32_t>(KatroNoMemory, [&] { return WriteSlices(path, baseName); });
}
