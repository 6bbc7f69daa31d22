#include "KATRO/peaks/TableRoom.h"

#include <algorithm>
#include <queue>

namespace dv::katro {
namespace {

/// A peak between two borders of a line. Peaks that have joined a neighbour name the one they joined.
struct Part {
    double Area = 0;
    /// The border, of the line's own, at which it begins.
    int First = 0;
    int Previous = -1;
    int Next = -1;
    int JoinedTo = -1;
    int Version = 0;
};

/// What can go: a peak of a line, or a rider, with its area when it was queued.
struct Candidate {
    double Area = 0;
    int Line = 0;
    int Index = 0;
    bool Rider = false;
    int Version = 0;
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
        : lines(baselines), parts(baselines.size()), gone(baselines.size()), peaks(entries.Peaks),
          events(entries.Events)
    {
        riderGone.resize(baselines.size());
        riderPart.resize(baselines.size());
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const Baseline& line = lines[l];
            const int count = line.PeakCount();
            for (int n = 0; n < count; ++n) {
                parts[l].push_back({.Area = line.Area(signal, line.Border(n), line.Border(n + 1)),
                                    .First = n,
                                    .Previous = n - 1,
                                    .Next = n + 1 < count ? n + 1 : -1});
                Queue(static_cast<int>(l), n);
            }
            riderGone[l].assign(line.Riders.size(), false);
            for (std::size_t r = 0; r < line.Riders.size(); ++r) {
                const Baseline& rider = line.Riders[r];
                riderPart[l].push_back(
                    static_cast<int>(std::ranges::upper_bound(line.Drops, rider.Start.Point) - line.Drops.begin()));
                queue.push({rider.Area(signal, rider.Start.Point, rider.End.Point), static_cast<int>(l),
                            static_cast<int>(r), true, 0});
            }
        }
    }

    void Fit(int peakRoom, int eventRoom)
    {
        while ((peaks > peakRoom || events > eventRoom) && !queue.empty()) {
            const Candidate least = queue.top();
            queue.pop();
            if (gone[least.Line])
                continue;
            if (least.Rider)
                DropRider(least);
            else if (parts[least.Line][least.Index].JoinedTo < 0 &&
                     parts[least.Line][least.Index].Version == least.Version)
                DropPart(least.Line, least.Index);
        }
        Rebuild();
    }

private:
    void Queue(int line, int index)
    {
        const Part& part = parts[line][index];
        queue.push({part.Area, line, index, false, part.Version});
    }

    /// The peak that `index` has joined by now.
    int Holder(int line, int index)
    {
        while (parts[line][index].JoinedTo >= 0)
            index = parts[line][index].JoinedTo;
        return index;
    }

    void DropRider(const Candidate& rider)
    {
        // What the rider had of the signal is its parent's again.
        const int parent = Holder(rider.Line, riderPart[rider.Line][rider.Index]);
        riderGone[rider.Line][rider.Index] = true;
        parts[rider.Line][parent].Area += rider.Area;
        ++parts[rider.Line][parent].Version;
        Queue(rider.Line, parent);
        --peaks;
        events -= Baseline::RiderEvents;
    }

    void DropPart(int line, int index)
    {
        Part& part = parts[line][index];
        if (part.Previous < 0 && part.Next < 0) {
            gone[line] = true;
            const int riders = static_cast<int>(std::ranges::count(riderGone[line], false));
            peaks -= 1 + riders;
            events -= Baseline::LineEvents + Baseline::RiderEvents * riders;
            return;
        }
        const bool left =
            part.Next < 0 || (part.Previous >= 0 && parts[line][part.Previous].Area <= parts[line][part.Next].Area);
        const int into = left ? part.Previous : part.Next;
        Part& holder = parts[line][into];
        holder.Area += part.Area;
        ++holder.Version;
        if (left) {
            holder.Next = part.Next;
            if (part.Next >= 0)
                parts[line][part.Next].Previous = into;
        } else {
            holder.First = part.First;
            holder.Previous = part.Previous;
            if (part.Previous >= 0)
                parts[line][part.Previous].Next = into;
        }
        part.JoinedTo = into;
        Queue(line, into);
        --peaks;
        --events;
    }

    void Rebuild()
    {
        std::vector<Baseline> kept;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            if (gone[l])
                continue;
            Baseline& line = lines[l];
            std::vector<int> drops;
            for (const Part& part : parts[l]) {
                if (part.JoinedTo < 0 && part.First > 0)
                    drops.push_back(line.Border(part.First));
            }
            std::vector<Baseline> riders;
            for (std::size_t r = 0; r < line.Riders.size(); ++r) {
                if (!riderGone[l][r])
                    riders.push_back(std::move(line.Riders[r]));
            }
            line.Drops = std::move(drops);
            line.Riders = std::move(riders);
            kept.push_back(std::move(line));
        }
        lines = std::move(kept);
    }

    std::vector<Baseline>& lines;
    std::vector<std::vector<Part>> parts;
    std::vector<bool> gone;
    std::vector<std::vector<bool>> riderGone;
    std::vector<std::vector<int>> riderPart;
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> queue;
    int peaks;
    int events;
};

} // namespace

void FitTable(std::vector<Baseline>& baselines, Signal signal, int peakRoom, int eventRoom)
{
    const Entries entries = EntriesOf(baselines);
    if (entries.Peaks > peakRoom || entries.Events > eventRoom)
        Table(baselines, signal, entries).Fit(peakRoom, eventRoom);
}

} // namespace dv::katro
