#include "KATRO/peaks/Integration.h"

#include "KATRO/peaks/BaselineSearch.h"
#include "KATRO/peaks/TableRoom.h"

#include <set>

namespace dv::katro {
namespace {

/// The true baseline of a peak can lie outside its window, so the search looks this far beyond it.
constexpr double MarginSeconds = 600;

/// The points that one window holds.
struct Section {
    int First = 0;
    int Last = 0;
    DetectionSettings Settings;
    /// How far the windows reach from here without a gap.
    int Earliest = 0;
    int Latest = 0;
};

/// A peak as the search in one section saw it.
struct Piece {
    Baseline Line;
    bool StartsAtDrop = false;
    bool EndsAtDrop = false;
};

std::vector<Section> SectionsOf(const StoredTrace& trace, std::span<const PeakDetectionWindow> windows)
{
    std::vector<Section> given;
    std::set<int> borders;
    for (const PeakDetectionWindow& window : windows) {
        const Section section{std::max(trace.PointAt(window.Start), 0),
                              std::min(trace.PointAt(window.End), trace.Points() - 1),
                              DetectionSettings{window.SlopeSensitivity, window.FilterFactor, window.MaxBaseline}};
        if (section.First < section.Last) {
            given.push_back(section);
            borders.insert({section.First, section.Last + 1});
        }
    }

    std::vector<Section> sections;
    for (auto border = borders.begin(); border != borders.end(); ++border) {
        const int first = *border;
        const auto holder = std::find_if(given.rbegin(), given.rend(),
                                         [&](const Section& s) { return s.First <= first && first <= s.Last; });
        if (holder == given.rend())
            continue;
        const int last = *std::next(border) - 1;
        const bool adjoins = !sections.empty() && sections.back().Last + 1 == first;
        if (adjoins && sections.back().Settings == holder->Settings)
            sections.back().Last = sections.back().Latest = last;
        else
            sections.push_back({first, last, holder->Settings, adjoins ? sections.back().Earliest : first, last});
    }
    for (std::size_t n = sections.size(); n-- > 1;) {
        if (sections[n - 1].Earliest == sections[n].Earliest)
            sections[n - 1].Latest = sections[n].Latest;
    }
    return sections;
}

/// The peaks whose apex lies in the section.
std::vector<Piece> PiecesOf(const StoredTrace& trace, const Section& section)
{
    const int margin = static_cast<int>(MarginSeconds / trace.SecondsPerPoint());
    const int offset = std::max(section.First - margin, 0);
    const int end = section.Last + std::min(margin + 1, trace.Points() - section.Last);
    const Signal signal = Signal(trace.Samples).subspan(offset, end - offset);

    std::vector<Piece> pieces;
    for (const Baseline& line : FindBaselines(signal, trace.SecondsPerPoint(), section.Settings)) {
        for (int n = 0; n < line.PeakCount(); ++n) {
            const int first = line.Border(n);
            const int last = line.Border(n + 1);
            const auto holds = [&](int point) {
                return section.First <= point + offset && point + offset <= section.Last;
            };
            if ((holds(first) && holds(last)) || holds(line.Apex(signal, first, last)))
                pieces.push_back({line.Part(first, last).Moved(offset), n > 0, n + 1 < line.PeakCount()});
        }
    }
    return pieces;
}

/// Strings the peaks of all sections together; fused ones keep their common baseline across the border of a window.
std::vector<Baseline> BaselinesOf(const StoredTrace& trace, std::span<const PeakDetectionWindow> windows)
{
    std::vector<Baseline> baselines;
    bool endsAtDrop = false;
    for (const Section& section : SectionsOf(trace, windows)) {
        for (const auto& [line, startsAtDrop, pieceEndsAtDrop] : PiecesOf(trace, section)) {
            const int taken = baselines.empty() ? 0 : baselines.back().End.Point;
            const int first = std::max({line.Start.Point, section.Earliest, taken});
            const int last = std::min(line.End.Point, section.Latest);
            // Two windows can both claim a peak whose apex lies on their border.
            if (first >= last || (line.Start.Point < taken && line.Apex(trace.Samples, first, last) == first))
                continue;

            const int gapAllowed = section.Settings.Limited().FilterFactor;
            Baseline part = line.Part(first, last);
            if (endsAtDrop && startsAtDrop && first - taken <= gapAllowed) {
                Baseline& joined = baselines.back();
                joined.Drops.push_back(taken);
                joined.End = part.End;
                joined.Riders.insert(joined.Riders.end(), part.Riders.begin(), part.Riders.end());
                joined.Dips.insert(joined.Dips.end(), part.Dips.begin(), part.Dips.end());
            } else {
                baselines.push_back(std::move(part));
            }
            endsAtDrop = pieceEndsAtDrop && last == line.End.Point;
        }
    }
    return baselines;
}

void AddDrop(std::vector<Baseline>& baselines, int point)
{
    for (Baseline& line : baselines) {
        const auto place = std::ranges::lower_bound(line.Drops, point);
        if (line.Start.Point < point && point < line.End.Point && (place == line.Drops.end() || *place != point)) {
            line.Drops.insert(place, point);
            // A rider that the drop cuts is divided like the rest of the group.
            std::erase_if(line.Riders,
                          [&](const Baseline& rider) { return rider.Start.Point < point && point < rider.End.Point; });
        }
    }
}

void TabulatePeak(const StoredTrace& trace, const Baseline& line, int first, int last, std::int16_t startKind,
                  std::int16_t endKind, PeakTables& tables)
{
    const int apex = line.Apex(trace.Samples, first, last);
    tables.Peaks.push_back({.ApexTime = trace.MinutesAt(apex),
                            .StartTime = trace.MinutesAt(first),
                            .EndTime = trace.MinutesAt(last),
                            .Area = static_cast<float>(line.Area(trace.Samples, first, last) * trace.SecondsPerPoint()),
                            .Height = static_cast<float>(trace.Samples[apex] - line.LevelAt(apex)),
                            .StartKind = startKind,
                            .EndKind = endKind});
}

void TabulateEvent(const StoredTrace& trace, int point, double level, std::int16_t kind, PeakTables& tables)
{
    const float sample = trace.Samples[point];
    const auto onLine = static_cast<float>(level);
    tables.Events.push_back({point, sample, kind == KatroDrop ? sample : onLine, onLine, kind});
}

void Tabulate(const StoredTrace& trace, const Baseline& line, PeakTables& tables)
{
    for (int n = 0; n < line.PeakCount(); ++n) {
        const int first = line.Border(n);
        const int last = line.Border(n + 1);
        TabulatePeak(trace, line, first, last, line.BorderKind(n), line.BorderKind(n + 1), tables);
        for (const Baseline& rider : line.RidersStartingIn(first, last)) {
            if (rider.End.Point <= last)
                TabulatePeak(trace, rider, rider.Start.Point, rider.End.Point, KatroBaselineStart, KatroBaselineEnd,
                             tables);
        }
    }
    // A rider's tangent is a baseline of its own: the common line ends where it begins and goes on where it ends.
    auto rider = line.Riders.begin();
    for (int n = 0; n <= line.PeakCount(); ++n) {
        const int point = line.Border(n);
        for (; rider != line.Riders.end() && rider->Start.Point < point; ++rider) {
            for (const auto& [at, kind] : {std::pair{rider->Start, KatroBaselineEnd},
                                           {rider->Start, KatroBaselineStart},
                                           {rider->End, KatroBaselineEnd},
                                           {rider->End, KatroBaselineStart}}) {
                const bool onRider = (kind == KatroBaselineStart) == (at.Point == rider->Start.Point);
                TabulateEvent(trace, at.Point, onRider ? at.Level : line.LevelAt(at.Point),
                              static_cast<std::int16_t>(kind), tables);
            }
        }
        TabulateEvent(trace, point, line.LevelAt(point), line.BorderKind(n), tables);
    }
}

} // namespace

PeakTables Integrate(const StoredTrace& trace, std::span<const PeakDetectionWindow> windows,
                     std::span<const float> limiterTimes)
{
    std::vector<Baseline> baselines = BaselinesOf(trace, windows);
    for (const float time : limiterTimes)
        AddDrop(baselines, trace.PointAt(time));
    PeakTables tables;
    tables.LeftOut = FitTable(baselines, trace.Samples, KatroMaxPeaks, KatroMaxPeakEvents);
    for (const Baseline& line : baselines)
        Tabulate(trace, line, tables);
    return tables;
}

std::vector<ManualPeakRecord> MeasureByHand(const StoredTrace& trace, float start, float end,
                                            std::span<const float> drops)
{
    const Signal signal = trace.Samples;
    if (signal.empty())
        return {};

    const auto onSample = [&](float minutes) {
        const int point = std::clamp(trace.PointAt(minutes), 0, trace.Points() - 1);
        return Anchor{point, signal[point]};
    };
    Baseline line{onSample(start), onSample(end)};
    if (line.End.Point < line.Start.Point)
        std::swap(line.Start, line.End);
    for (const float drop : drops)
        line.Drops.push_back(std::clamp(trace.PointAt(drop), line.Border(line.PeakCount() - 1), line.End.Point));

    std::vector<ManualPeakRecord> records;
    for (int n = 0; n < line.PeakCount(); ++n) {
        const int first = line.Border(n);
        const int last = line.Border(n + 1);
        const auto largest = static_cast<int>(std::max_element(&signal[first], &signal[last] + 1) - signal.data());
        records.push_back({.StartKind = line.BorderKind(n),
                           .EndKind = line.BorderKind(n + 1),
                           .StartPoint = first,
                           .StartValue = signal[first],
                           .EndPoint = last,
                           .EndValue = signal[last],
                           .Height = static_cast<float>(signal[largest] - line.LevelAt(largest)),
                           .ManualApexTime = trace.MinutesAt(largest),
                           .Area = static_cast<float>(line.Area(signal, first, last) * trace.SecondsPerPoint())});
    }
    return records;
}

} // namespace dv::katro
