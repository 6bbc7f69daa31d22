#include "KATRO/peaks/Valleys.h"

#include "KATRO/peaks/BaselineRules.h"
#include "KATRO/peaks/Skims.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dv::katro {

using namespace rules;

/// Whether both flanks have run out between two neighbours, at the point midway between the ends of their walks: on
/// either side, over half the flank's half width, the signal against the drift varies by less than a small share of
/// that peak's height. Each side is judged by its own peak, so that the steep valley between a small peak and a tall
/// one is no flat stretch.
///
/// The baseline rule "raised flat stretch", and where a valley is no dip.
bool Valleys::LiesFlat(const Summit& left, const Summit& right, int meeting, double drift) const
{
    const auto runsOut = [&](const Summit& summit, int halfWidth, int from, int to) {
        const int width = std::max(halfWidth / ValleyMeansPerHalfWidth, 1);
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

Valleys::Floor& Valleys::FloorAfter(const Summit& left) const
{
    const std::vector<Summit>& found = basis.summits.Found;
    // Sized once, so that no floor moves.
    if (floors.empty())
        floors.resize(found.size());
    const std::less<const Summit*> before;
    if (floors.size() != found.size() || before(&left, found.data()) || !before(&left, found.data() + found.size()))
        return floorsElsewhere[&left];
    return floors[&left - found.data()];
}

/// Smoothing leans the top of a narrow peak beside another towards the valley between them, and the more, the wider the
/// filter: the valley is sought up to where the signal itself, on means of three samples, stops climbing away from it.
///
/// Part of the baseline rule "valley".
int Valleys::TopOf(int apex, int away) const
{
    const int lastPoint = static_cast<int>(signal.size()) - 1;
    double level = MeanAround(signal, apex, LeastValleyWidth);
    while (apex + away >= 0 && apex + away <= lastPoint) {
        const double next = MeanAround(signal, apex + away, LeastValleyWidth);
        if (!(next > level))
            break;
        apex += away;
        level = next;
    }
    return apex;
}

const Valleys::Floor& Valleys::FloorBetween(const Summit& left, const Summit& right) const
{
    // They depend on nothing else.
    const int width =
        std::max(std::min(left.Tail.HalfWidth, right.Front.HalfWidth) / ValleyMeansPerHalfWidth, LeastValleyWidth);
    Floor& floor = FloorAfter(left);
    if (!floor.Levels.empty() && floor.LeftApex == left.Apex && floor.RightApex == right.Apex && floor.Width == width)
        return floor;
    const int first = TopOf(left.Apex, -1) + 1;
    const int last = std::max(TopOf(right.Apex, 1) - 1, first);
    // The levels of the pair before keep their memory.
    std::vector<double> levels = std::move(floor.Levels);
    floor = {.LeftApex = left.Apex,
             .RightApex = right.Apex,
             .Width = width,
             .First = first,
             .Last = last,
             .Coarse = std::max(width / 2, 1)};
    levels.clear();
    levels.reserve((last - first) / floor.Coarse + 1);
    MeansAround(signal, first, last, floor.Coarse, width, levels);
    floor.Levels = std::move(levels);
    floor.Own = LowestOf(floor, 0);
    return floor;
}

/// Where the coarse means lie lowest against a line of slope `tilt`.
int Valleys::LowestOf(const Floor& floor, double tilt)
{
    const std::vector<double>& means = floor.Levels;
    const auto pointOf = [&](std::size_t n) { return floor.First + static_cast<int>(n) * floor.Coarse; };
    // Against a level line, the first of the lowest.
    if (tilt == 0)
        return pointOf(static_cast<std::size_t>(std::ranges::min_element(means) - means.begin()));
    Anchor bottom{floor.First, means[0]};
    // Each lower mean is looked for from the lowest so far, so that no comparison waits for the one before.
    for (std::size_t n = 1; n < means.size(); ++n) {
        const Anchor from = bottom;
        while (n < means.size() && !(means[n] < from.Level + tilt * (pointOf(n) - from.Point)))
            ++n;
        if (n < means.size())
            bottom = {pointOf(n), means[n]};
    }
    return bottom.Point;
}

/// The lowest point between two tops, where a drop goes down, and how far above the line the valley may lie and still
/// be a corner.
///
/// The baseline rule "valley", and the tolerance of "corner or drop".
Valley Valleys::Between(const Summit& left, const Summit& right, const Baseline& line) const
{
    const Floor& floor = FloorBetween(left, right);
    const int width = floor.Width;
    const int first = floor.First;
    const int last = floor.Last;
    const int coarse = floor.Coarse;
    const auto atTop = [&](int point) { return point - first <= coarse || last - point <= coarse; };
    // The lowest of the finer means around a point of the coarse search.
    const auto around = [&](int point, double tilt) {
        const int from = std::max(point - coarse, first);
        const int to = std::min(point + coarse, last);
        const int stride = 1 + coarse / 32;
        Anchor bottom{from, MeanAround(signal, from, width)};
        for (int at = from + stride; at <= to; at += stride) {
            const double level = MeanAround(signal, at, width);
            if (level < bottom.Level + tilt * (at - bottom.Point))
                bottom = {at, level};
        }
        return bottom;
    };
    const auto ownBottom = [&] {
        Floor& known = FloorAfter(left);
        if (!known.OwnBottom)
            known.OwnBottom = around(floor.Own, 0);
        return *known.OwnBottom;
    };
    // Against the line the valley lies lowest above it. Where that would be at a summit, the summit has no maximum
    // above the line, only in the signal, which a steep line tilts: the valley is then the signal's own lowest point.
    const int aboveLine = LowestOf(floor, line.Slope());
    const int own = floor.Own;
    const Anchor bottom = atTop(aboveLine) ? ownBottom() : around(aboveLine, line.Slope());
    // A drop goes down from the signal's own lowest point, which a steep line would move towards the later summit.
    const int drop = atTop(own) ? bottom.Point : ownBottom().Point;
    const double smaller = std::min(left.Height, right.Height);
    const double larger = std::max(left.Height, right.Height);
    const double tolerance = std::max(ValleyNoise * noise / std::sqrt(width),
                                      std::min(ResolvedLarger * larger, ResolvedLargerAtMost * smaller));
    return {bottom, drop, tolerance, &left, &right, IsDip(left, right, line, bottom, width)};
}

/// A dip lies below the baseline on both sides of its group, and not merely below the line that a sinking, flattening
/// baseline leaves above its own valleys. A narrow dip is measured at its floor, which the means that find the valley
/// smooth away. The signal falls into a dip and climbs out of it, as out of a negative peak; where both flanks have
/// run out at the valley, it rests there on a baseline that sags, and that is no dip.
///
/// The baseline rule "dip", with `MarkDips` and `JoinHollows`.
bool Valleys::IsDip(const Summit& left, const Summit& right, const Baseline& line, const Anchor& bottom,
                    int width) const
{
    const int first = left.Apex + 1;
    const int last = std::max(right.Apex - 1, first);
    const double depth = line.LevelAt(bottom.Point) - bottom.Level;
    const double deep = DipNoise * noise;
    if (!(depth > deep))
        return false;
    double floor = bottom.Level;
    for (int point = std::max(bottom.Point - width, first); point <= std::min(bottom.Point + width, last); ++point)
        floor = std::min(floor, MeanAround(signal, point, DipWidth));
    return floor < std::min(line.Start.Level, line.End.Level) - deep &&
           !LiesFlat(left, right, bottom.Point, basis.background.Drift(bottom.Point));
}

/// The valleys between the summits of a group, in order and within its line.
std::vector<Valley> Valleys::Under(const Baseline& line, Group group) const
{
    std::vector<Valley> valleys;
    for (std::size_t n = 1; n < group.size(); ++n) {
        const Valley valley = Between(group[n - 1], group[n], line);
        const int before = valleys.empty() ? line.Start.Point : valleys.back().Bottom.Point;
        if (valley.Bottom.Point > before && valley.Bottom.Point < line.End.Point)
            valleys.push_back(valley);
    }
    valleys.push_back({line.End, line.End.Point});
    return valleys;
}

namespace {

/// Adds a stretch to the dips of a line, joined with those it overlaps, so that no sample counts twice.
void AddDip(Baseline& piece, const Stretch& dip)
{
    std::vector<Stretch>& dips = piece.Dips;
    dips.insert(std::ranges::lower_bound(dips, dip.First, {}, &Stretch::First), dip);
    std::vector<Stretch> joined;
    for (const Stretch& next : dips) {
        if (!joined.empty() && next.First <= joined.back().Last)
            joined.back().Last = std::max(joined.back().Last, next.Last);
        else
            joined.push_back(next);
    }
    dips = std::move(joined);
}

/// The string pulled tight under the valleys, from the start of the line: its corners only.
std::vector<Anchor> Tight(const Anchor& start, std::span<const Valley> valleys)
{
    std::vector<Anchor> tight{start};
    for (const Valley& valley : valleys) {
        if (valley.Dip)
            continue;
        while (tight.size() > 1 &&
               tight.back().Level >= Baseline{tight[tight.size() - 2], valley.Bottom}.LevelAt(tight.back().Point))
            tight.pop_back();
        tight.push_back(valley.Bottom);
    }
    return tight;
}

/// The corners of the baseline, as a string pulled tight under the valleys would have them. A valley that lies within
/// its tolerance of the straight between the corners beside it lies on the baseline, and is a corner too. Judged only
/// against its neighbours, though, each of a long row of raised valleys would lift the line by its tolerance again, as
/// along a train of peaks that overlap, and the line would end far above the baseline: a corner also lies within its
/// tolerance of the tight string, or of the group's own line, on which the baseline rests at both ends. A dip below the
/// baseline is no corner: the line runs on at the baseline's level across it.
///
/// The baseline rule "corner or drop", with `Tight`.
std::vector<Valley> Corners(const Baseline& line, std::span<const Valley> valleys)
{
    const std::vector<Anchor> tight = Tight(line.Start, valleys);
    const auto tightAt = [&](int point) {
        const auto after = std::ranges::lower_bound(tight, point, {}, &Anchor::Point);
        return after == tight.begin() ? after->Level : Baseline{*(after - 1), *after}.LevelAt(point);
    };
    const auto onBaseline = [&](const Valley& corner) {
        const Anchor& at = corner.Bottom;
        return at.Level <= tightAt(at.Point) + corner.Tolerance ||
               std::abs(at.Level - line.LevelAt(at.Point)) <= corner.Tolerance;
    };

    std::vector<Valley> corners{{line.Start, line.Start.Point}};
    for (const Valley& valley : valleys) {
        if (valley.Dip)
            continue;
        while (corners.size() > 1) {
            const Baseline straight{corners[corners.size() - 2].Bottom, valley.Bottom};
            const Valley& corner = corners.back();
            if (corner.Bottom.Level <= straight.LevelAt(corner.Bottom.Point) + corner.Tolerance && onBaseline(corner))
                break;
            corners.pop_back();
        }
        corners.push_back(valley);
    }
    return corners;
}

/// A step of the baseline between two corners of the string, under riders. The signal between a cluster's peaks and
/// the riders beside it comes down to the level of the corner on the cluster's side, with the drift, within a
/// valley's tolerance: the baseline still runs there, and steps away under the riders only. The string pulled tight
/// from that corner to where the signal rests beyond them would pass beneath that valley, and beneath every valley of
/// the cluster, and hand each peak a wedge of the baseline's fall; the valley is a corner too.
///
/// The baseline rule "step under riders", with `WithSteps`.
std::optional<Valley> StepUnderRiders(const Valley& from, const Valley& to, std::span<const Valley> between,
                                      double drift)
{
    double tallest = 0;
    for (const Valley& valley : between)
        tallest = std::max({tallest, valley.Left->Height, valley.Right->Height});
    const auto isRider = [&](const Summit* summit) { return summit->Height < SkimmedHeight * tallest; };
    const Baseline straight{from.Bottom, to.Bottom};
    const auto onLevelOf = [&](const Valley& valley, const Anchor& corner) {
        const Anchor& at = valley.Bottom;
        return !valley.Dip &&
               std::abs(at.Level - corner.Level - drift * (at.Point - corner.Point)) <= valley.Tolerance &&
               at.Level - straight.LevelAt(at.Point) > valley.Tolerance;
    };
    for (auto valley = between.rbegin(); valley != between.rend() && isRider(valley->Right); ++valley) {
        if (onLevelOf(*valley, from.Bottom))
            return *valley;
    }
    for (auto valley = between.begin(); valley != between.end() && isRider(valley->Left); ++valley) {
        if (onLevelOf(*valley, to.Bottom))
            return *valley;
    }
    return std::nullopt;
}

/// The corners, with the steps of the baseline under riders between them. From a step the string is pulled tight
/// again on either side: the straight from a step's raised corner would pass above the valleys of the riders below
/// it, and hand them less than nothing.
std::vector<Valley> WithSteps(std::span<const Valley> corners, std::span<const Valley> valleys,
                              const Background& background)
{
    std::vector<Valley> stepped{corners.front()};
    // The corners of the string from `from` to the valley at `to`, which ends the span, and that valley.
    const auto tightenTo = [&](const Valley& from, std::span<const Valley>::iterator first,
                               std::span<const Valley>::iterator to) {
        const std::vector<Valley> tight = Corners(Baseline{from.Bottom, to->Bottom}, {first, to + 1});
        stepped.insert(stepped.end(), tight.begin() + 1, tight.end());
    };
    auto first = valleys.begin();
    for (std::size_t n = 1; n < corners.size(); ++n) {
        while (first != valleys.end() && first->Bottom.Point <= corners[n - 1].Bottom.Point)
            ++first;
        auto last = first;
        while (last != valleys.end() && last->Bottom.Point < corners[n].Bottom.Point)
            ++last;
        const double drift = background.Drift(corners[n - 1].Bottom.Point);
        if (const std::optional<Valley> step = StepUnderRiders(corners[n - 1], corners[n], {first, last}, drift)) {
            auto at = first;
            while (at->Bottom.Point < step->Bottom.Point)
                ++at;
            tightenTo(corners[n - 1], first, at);
            tightenTo(*at, at + 1, last);
        } else {
            stepped.push_back(corners[n]);
        }
    }
    return stepped;
}

} // namespace

void Valleys::Divide(const Baseline& line, Group group, std::vector<Baseline>& baselines) const
{
    const std::vector<Valley> valleys = Under(line, group);
    const std::vector<Valley> corners = WithSteps(Corners(line, valleys), valleys, basis.background);
    auto valley = valleys.begin();
    for (std::size_t n = 1; n < corners.size(); ++n) {
        Baseline& piece = baselines.emplace_back(Baseline{corners[n - 1].Bottom, corners[n].Bottom});
        const auto first = valley;
        for (; valley->Bottom.Point < piece.End.Point; ++valley)
            piece.Drops.push_back(valley->Drop);
        std::vector<Valley> drops(first, valley);
        MarkDips(piece, drops);
        JoinHollows(piece, drops);
        Skim(signal, piece, drops);
        ++valley;
    }
}

/// A stretch between drops that nowhere stands above the line, or holds no area above it, as a bump between two dips
/// can, is no peak: it is a dip too, and joins the peak beside it.
void Valleys::JoinHollows(Baseline& piece, std::vector<Valley>& drops) const
{
    for (std::size_t n = 0; n <= drops.size() && !drops.empty();) {
        const int first = n == 0 ? piece.Start.Point : drops[n - 1].Drop;
        const int last = n == drops.size() ? piece.End.Point : drops[n].Drop;
        bool standsAbove = false;
        for (int point = first; point <= last && !standsAbove; ++point)
            standsAbove = signal[point] > piece.LevelAt(point);
        if (standsAbove && piece.Area(signal, first, last) > 0) {
            ++n;
            continue;
        }
        AddDip(piece, {first, last});
        drops.erase(drops.begin() + static_cast<std::ptrdiff_t>(n == drops.size() ? n - 1 : n));
    }
}

/// Where the signal lies below the line at a dip, nothing of it counts.
void Valleys::MarkDips(Baseline& piece, std::span<const Valley> drops) const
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
        AddDip(piece, {first, last});
    }
}

} // namespace dv::katro
