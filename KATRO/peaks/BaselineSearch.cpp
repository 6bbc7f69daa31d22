#include "KATRO/peaks/BaselineSearch.h"

#include "KATRO/peaks/FlankWalk.h"
#include "KATRO/peaks/Summits.h"

namespace dv::katro {
namespace {

/// The baseline's slope and its two ends depend on each other; so many rounds settle them.
constexpr int SlopeRounds = 3;
/// A valley is baseline when it lies within the noise of the line, or within this share of its smaller neighbour.
constexpr double ResolvedValley = 0.002;
constexpr double NoiseSpread = 2;
/// An end is looked behind when it is too high by this share of the peak's height and so many deviations: for so many
/// steps, until no more than this share of the excess is left.
constexpr double RiderHeight = 0.0025;
constexpr double RiderNoise = 6;
constexpr int RiderSteps = 16;
constexpr double RiderLeft = 0.2;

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
    };

    FlankWalk Walk(const Summit& summit, const Side& side, int limit) const;
    Baseline Underline(Group group, int earliest, int latest) const;
    void LowerOffRider(Anchor& end, const Anchor& other, const FlankWalk& walk, int step, double drift) const;
    Valley ValleyBetween(const Summit& left, const Summit& right, double slope) const;
    void Divide(Baseline line, Group group, std::vector<Baseline>& baselines) const;
    Anchor NearestSample(const Baseline& line, int from, int to) const;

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
    std::vector<Baseline> baselines;
    std::size_t groupStart = 0;
    for (std::size_t n = 0; n < all.size(); ++n) {
        int latest = lastPoint;
        if (n + 1 < all.size()) {
            // Two summits are fused unless some baseline lies between the one's tail and the other's front.
            const Summit& left = all[n];
            const Summit& right = all[n + 1];
            const double drift = background.Drift(left.Tail.Foot);
            const auto tail = Walk(left, left.Tail, right.Front.Foot).Run(signal, drift);
            const auto front = Walk(right, right.Front, left.Tail.Foot).Run(signal, drift);
            if (tail.End.Point + tail.Step + front.Step >= front.End.Point)
                continue;
            latest = front.End.Point;
        }
        const Group group = all.subspan(groupStart, n + 1 - groupStart);
        Divide(Underline(group, baselines.empty() ? 0 : baselines.back().End.Point, latest), group, baselines);
        groupStart = n + 1;
    }
    return baselines;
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
        const double slope = round == 0 ? drift : line.Slope();
        front = frontWalk.Run(signal, slope);
        tail = tailWalk.Run(signal, slope);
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

BaselineSearch::Valley BaselineSearch::ValleyBetween(const Summit& left, const Summit& right, double slope) const
{
    const int width = std::max(std::min(left.Tail.HalfWidth, right.Front.HalfWidth) / 3, 1);
    const auto lowest = [&](int first, int last, int stride) {
        Anchor bottom{first, MeanAround(signal, first, width)};
        for (int point = first + stride; point <= last; point += stride) {
            const double level = MeanAround(signal, point, width);
            if (level < bottom.Level + slope * (point - bottom.Point))
                bottom = {point, level};
        }
        return bottom;
    };
    const int first = left.Apex + 1;
    const int last = std::max(right.Apex - 1, first);
    const int coarse = std::max(width / 2, 1);
    const int near = lowest(first, last, coarse).Point;
    return {lowest(std::max(near - coarse, first), std::min(near + coarse, last), 1 + coarse / 32),
            std::max(NoiseSpread * noise / std::sqrt(width), ResolvedValley * std::min(left.Height, right.Height))};
}

/// Bends the line at the valleys that reach it, and puts a drop at the others.
void BaselineSearch::Divide(Baseline line, Group group, std::vector<Baseline>& baselines) const
{
    std::vector<Valley> valleys;
    for (std::size_t n = 1; n < group.size(); ++n) {
        const Valley valley = ValleyBetween(group[n - 1], group[n], line.Slope());
        const int before = valleys.empty() ? line.Start.Point : valleys.back().Bottom.Point;
        if (valley.Bottom.Point > before && valley.Bottom.Point < line.End.Point)
            valleys.push_back(valley);
    }
    valleys.push_back({line.End});

    // The corners of the baseline, as a string pulled tight under the valleys would have them.
    std::vector<Valley> corners{{line.Start}};
    for (const Valley& valley : valleys) {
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
    for (std::size_t n = 1; n < corners.size(); ++n, ++valley) {
        Baseline& piece = baselines.emplace_back(Baseline{corners[n - 1].Bottom, corners[n].Bottom});
        for (; valley->Bottom.Point < piece.End.Point; ++valley)
            piece.Drops.push_back(valley->Bottom.Point);
    }
}

} // namespace

std::vector<Baseline> FindBaselines(Signal signal, double secondsPerPoint, const DetectionSettings& settings)
{
    return signal.empty() ? std::vector<Baseline>() : BaselineSearch(signal, secondsPerPoint, settings.Limited()).Run();
}

} // namespace dv::katro
