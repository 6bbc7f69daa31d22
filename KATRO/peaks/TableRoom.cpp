#include "KATRO/peaks/TableRoom.h"

#include <algorithm>
#include <queue>

namespace dv::katro {
namespace {

/// What can go: a peak between two borders of a line, or a rider, with its area.
struct Candidate {
    double Area = 0;
    int Line = 0;
    int Index = 0;
    bool Rider = false;
    bool operator>(const Candidate& other) const { return Area > other.Area; }
};

/// How many peaks and events the lines give in a table.
struct Entries {
    int Peaks = 0;
    int Events = 0;
};

Entries EntriesOf(std::span<const Baseline> baselines)
{
    Entries entries;
    for (const Baseline& line : baselines) {
        entries.Peaks += line.PeakEntries();
        entries.Events += line.EventEntries();
    }
    return entries;
}

class Table {
public:
    Table(std::vector<Baseline>& baselines, Signal signal, Entries entries)
        : lines(baselines), partGone(baselines.size()), riderGone(baselines.size()), riderPart(baselines.size()),
          firstRider(baselines.size()), peaks(entries.Peaks), events(entries.Events)
    {
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const Baseline& line = lines[l];
            const auto at = static_cast<int>(l);
            partGone[l].assign(static_cast<std::size_t>(line.PeakCount()), false);
            for (int n = 0; n < line.PeakCount(); ++n)
                queue.push({line.Area(signal, line.Border(n), line.Border(n + 1)), at, n, false});
            riderGone[l].assign(line.Riders.size(), false);
            for (std::size_t r = 0; r < line.Riders.size(); ++r) {
                const Baseline& rider = line.Riders[r];
                riderPart[l].push_back(
                    static_cast<int>(std::ranges::upper_bound(line.Drops, rider.Start.Point) - line.Drops.begin()));
                queue.push({rider.Area(signal, rider.Start.Point, rider.End.Point), at, static_cast<int>(r), true});
            }
            // The riders are in order, and so are the peaks that hold them.
            firstRider[l].assign(static_cast<std::size_t>(line.PeakCount()) + 1, static_cast<int>(line.Riders.size()));
            for (int r = static_cast<int>(line.Riders.size()) - 1; r >= 0; --r)
                firstRider[l][riderPart[l][r]] = r;
            for (int n = line.PeakCount() - 1; n >= 0; --n)
                firstRider[l][n] = std::min(firstRider[l][n], firstRider[l][n + 1]);
        }
    }

    /// Returns how many peaks were left out.
    int Fit(int peakRoom, int eventRoom)
    {
        int leftOut = 0;
        while ((peaks > peakRoom || events > eventRoom) && !queue.empty()) {
            const Candidate least = queue.top();
            queue.pop();
            leftOut += least.Rider ? LeaveOutRider(least.Line, least.Index) : LeaveOutPart(least.Line, least.Index);
        }
        Rebuild();
        return leftOut;
    }

private:
    int LeaveOutRider(int line, int index)
    {
        if (riderGone[line][index] || partGone[line][riderPart[line][index]])
            return 0;
        riderGone[line][index] = true;
        --peaks;
        events -= Baseline::RiderEvents;
        return 1;
    }

    /// The peak goes with the riders it holds. Its line ends where it began and begins again where it ended, so the
    /// peaks beside it keep their areas, and what lay above the line there belongs to no peak.
    int LeaveOutPart(int line, int index)
    {
        std::vector<bool>& gone = partGone[line];
        int riders = 0;
        for (int r = firstRider[line][index]; r < firstRider[line][index + 1]; ++r)
            riders += riderGone[line][r] ? 0 : 1;
        const bool before = index > 0 && !gone[index - 1];
        const bool after = index + 1 < static_cast<int>(gone.size()) && !gone[index + 1];
        gone[index] = true;
        peaks -= 1 + riders;
        // Between two kept neighbours a drop becomes an end and another a start; beside one, a drop becomes an end
        // or a start; alone, the line's two ends go.
        events -= Baseline::RiderEvents * riders + (before && after ? 0 : before || after ? 1 : Baseline::LineEvents);
        return 1 + riders;
    }

    void Rebuild()
    {
        std::vector<Baseline> kept;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            Baseline& line = lines[l];
            const std::vector<bool>& gone = partGone[l];
            std::size_t dip = 0;
            for (int first = 0; first < line.PeakCount();) {
                if (gone[first]) {
                    ++first;
                    continue;
                }
                int last = first;
                while (last + 1 < line.PeakCount() && !gone[last + 1])
                    ++last;
                kept.push_back(Piece(l, first, last, dip));
                first = last + 1;
            }
        }
        lines = std::move(kept);
    }

    /// The peaks `first` to `last` of a line, on the same straight, with their riders, those left out apart, and the
    /// dips within. Dips before `dip` lie before the piece.
    Baseline Piece(std::size_t l, int first, int last, std::size_t& dip)
    {
        Baseline& line = lines[l];
        Baseline piece{line.At(line.Border(first)), line.At(line.Border(last + 1))};
        piece.Drops.assign(line.Drops.begin() + first, line.Drops.begin() + last);
        for (int r = firstRider[l][first]; r < firstRider[l][last + 1]; ++r)
            (riderGone[l][r] ? piece.LeftOut : piece.Riders).push_back(std::move(line.Riders[r]));
        while (dip < line.Dips.size() && line.Dips[dip].Last < piece.Start.Point)
            ++dip;
        for (std::size_t d = dip; d < line.Dips.size() && line.Dips[d].First <= piece.End.Point; ++d)
            piece.Dips.push_back(
                {std::max(line.Dips[d].First, piece.Start.Point), std::min(line.Dips[d].Last, piece.End.Point)});
        return piece;
    }

    std::vector<Baseline>& lines;
    std::vector<std::vector<bool>> partGone;
    std::vector<std::vector<bool>> riderGone;
    /// The peak of its line, by border, that holds each rider.
    std::vector<std::vector<int>> riderPart;
    /// Of each peak of a line, and one past the last, the first rider it or a later one holds.
    std::vector<std::vector<int>> firstRider;
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> queue;
    int peaks;
    int events;
};

} // namespace

int FitTable(std::vector<Baseline>& baselines, Signal signal, int peakRoom, int eventRoom)
{
    const Entries entries = EntriesOf(baselines);
    if (entries.Peaks <= peakRoom && entries.Events <= eventRoom)
        return 0;
    return Table(baselines, signal, entries).Fit(peakRoom, eventRoom);
}

} // namespace dv::katro
