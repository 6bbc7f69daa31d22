#pragma once

#include "KATRO/peaks/Integration.h"

#include "KATRO/MadeSignal.h"

#include <string>

// Integrating made signals, and the truths to hold the tables against.
namespace dv::test {

using katro::PeakTables;

inline PeakDetectionWindow Window(float startSeconds, float endSeconds, float slope = 500, int filter = 5)
{
    return {startSeconds / 60, endSeconds / 60, slope, 250, filter};
}

inline PeakTables Integrate(const MadeSignal& signal, std::vector<PeakDetectionWindow> windows = {Window(0, 1e5)},
                            std::vector<float> limiterTimes = {})
{
    return katro::Integrate(signal.Trace(), windows, limiterTimes);
}

inline std::string Kinds(const PeakTables& tables)
{
    std::string kinds;
    for (const PeakEventEntry& event : tables.Events)
        kinds += std::to_string(event.Kind);
    return kinds;
}

/// The same signal at another sampling interval.
inline MadeSignal SampledEvery(MadeSignal signal, int intervalMs)
{
    signal.IntervalMs = intervalMs;
    return signal;
}

inline double TotalArea(const PeakTables& tables)
{
    double total = 0;
    for (const PeakResultEntry& peak : tables.Peaks)
        total += peak.Area;
    return total;
}

/// What an analyst's line gives: the clean signal above a line through (0, 0) and (600 s, `drift` x 10), from `from`
/// to `to` seconds, with what lies below the line left out.
inline double AreaAbove(const MadeSignal& signal, double from, double to)
{
    constexpr double Step = 0.002;
    double area = 0;
    for (double seconds = from; seconds < to; seconds += Step)
        area += std::max(signal.Clean(seconds) - signal.Drift * seconds / 60, 0.0) * Step;
    return area;
}

/// The clean signal above the made baseline, the drift's and the curve's, from `from` to `to` seconds.
inline double AreaAboveItsBaseline(const MadeSignal& signal, double from, double to)
{
    constexpr double Step = 0.002;
    double area = 0;
    for (double seconds = from; seconds < to; seconds += Step)
        area += (signal.Clean(seconds) - signal.Drift * seconds / 60 - signal.Baseline(seconds)) * Step;
    return area;
}

/// Where the clean signal lies lowest between two times.
inline double ValleyOf(const MadeSignal& signal, double from, double to)
{
    double valley = from;
    for (double seconds = from; seconds < to; seconds += 0.002) {
        if (signal.Clean(seconds) < signal.Clean(valley))
            valley = seconds;
    }
    return valley;
}

/// The area above the tangent from the valley before a rider to where it touches the clean signal behind the apex, no
/// later than `latest` seconds.
inline double AreaAboveTangent(const MadeSignal& signal, double valley, double apex, double latest = HUGE_VAL)
{
    const auto slopeTo = [&](double seconds) {
        return (signal.Clean(seconds) - signal.Clean(valley)) / (seconds - valley);
    };
    double end = apex + 0.01;
    for (double seconds = end; seconds < std::min(signal.Seconds, latest); seconds += 0.01) {
        if (slopeTo(seconds) < slopeTo(end))
            end = seconds;
    }
    double area = 0;
    for (double seconds = valley; seconds < end; seconds += 0.002)
        area += (signal.Clean(seconds) - signal.Clean(valley) - slopeTo(end) * (seconds - valley)) * 0.002;
    return area;
}

} // namespace dv::test
