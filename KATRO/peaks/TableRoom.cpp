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

class Table {
public:
    Table(std::vector<Baseline>& baselines, Signal signal)
        : lines_(baselines), parts_(baselines.size()), gone_(baselines.size())
    {
        riderGone_.resize(baselines.size());
        riderPart_.resize(baselines.size());
        for (std::size_t l = 0; l < lines_.size(); ++l) {
            const Baseline& line = lines_[l];
            const int count = line.PeakCount();
            for (int n = 0; n < count; ++n) {
                parts_[l].push_back({.Area = line.Area(signal, line.Border(n), line.Border(n + 1)),
                                     .First = n,
                                     .Previous = n - 1,
                                     .Next = n + 1 < count ? n + 1 : -1});
                Queue(static_cast<int>(l), n);
            }
            riderGone_[l].assign(line.Riders.size(), false);
            for (std::size_t r = 0; r < line.Riders.size(); ++r) {
                const Baseline& rider = line.Riders[r];
                riderPart_[l].push_back(
                    static_cast<int>(std::ranges::upper_bound(line.Drops, rider.Start.Point) - line.Drops.begin()));
                queue_.push({rider.Area(signal, rider.Start.Point, rider.End.Point), static_cast<int>(l),
                             static_cast<int>(r), true, 0});
            }
            peaks_ += line.PeakEntries();
            events_ += line.EventEntries();
        }
    }

    void Fit(int peakRoom, int eventRoom)
    {
        while ((peaks_ > peakRoom || events_ > eventRoom) && !queue_.empty()) {
            const Candidate least = queue_.top();
            queue_.pop();
            if (gone_[least.Line])
                continue;
            if (least.Rider)
                DropRider(least);
            else if (parts_[least.Line][least.Index].JoinedTo < 0 &&
                     parts_[least.Line][least.Index].Version == least.Version)
                DropPart(least.Line, least.Index);
        }
        Rebuild();
    }

private:
    void Queue(int line, int index)
    {
        const Part& part = parts_[line][index];
        queue_.push({part.Area, line, index, false, part.Version});
    }

    /// The peak that `index` has joined by now.
    int Holder(int line, int index)
    {
        while (parts_[line][index].JoinedTo >= 0)
            index = parts_[line][index].JoinedTo;
        return index;
    }

    void DropRider(const Candidate& rider)
    {
        // What the rider had of the signal is its parent's again.
        const int parent = Holder(rider.Line, riderPart_[rider.Line][rider.Index]);
        riderGone_[rider.Line][rider.Index] = true;
        parts_[rider.Line][parent].Area += rider.Area;
        ++parts_[rider.Line][parent].Version;
        Queue(rider.Line, parent);
        --peaks_;
        events_ -= 4;
    }

    void DropPart(int line, int index)
    {
        Part& part = parts_[line][index];
        if (part.Previous < 0 && part.Next < 0) {
            gone_[line] = true;
            peaks_ -= 1 + static_cast<int>(std::ranges::count(riderGone_[line], false));
            events_ -= 2 + 4 * static_cast<int>(std::ranges::count(riderGone_[line], false));
            return;
        }
        const bool left =
            part.Next < 0 || (part.Previous >= 0 && parts_[line][part.Previous].Area <= parts_[line][part.Next].Area);
        const int into = left ? part.Previous : part.Next;
        Part& holder = parts_[line][into];
        holder.Area += part.Area;
        ++holder.Version;
        if (left) {
            holder.Next = part.Next;
            if (part.Next >= 0)
                parts_[line][part.Next].Previous = into;
        } else {
            holder.First = part.First;
            holder.Previous = part.Previous;
            if (part.Previous >= 0)
                parts_[line][part.Previous].Next = into;
        }
        part.JoinedTo = into;
        Queue(line, into);
        --peaks_;
        --events_;
    }

    void Rebuild()
    {
        std::vector<Baseline> kept;
        for (std::size_t l = 0; l < lines_.size(); ++l) {
            if (gone_[l])
                continue;
            Baseline& line = lines_[l];
            std::vector<int> drops;
            for (const Part& part : parts_[l]) {
                if (part.JoinedTo < 0 && part.First > 0)
                    drops.push_back(line.Border(part.First));
            }
            std::vector<Baseline> riders;
            for (std::size_t r = 0; r < line.Riders.size(); ++r) {
                if (!riderGone_[l][r])
                    riders.push_back(std::move(line.Riders[r]));
            }
            line.Drops = std::move(drops);
            line.Riders = std::move(riders);
            kept.push_back(std::move(line));
        }
        lines_ = std::move(kept);
    }

    std::vector<Baseline>& lines_;
    std::vector<std::vector<Part>> parts_;
    std::vector<bool> gone_;
    std::vector<std::vector<bool>> riderGone_;
    std::vector<std::vector<int>> riderPart_;
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> queue_;
    int peaks_ = 0;
    int events_ = 0;
};

} // namespace

void FitTable(std::vector<Baseline>& baselines, Signal signal, int peakRoom, int eventRoom)
{
    int peaks = 0;
    int events = 0;
    for (const Baseline& line : baselines) {
        peaks += line.PeakEntries();
        events += line.EventEntries();
    }
    if (peaks > peakRoom || events > eventRoom)
        Table(baselines, signal).Fit(peakRoom, eventRoom);
}

} // namespace dv::katro
