#include "KATRO/peaks/BaselineSearch.h"

#include "KATRO/peaks/FlankWalk.h"
#include "KATRO/peaks/Summits.h"

#include <optional>

namespace dv::katro {
namespace {

/// The baseline's slope and its two ends depend on each other; so many rounds settle them.
constexpr int SlopeRounds = 3;
/// A valley is baseline when it lies within the noise of the line, or within this share of its smaller neighbour.
constexpr double ResolvedValley = 0.002;
/// Or within this share of its larger neighbour, which has then come down to its foot, although never more than
/// this share of the smaller: a curved baseline lifts such a valley off the line, and a drop there would hand the
/// smaller peak the arch of the baseline as well.
constexpr double ResolvedLarger = 0.003;
constexpr double ResolvedLargerAtMost = 0.25;
constexpr double NoiseSpread = 2;
/// An end is looked behind when it is too high by this share of the peak's height and so many deviations: for so many
/// steps, until no more than this share of the excess is left.
constexpr double RiderHeight = 0.0025;
constexpr double RiderNoise = 6;
constexpr int RiderSteps = 16;
constexpr double RiderLeft = 0.2;
/// Peaks whose flank walks come to rest where they meet are resolved only if both have come down by this share of
/// their heights there, and the signal there stands no higher above the group's line than this share of the smaller.
constexpr double ResolvedDepth = 0.5;
constexpr double ResolvedLift = 0.2;
/// A flank has run out where, over half its half width, the signal varies by less than this share of its peak's height.
constexpr double FlatSpread = 0.03;
/// Where both flanks have run out between two neighbours and the signal stands higher above the group's line than this
/// share of the taller one's height, the baseline curves, and the group parts there.
constexpr double RaisedFlat = 0.25;
/// The baseline's slope beyond a walk's end is measured over so many half widths.
constexpr int BeyondWidths = 2;
/// Summits whose flank walks end within so many of their half widths of each other may share a line.
constexpr int CloseWidths = 3;
/// A valley this far below the line through the ends of its group, in deviations of a sample and in shares of the
/// smaller neighbour's height, is a dip of the baseline and no corner.
constexpr double DipNoise = 20;
constexpr double DipShare = 0.005;
/// The floor of a dip is the lowest mean of so many samples.
constexpr int DipWidth = 5;
/// A peak lower than this share of the peak before it, where that peak's tail holds the valley higher above the line
/// than this share of the rider's height, rides on the tail and is skimmed by a tangent. A drop would give the rider
/// at least that share of the tail under it, and the tangent costs the parent only a small share of its own area.
/// Analysts skim riders of a twentieth or a thirtieth of the parent's height, and drop one of a tenth: the line lies
/// halfway between a twentieth and a tenth.
constexpr double SkimmedHeight = 0.075;
constexpr double SkimmedValley = 0.25;
/// The rider's own front and the tail under it are estimated in turn, so many times.
constexpr int FrontRounds = 8;

class BaselineSearch {
public:
    BaselineSearch(Signal signal, double secondsPerPoint, const DetectionSettings& settings)
        : signal(signal), lastPoint(static_cast<int>(signal.size()) - 1), background(signal, secondsPerPoint),
          summits(FindSummits(signal, secondsPerPoint, background, settings)),
          noise(background.Noise(summits.Smoothing) * std::sqrt(summits.Smoothing))
    {}

    std::vector<Baseline> Run() const;

private:
    using Group = std::span<const Summit>;

    /// The lowest point between two fused summits.
    struct Valley {
        Anchor Bottom;
        /// So far above a baseline it still counts as lying on it.
        double Tolerance = 0;
        /// The summits on either side; none at the ends of a line.
        const Summit* Left = nullptr;
        const Summit* Right = nullptr;
        /// Below the baseline on both sides of its group.
        bool Dip = false;
    };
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
    };

    FlankWalk Walk(const Summit& summit, const Side& side, int limit) const;
    void Settle(std::size_t first, std::size_t last, int latest, std::span<const Parting> partings,
                std::vector<Baseline>& baselines) const;
    std::optional<std::size_t> PartingOf(std::size_t first, std::size_t last, const Baseline& line,
                                         std::span<const Parting> partings) const;
    static double LiftAbove(const Baseline& line, const Parting& parting);
    bool TailRunsUnder(std::size_t first, std::size_t n, const Baseline& line, std::span<const Parting> partings) const;
    double Raised(std::size_t n, const Baseline& line) const;
    Baseline Underline(Group group, int earliest, int latest) const;
    void LowerOffRider(Anchor& end, const Anchor& other, const FlankWalk& walk, int step, double drift) const;
    Valley ValleyBetween(const Summit& left, const Summit& right, const Baseline& line) const;
    void Divide(Baseline line, Group group, std::vector<Baseline>& baselines) const;
    void Skim(Baseline& piece, std::span<const Valley> drops) const;
    std::optional<Baseline> Tangent(const Baseline& piece, const Valley& valley, const Summit& parent, int limit,
                                    const Summit* next) const;
    void MarkDips(Baseline& piece, std::span<const Valley> drops) const;
    Anchor NearestSample(const Baseline& line, int from, int to) const;
    bool LiesFlat(const Summit& left, const Summit& right, int meeting, double drift) const;
    std::optional<double> SlopeBeyond(const Anchor& end, const FlankWalk& walk) const;

    Signal signal;
    int lastPoint;
    Background background;
    Summits summits;
    /// Of one sample.
    double noise;
};

FlankWalk BaselineSearch::Walk(const Summit& summit, const Side& side, int limit) const
{
    return {summit.Apex, side.Foot, limit, side.HalfWidth, summit.Height, noise};
}

std::vector<Baseline> BaselineSearch::Run() const
{
    const Group all = summits.Found;
    std::vector<Parting> partings;
    for (std::size_t n = 0; n + 1 < all.size(); ++n) {
        const Summit& left = all[n];
        const Summit& right = all[n + 1];
        const double drift = background.Drift(left.Tail.Foot);
        const auto tail = Walk(left, left.Tail, right.Front.Foot).Run(signal, drift);
        const auto front = Walk(right, right.Front, left.Tail.Foot).Run(signal, drift);
        const int gap = front.End.Point - tail.End.Point;
        const bool fused = tail.End.Point + tail.Step + front.Step >= front.End.Point;
        // A saddle between two tops is flat too, but high: resolved peaks have come well down where they meet.
        const bool low = left.Level - tail.End.Level >= ResolvedDepth * left.Height &&
                         right.Level - front.End.Level >= ResolvedDepth * right.Height;
        partings.push_back({fused, gap <= CloseWidths * (left.Tail.HalfWidth + right.Front.HalfWidth), tail.End,
                            front.End, low, fused && tail.Settled && front.Settled && low,
                            low && LiesFlat(left, right, (tail.End.Point + front.End.Point) / 2, drift)});
    }

    std::vector<Baseline> baselines;
    std::size_t groupStart = 0;
    for (std::size_t n = 0; n < all.size(); ++n) {
        if (n + 1 < all.size() && (partings[n].Fused || partings[n].Close))
            continue;
        Settle(groupStart, n, n + 1 < all.size() ? partings[n].Front.Point : lastPoint, partings, baselines);
        groupStart = n + 1;
    }
    return baselines;
}

/// Summits that may share a line share it unless the signal between two of them comes down to it; there the group
/// parts, and each side gets a line of its own.
void BaselineSearch::Settle(std::size_t first, std::size_t last, int latest, std::span<const Parting> partings,
                            std::vector<Baseline>& baselines) const
{
    const Group group = Group(summits.Found).subspan(first, last + 1 - first);
    const Baseline line = Underline(group, baselines.empty() ? 0 : baselines.back().End.Point, latest);
    const std::optional<std::size_t> parting = PartingOf(first, last, line, partings);
    if (!parting) {
        Divide(line, group, baselines);
        return;
    }
    Settle(first, *parting, partings[*parting].Front.Point, partings, baselines);
    Settle(*parting + 1, last, latest, partings, baselines);
}

/// Where a group parts: between resolved peaks that no tail runs under, at a flat stretch that stands high above the
/// group's line, or else where the signal comes down lowest to the line.
///
/// A baseline that curves, as a temperature programme's does, lifts the stretch between resolved peaks off the straight
/// line, but by little beside the peaks; a stretch that stands higher than a fifth of the smaller one is held up by
/// the peaks themselves, or by a peak too gentle to be found between them, and the line decides. The overlapping tails
/// of a cluster's large peaks may hold a flat stretch above the line too, but by a small share of those peaks. Where
/// the line passes further beneath it than a quarter of the taller neighbour's height, it runs under baseline that has
/// curved, and a drop would hand the peaks on either side a slab of that baseline.
std::optional<std::size_t> BaselineSearch::PartingOf(std::size_t first, std::size_t last, const Baseline& line,
                                                     std::span<const Parting> partings) const
{
    std::optional<std::size_t> parting;
    double lowest = 0;
    for (std::size_t n = first; n < last; ++n) {
        const double lift = LiftAbove(line, partings[n]);
        const auto [smaller, taller] = std::minmax(summits.Found[n].Height, summits.Found[n + 1].Height);
        if (partings[n].Resolved && lift <= ResolvedLift * smaller && !TailRunsUnder(first, n, line, partings))
            return n;
        if (partings[n].Flat && lift > RaisedFlat * taller)
            return n;
        if (partings[n].Fused)
            continue;
        const Valley valley = ValleyBetween(summits.Found[n], summits.Found[n + 1], line);
        const auto above = [&](const Anchor& a) { return a.Level - line.LevelAt(a.Point) - valley.Tolerance; };
        double height = std::min(above(partings[n].Tail), above(partings[n].Front));
        if (!valley.Dip)
            height = std::min(height, above(valley.Bottom));
        if (height <= lowest) {
            lowest = height;
            parting = n;
        }
    }
    return parting;
}

/// How far the signal where two walks end stands above the line, at the lower of the two ends.
double BaselineSearch::LiftAbove(const Baseline& line, const Parting& parting)
{
    const auto over = [&](const Anchor& a) { return a.Level - line.LevelAt(a.Point); };
    return std::min(over(parting.Tail), over(parting.Front));
}

/// Whether the tail of an earlier peak runs under the valley between two resolved peaks. Both have come down there, but
/// a tail that comes down under both holds their valley above the line, as a curved baseline would. It comes down
/// through the valley before them, which then stands higher still, and the group does not part there: the peaks that
/// the tail runs under share the line, and so do these. That valley may also stand high only because its two peaks
/// overlap there; not where both have come down by half their heights, nor where it stands higher above the line than
/// the smaller of them is tall, as between small riders on a tail. A valley that lies on the line, or lower than the
/// one before it, is baseline.
bool BaselineSearch::TailRunsUnder(std::size_t first, std::size_t n, const Baseline& line,
                                   std::span<const Parting> partings) const
{
    const double raised = Raised(n, line);
    if (raised <= 0 || n == first)
        return false;
    const double before = Raised(n - 1, line);
    const double smaller = std::min(summits.Found[n - 1].Height, summits.Found[n].Height);
    return before > raised && (partings[n - 1].Low || before > smaller);
}

/// How far the valley between a summit and the next stands above the line; none where it lies on it.
double BaselineSearch::Raised(std::size_t n, const Baseline& line) const
{
    const Valley valley = ValleyBetween(summits.Found[n], summits.Found[n + 1], line);
    const double height = valley.Bottom.Level - line.LevelAt(valley.Bottom.Point);
    return height > valley.Tolerance ? height : 0;
}

/// The line that touches the signal on both sides of the group.
Baseline BaselineSearch::Underline(Group group, int earliest, int latest) const
{
    FlankWalk frontWalk = Walk(group.front(), group.front().Front, std::min(earliest, group.front().Apex));
    FlankWalk tailWalk = Walk(group.back(), group.back().Tail, latest);
    // A narrow peak at the edge of a group stands on the flank of the tallest one.
    const Summit& tallest = *std::ranges::max_element(group, {}, &Summit::Height);
    frontWalk.HalfWidth = std::max(frontWalk.HalfWidth, tallest.Front.HalfWidth);
    tailWalk.HalfWidth = std::max(tailWalk.HalfWidth, tallest.Tail.HalfWidth);

    const double drift = background.Drift(tallest.Apex);
    Baseline line;
    FlankWalk::Outcome front;
    FlankWalk::Outcome tail;
    for (int round = 0; round < SlopeRounds; ++round) {
        // A walk is never sent further out than the signal beyond its end allows: at first not down a drift, and
        // then, where the line climbs away from the peak, by no slope steeper than the signal's beyond the end, since
        // a baseline that climbs under a peak may level out behind it.
        if (round == 0) {
            front = frontWalk.Run(signal, std::max(drift, 0.0));
            tail = tailWalk.Run(signal, std::min(drift, 0.0));
        } else {
            const double slope = line.Slope();
            const auto levelled = [&](const FlankWalk& walk, FlankWalk::Outcome& end, bool climbs) {
                if (!climbs) {
                    end = walk.Run(signal, slope);
                    return;
                }
                // Where the next peak, or the line before, leaves no room to see the signal beyond, nothing shows a
                // climb, and the walk takes none. Between the two lies a floor on which both flanks have come to rest:
                // the walk cannot tell its small waves from the last of the tail, and a line that climbs to a later
                // end would count the floor as peak, so the end is where the walk came off its flank. The ends of the
                // recording are no such floor.
                const std::optional<double> beyond = SlopeBeyond(end.End, walk);
                end = walk.Run(signal, std::clamp(beyond.value_or(0.0), std::min(slope, 0.0), std::max(slope, 0.0)));
                if (!beyond && walk.Limit != 0 && walk.Limit != lastPoint)
                    end.End = end.OffFlank;
            };
            levelled(frontWalk, front, slope < 0);
            levelled(tailWalk, tail, slope > 0);
        }
        line = {front.End, tail.End};

        // Where the recording cuts a peak off, the baseline goes on under it as it came.
        const double rise = drift * (line.End.Point - line.Start.Point);
        if (tail.CutShort && line.End.Point == lastPoint)
            line.End.Level = std::min(line.End.Level, line.Start.Level + rise);
        else if (front.CutShort && line.Start.Point == 0)
            line.Start.Level = std::min(line.Start.Level, line.End.Level - rise);
    }

    LowerOffRider(line.End, line.Start, tailWalk, tail.Step, drift);
    LowerOffRider(line.Start, line.End, frontWalk, front.Step, drift);

    const int start = line.Start.Point;
    const int end = line.End.Point;
    return {NearestSample(line, start, std::max(start, std::min(start + front.Step / 2, frontWalk.Foot))),
            NearestSample(line, end, std::min(end, std::max(end - tail.Step / 2, tailWalk.Foot)))};
}

/// The slope of the signal beyond the end of a walk, over two of its half widths; none where there is no room.
std::optional<double> BaselineSearch::SlopeBeyond(const Anchor& end, const FlankWalk& walk) const
{
    const int direction = walk.Limit < walk.Apex ? -1 : 1;
    const int room = std::abs(walk.Limit - end.Point);
    const int half = std::min(BeyondWidths * walk.HalfWidth, room / 2) / 2;
    if (half < std::max(walk.HalfWidth / 2, 2))
        return std::nullopt;
    const int near = end.Point + direction * half;
    const int far = end.Point + direction * 3 * half;
    return (MeanAround(signal, far, 2 * half) - MeanAround(signal, near, 2 * half)) / (far - near);
}

/// An end may have come to rest in the valley before a peak too gentle to be detected. Then it is higher than the other
/// end and the drift account for, and behind that peak the signal makes up the difference.
void BaselineSearch::LowerOffRider(Anchor& end, const Anchor& other, const FlankWalk& walk, int step,
                                   double drift) const
{
    const auto excessAt = [&](const Anchor& a) { return a.Level - other.Level - drift * (a.Point - other.Point); };
    const double excess = excessAt(end);
    if (excess < std::max(RiderHeight * walk.Height, RiderNoise * noise / std::sqrt(step)))
        return;

    const int stride = (walk.Limit < walk.Apex ? -1 : 1) * std::max(walk.HalfWidth / 2, 1);
    const int room = (walk.Limit - end.Point) / stride;
    const auto isMadeUp = [&](int steps) {
        const int point = end.Point + std::min(steps, room) * stride;
        return std::abs(excessAt({point, MeanAround(signal, point, std::abs(stride))})) < RiderLeft * excess;
    };
    // A curved baseline passes through the same level, but does not stay there.
    for (int steps = 1; steps <= std::min(RiderSteps, room); ++steps) {
        if (isMadeUp(steps) && isMadeUp(steps + RiderSteps / 2)) {
            end.Level -= excess;
            return;
        }
    }
}

/// Whether both flanks have run out between two neighbours, at the point midway between the ends of their walks: on
/// either side, over half the flank's half width, the signal against the drift varies by less than a small share of
/// that peak's height. Each side is judged by its own peak, so that the steep valley between a small peak and a tall
/// one is no flat stretch.
bool BaselineSearch::LiesFlat(const Summit& left, const Summit& right, int meeting, double drift) const
{
    const auto runsOut = [&](const Summit& summit, int halfWidth, int from, int to) {
        const int width = std::max(halfWidth / 3, 1);
        double lowest = HUGE_VAL;
        double highest = -HUGE_VAL;
        for (int point = from; point <= to; point += std::max(width / 2, 1)) {
            const double level = MeanAround(signal, point, width) - drift * (point - meeting);
            lowest = std::min(lowest, level);
            highest = std::max(highest, level);
        }
        return from <= to && highest - lowest < FlatSpread * summit.Height;
    };
    return runsOut(left, left.Tail.HalfWidth, std::max(meeting - left.Tail.HalfWidth / 2, left.Apex), meeting) &&
           runsOut(right, right.Front.HalfWidth, meeting, std::min(meeting + right.Front.HalfWidth / 2, right.Apex));
}

/// Manual integration draws its line from sample to sample. With ends on samples that lie on the line, a drop added by
/// hand leaves the baseline where it is.
Anchor BaselineSearch::NearestSample(const Baseline& line, int from, int to) const
{
    const auto distance = [&](int point) { return std::abs(signal[point] - line.LevelAt(point)); };
    int nearest = from;
    for (int point = from; point != to;) {
        point += to > from ? 1 : -1;
        if (distance(point) < distance(nearest))
            nearest = point;
    }
    return line.At(nearest);
}

BaselineSearch::Valley BaselineSearch::ValleyBetween(const Summit& left, const Summit& right,
                                                     const Baseline& line) const
{
    const int width = std::max(std::min(left.Tail.HalfWidth, right.Front.HalfWidth) / 3, 1);
    const auto lowest = [&](int first, int last, int stride, double tilt) {
        Anchor bottom{first, MeanAround(signal, first, width)};
        for (int point = first + stride; point <= last; point += stride) {
            const double level = MeanAround(signal, point, width);
            if (level < bottom.Level + tilt * (point - bottom.Point))
                bottom = {point, level};
        }
        return bottom;
    };
    const int first = left.Apex + 1;
    const int last = std::max(right.Apex - 1, first);
    const int coarse = std::max(width / 2, 1);
    // The valley lies lowest above the line. Where it would lie at a summit, that summit has no maximum above the
    // line, only in the signal, which a steep line tilts: the valley is then the signal's own lowest point between.
    double slope = line.Slope();
    int near = lowest(first, last, coarse, slope).Point;
    if (near - first <= coarse || last - near <= coarse) {
        slope = 0;
        near = lowest(first, last, coarse, slope).Point;
    }
    const Anchor bottom = lowest(std::max(near - coarse, first), std::min(near + coarse, last), 1 + coarse / 32, slope);
    const double smaller = std::min(left.Height, right.Height);
    const double depth = line.LevelAt(bottom.Point) - bottom.Level;
    // A dip lies below the baseline on both sides of its group, and not merely below the line that a sinking,
    // flattening baseline leaves above its own valleys. A narrow dip is measured at its floor, which the means
    // that find the valley smooth away. The signal falls into a dip and climbs out of it, as out of a negative peak;
    // where both flanks have run out at the valley, it rests there on a baseline that sags, and that is no dip.
    const double deep = std::max(DipNoise * noise, DipShare * smaller);
    double floor = bottom.Level;
    for (int point = std::max(bottom.Point - width, first); point <= std::min(bottom.Point + width, last); ++point)
        floor = std::min(floor, MeanAround(signal, point, DipWidth));
    const bool dip = depth > deep && floor < std::min(line.Start.Level, line.End.Level) - deep &&
                     !LiesFlat(left, right, bottom.Point, background.Drift(bottom.Point));
    const double larger = std::max(left.Height, right.Height);
    const double tolerance = std::max({NoiseSpread * noise / std::sqrt(width), ResolvedValley * smaller,
                                       std::min(ResolvedLarger * larger, ResolvedLargerAtMost * smaller)});
    return {bottom, tolerance, &left, &right, dip};
}

/// Bends the line at the valleys that reach it, and puts a drop at the others.
void BaselineSearch::Divide(Baseline line, Group group, std::vector<Baseline>& baselines) const
{
    std::vector<Valley> valleys;
    for (std::size_t n = 1; n < group.size(); ++n) {
        const Valley valley = ValleyBetween(group[n - 1], group[n], line);
        const int before = valleys.empty() ? line.Start.Point : valleys.back().Bottom.Point;
        if (valley.Bottom.Point > before && valley.Bottom.Point < line.End.Point)
            valleys.push_back(valley);
    }
    valleys.push_back({line.End});

    // The corners of the baseline, as a string pulled tight under the valleys would have them. A dip below the
    // baseline is no corner: the line runs on at the baseline's level across it.
    std::vector<Valley> corners{{line.Start}};
    for (const Valley& valley : valleys) {
        if (valley.Dip)
            continue;
        while (corners.size() > 1) {
            const Baseline straight{corners[corners.size() - 2].Bottom, valley.Bottom};
            const Valley& corner = corners.back();
            if (corner.Bottom.Level <= straight.LevelAt(corner.Bottom.Point) + corner.Tolerance)
                break;
            corners.pop_back();
        }
        corners.push_back(valley);
    }

    auto valley = valleys.begin();
    for (std::size_t n = 1; n < corners.size(); ++n) {
        Baseline& piece = baselines.emplace_back(Baseline{corners[n - 1].Bottom, corners[n].Bottom});
        const auto first = valley;
        for (; valley->Bottom.Point < piece.End.Point; ++valley)
            piece.Drops.push_back(valley->Bottom.Point);
        const std::span<const Valley> drops(first, valley);
        MarkDips(piece, drops);
        Skim(piece, drops);
        ++valley;
    }
}

/// Where the signal lies below the line at a dip, nothing of it counts.
void BaselineSearch::MarkDips(Baseline& piece, std::span<const Valley> drops) const
{
    for (const Valley& valley : drops) {
        if (!valley.Dip)
            continue;
        const auto below = [&](int point) { return signal[point] < piece.LevelAt(point); };
        int first = valley.Bottom.Point;
        int last = first;
        while (first > valley.Left->Apex && below(first - 1))
            --first;
        while (last < valley.Right->Apex && below(last + 1))
            ++last;
        piece.Dips.push_back({first, last});
    }
}

/// The tangent under a rider: from the valley before it to where the line from there touches the curve behind it.
/// None when the rider is not small beside its parent, or sits on no tail of it.
std::optional<Baseline> BaselineSearch::Tangent(const Baseline& piece, const Valley& valley, const Summit& parent,
                                                int limit, const Summit* next) const
{
    const Summit& rider = *valley.Right;
    const auto above = [&](const Anchor& a) { return a.Level - piece.LevelAt(a.Point); };
    // Beside its parent it is small; what it adds to what it sits on is its own height.
    const double height = rider.Level - valley.Bottom.Level;
    const double small = SkimmedHeight * above({parent.Apex, parent.Level});
    if (valley.Dip || height <= 0 || above({rider.Apex, rider.Level}) >= small || rider.Apex >= limit)
        return std::nullopt;

    // Of the valley's height, the rider's own front is what a Gaussian of the front's half width leaves there; the
    // rest is the tail it sits on. The half width is measured above that tail, and so the two settle in turn.
    const int start = valley.Bottom.Point;
    const int width = std::max(rider.Tail.HalfWidth / 3, 1);
    double front = 0;
    for (int round = 0; round < FrontRounds; ++round) {
        const double base = valley.Bottom.Level - front;
        const double halfway = (rider.Level + base) / 2;
        int half = rider.Apex;
        while (half > start && MeanAround(signal, half, width) > halfway)
            --half;
        const double widths = static_cast<double>(rider.Apex - start) / std::max(rider.Apex - half, 1);
        front = (rider.Level - base) * std::exp2(-widths * widths);
    }
    double tail = above(valley.Bottom) - front;
    // A rider close behind a tall peak and about as broad as its tail holds the valley up with its own front more than
    // that Gaussian tells. Its tail side does not stand on the parent: as far behind its middle as the valley lies
    // before, it stands as high as its front does at the valley, over what is left of the tail there. The tail falls
    // over that distance by about the share it falls over the same distance before the valley, as an exponential
    // tail does, so the tail at the valley is the valley's excess over that point, over the share the tail loses. Only
    // where the rider's tail side is seen clear of what comes behind it, and lies lower than the valley.
    const double level = (rider.Level + valley.Bottom.Level) / 2;
    int rise = rider.Apex;
    while (rise > start && MeanAround(signal, rise, width) > level)
        --rise;
    int fall = rider.Apex;
    while (fall < limit && MeanAround(signal, fall, width) > level)
        ++fall;
    const int mirror = rise + fall - start;
    const int before = std::max(2 * start - mirror, parent.Apex);
    if (2 * mirror - rider.Apex <= limit) {
        const double excess = above(valley.Bottom) - above({mirror, MeanAround(signal, mirror, width)});
        const double earlier = above({before, MeanAround(signal, before, width)});
        if (excess > valley.Tolerance && above(valley.Bottom) > 0 && earlier > above(valley.Bottom))
            tail = std::min(tail, excess / (1 - above(valley.Bottom) / earlier));
    }
    // Where the tail holds the valley higher above the line than the rider stands above it, the rider is a ripple on
    // the tail: a drop would hand it more of the tail than it has of its own, whatever holds up the valley behind it.
    // A ripple is no broader than the tail it rides on: a broad peak holds its valley up with its own front, more than
    // a Gaussian of the front's half width tells.
    const bool ripple = tail > height && rider.Front.HalfWidth <= parent.Tail.HalfWidth;

    const double from = MeanAround(signal, start, width);
    int end = limit;
    double flattest = HUGE_VAL;
    for (int point = rider.Apex + 1; point <= limit; ++point) {
        const double slope = (MeanAround(signal, point, width) - from) / (point - start);
        if (slope < flattest) {
            flattest = slope;
            end = point;
        }
    }
    // A rider on a tail ends on it no sooner behind its apex than it began before. Where the tangent runs into the
    // next valley, that valley must lie low: one that stands high is the front of the next peak, and no tail. Unless
    // the next peak rides on the same tail: then the tail, still falling, holds that valley lower than this one, and
    // the rider ends in it, however near its apex. A ripple ends where its tangent touches the curve in any case, be
    // it near its apex or in a valley that the next peak's front holds high.
    const bool intoValley = limit < piece.End.Point && end + width > limit;
    const double nextAbove = above({limit, MeanAround(signal, limit, width)});
    const bool chained = ripple || (intoValley && next && above({next->Apex, next->Level}) < small &&
                                    nextAbove < from - piece.LevelAt(start));
    if ((end < 2 * rider.Apex - start && !chained) || (intoValley && !chained && nextAbove > SkimmedValley * height))
        return std::nullopt;

    const Baseline tangent{{start, signal[start]}, {end, signal[end]}};
    // Unless a ripple, a rider gets from a drop the tail below the valley's level, and loses to the tangent its own
    // front below it: where its front holds up more of the valley than the tail does, the tangent costs it more than
    // the drop gives.
    const bool costly = !ripple && tail < above(valley.Bottom) - tail;
    if (tail <= SkimmedValley * height || costly || tangent.Area(signal, start, end) <= 0)
        return std::nullopt;
    return tangent;
}

/// Gives each small peak on the tail of a large one a tangent from its valley to its end, where the line from the
/// valley touches the curve behind it.
void BaselineSearch::Skim(Baseline& piece, std::span<const Valley> drops) const
{
    // The peak that the riders since the last drop sit on.
    const Summit* parent = nullptr;
    std::vector<int> kept;
    for (std::size_t n = 0; n < drops.size(); ++n) {
        const Valley& valley = drops[n];
        parent = parent ? parent : valley.Left;
        const int limit = n + 1 < drops.size() ? drops[n + 1].Bottom.Point : piece.End.Point;
        const Summit* next = n + 1 < drops.size() ? drops[n + 1].Right : nullptr;
        if (const auto tangent = Tangent(piece, valley, *parent, limit, next)) {
            piece.Riders.push_back(*tangent);
        } else {
            kept.push_back(valley.Bottom.Point);
            parent = nullptr;
        }
    }
    piece.Drops = std::move(kept);
}

} // namespace

std::vector<Baseline> FindBaselines(Signal signal, double secondsPerPoint, const DetectionSettings& settings)
{
    return signal.empty() ? std::vector<Baseline>() : BaselineSearch(signal, secondsPerPoint, settings.Limited()).Run();
}

} // namespace dv::katro
