#pragma once

#include "KATRO/peaks/Valleys.h"

#include <functional>
#include <optional>

namespace dv::katro {

/// Which summits share a baseline, where a group parts, and where its line rests on either side.
class Grouping {
public:
    explicit Grouping(const SearchBasis& basis)
        : basis(basis), signal(basis.signal), lastPoint(basis.lastPoint), summits(basis.summits.Found), valleys(basis)
    {}

    /// The baselines of all summits, in order.
    std::vector<Baseline> Run() const;

private:
    /// What lies between two neighbouring summits.
    struct Parting {
        /// Their flank walks meet.
        bool Fused = false;
        /// They may share a line.
        bool Close = false;
        /// The ends of the walks.
        Anchor Tail;
        Anchor Front;
        /// Both peaks have come well down where the walks end.
        bool Low = false;
        /// Both walks came to rest off their flanks where they meet, well down: the peaks are resolved, and the signal
        /// between them is baseline, unless it stands high above the line that the group would share, or the tail of
        /// an earlier peak still runs under them.
        bool Resolved = false;
        /// Both peaks have come well down where the walks end, and both flanks have run out there: the signal between
        /// them lies flat, and whether it parts them depends on how far the group's line passes beneath it.
        bool Flat = false;
        /// Both peaks have come well down, and the signal between them rests here, level and straight within its
        /// noise: it is baseline, and no line passes beneath it.
        std::optional<Anchor> Rest;
    };

    Parting Between(const Summit& left, const Summit& right) const;
    std::optional<Anchor> RestBetween(const Summit& left, const Summit& right, double drift) const;
    double RestTolerance(const Summit& left, const Summit& right) const;
    void Settle(std::size_t first, std::size_t last, int latest, std::span<const Parting> partings,
                std::vector<Baseline>& baselines) const;
    std::optional<std::size_t> PartingOf(std::size_t first, std::size_t last, const Baseline& line,
                                         std::span<const Parting> partings) const;
    bool PassesUnderRest(std::size_t n, const Baseline& line, const Parting& parting) const;
    static int RestWidth(const Summit& left, const Summit& right);
    std::optional<Baseline> HumpUnder(std::size_t first, std::size_t last, std::size_t n, const Baseline& line,
                                      std::span<const Parting> partings) const;
    static double LiftAbove(const Baseline& line, const Parting& parting);
    bool TailRunsUnder(std::size_t first, std::size_t n, const Baseline& line, std::span<const Parting> partings) const;
    double Raised(std::size_t n, const Baseline& line) const;
    /// Where the walks of a group's outer flanks end in one round.
    struct Ends {
        FlankWalk::Outcome Front;
        FlankWalk::Outcome Tail;
        /// The signal beyond each end can be seen, as far as the next round needs it.
        bool FrontSeen = true;
        bool TailSeen = true;
        /// Ends on the same points; their levels may differ in the last digits with the slope that they were walked on.
        bool Same(const Ends& other) const
        {
            return Front.End.Point == other.Front.End.Point && Tail.End.Point == other.Tail.End.Point;
        }
    };
    Baseline Underline(Group group, int earliest, int latest) const;
    const Ends& Lowest(std::span<const Ends> swing, const std::function<Baseline(const Ends&)>& lineOf,
                       const FlankWalk& frontWalk, const FlankWalk& tailWalk, double drift) const;
    bool OnAFloor(int nearer, int farther) const;
    void GoOnUnderCut(Baseline& line, const FlankWalk::Outcome& front, const FlankWalk::Outcome& tail,
                      double drift) const;
    bool WalkLevelled(const FlankWalk& walk, FlankWalk::Outcome& end, double slope, bool climbs) const;
    std::optional<double> SlopeBeyond(const Anchor& end, const FlankWalk& walk) const;
    void LowerOffRider(Anchor& end, const Anchor& other, const FlankWalk& walk, int step, double drift) const;
    bool RestsAt(const Anchor& end, const FlankWalk& walk, double least) const;
    bool MakeUpForRider(Anchor& end, const Anchor& other, const FlankWalk& walk, double least, double drift) const;
    /// A peak too gentle to be found behind an end, and the valley in which its tail ends.
    struct RiderBehind {
        Anchor Valley;
        /// How far it climbs above the end.
        double Rise = 0;
    };
    std::optional<RiderBehind> ValleyBehind(const Anchor& end, const FlankWalk& walk, double least, double drift) const;
    std::optional<Anchor> RestBehind(const Anchor& end, const FlankWalk& walk, double least, double drift) const;
    static int RestMeanWidth(const FlankWalk& walk);
    void EndAtRest(Anchor& end, const Anchor& other, const FlankWalk& walk, int step, double drift) const;
    void BeforeRestPassed(Anchor& end, const Anchor& other, const FlankWalk& walk, double drift) const;
    std::optional<int> RestOnTheWay(const Anchor& end, const FlankWalk& walk, double shortfall,
                                    const std::function<double(double, double)>& shortfallAt) const;
    void OntoTheSignal(Anchor& end, const FlankWalk& walk, int step) const;
    Anchor NearestSample(const Baseline& line, int from, int to) const;

    const SearchBasis& basis;
    Signal signal;
    int lastPoint;
    Group summits;
    Valleys valleys;
};

} // namespace dv::katro
